#pragma once
// The advertising banner from the maker's web service: GET <address>?largura=W&altura=H
// answers the picture (PNG, base64) with its hash, position, update time and link. The
// application-server methods ask it when the installation names the service; pictures
// that fail to download, are not PNG pictures or are too big are refused with a log line.
#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <optional>

#include "imagemexterna.h"

struct TBannerWeb {
    QString hash;
    int posicao = 0;
    QDateTime atualizacao;
    QString link;
    QByteArray png;
};

class Q_DECL_EXPORT TBannerWebCliente {
public:
    // Largest side and size of a picture the shell accepts (its pixels: TImagemExterna).
    static constexpr int kLadoMaximo = TImagemExterna::kLadoMaximo;
    static constexpr qint64 kBytesMaximos = 8 * 1024 * 1024;

    // "edicao.ini" [Web] Banner, else the origin of [Web] ServicoSQL followed by "/banner";
    // empty when the installation names no service.
    static QUrl endereco();
    // [Web] TempoLimiteBannerMs, 5000 by default, 10000 at most.
    static int tempoLimiteMs();
    // The banner for a screen size; nothing when the service fails or the picture is refused
    // (the reason goes to the text log). Reads the proxy (TPROXY) on `db`. An answer is
    // remembered for a few seconds, so that one load asks once; a failure for a minute.
    static std::optional<TBannerWeb> busca(QSqlDatabase db, int largura, int altura);
    // Whether the bytes are a PNG picture within the limits.
    static bool imagemAceitavel(const QByteArray &dados, QString *motivo);
    // The picture for the application server's methods: [base64 bytes, count, name, "base64"]
    // (decoded as it is, without the server's decimal text).
    static QJsonArray comoArray(const QByteArray &dados);
    // Forgets remembered answers (tests).
    static void esquece();
};

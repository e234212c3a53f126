// The main window's background pictures: from the wallpaper bundle by year and screen
// size, or downloaded from the application server when they changed there.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <algorithm>

#include "aplicacao.h"
#include "excecoes.h"
#include "gravalog.h"
#include "imagens.h"
#include "iniciartavex.h"
#include "ini.h"
#include "inicompartilhado.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "publicas.h"
#include "recursos.h"
#include "resolucoes.h"
#include "tavex.h"

// Hashes of the last background and seal taken from the server. LoadWallpaper compares them with
// the server's current ones and skips the download when they match; an empty hash means nothing is
// held and leads to a download.
QString wpWallpaperHash, wpSeloHash;
QImage wpWallpaper;
QDateTime wpWallpaperUpdate;
int wpBrasaoPosition = 0;

namespace {
// The size comes out in physical pixels, because Qt gives a screen's size in logical ones:
// 1280x720 at a ratio of 1.5 gives 1920x1080. Before the main window exists the primary screen
// stands in. Without any screen the result is an invalid size of -1 by -1, which callers must
// expect.
QSize modoTelaPrincipal()
{
    QWidget *janela = frTavex ? static_cast<QWidget *>(frTavex) : TApplicationQTX::MainForm();
    QScreen *tela = janela ? janela->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->size() * tela->devicePixelRatio() : QSize();
}

// Width and height written in a name after "<base><year>_" ("1920x1080_..." gives 1920 by 1080).
bool tamanhoNoNome(const QString &resto, int *largura, int *altura)
{
    // The height is read from at most four characters after the X, so what follows it, such as
    // "_0_1", does not spoil the number. This relies on the zero padding of NomesImagens::tamanho:
    // "0800x0600" reads as 800 and 600. A name without an X, or starting with one, is refused.
    const int x = resto.indexOf('X', 0, Qt::CaseInsensitive);
    if (x <= 0) return false;
    bool ok1 = false, ok2 = false;
    *largura = resto.left(x).toInt(&ok1);
    *altura = resto.mid(x + 1, 4).toInt(&ok2);
    return ok1 && ok2;
}
}

// Answers the asked size when it equals the display mode; otherwise the first table entry with
// nearly the screen's proportion that is at least as large as asked both ways. The order of the
// table therefore decides between several fits. A null point means that nothing fits.
QPoint getWallapaperSizePara(QSize modo, int AWidth, int AHeight, bool AResolucaoDefaul)
{
    if (modo == QSize(AWidth, AHeight)) return {AWidth, AHeight};
    // Guards the division below, and stops the invalid size that modoTelaPrincipal gives without a
    // screen.
    if (modo.height() <= 0) return {};
    const double proporcao = double(modo.width()) / modo.height();
    for (const TResolucao &r : AResolucaoDefaul ? cResolucoes() : cResolucaoDLL()) {
        // The tolerance joins near-equal shapes and keeps different ones apart. A 1366x768 mode
        // has 1.779 and accepts 1920x1080 (1.778), while 1920x1200 (1.6) is 0.179 away and is
        // passed over.
        if (qAbs(double(r.largura) / r.altura - proporcao) <= 0.09 && r.largura >= AWidth && r.altura >= AHeight)
            return {r.largura, r.altura};
    }
    return {};
}

QPoint getWallapaperSize(int AWidth, int AHeight, bool AResolucaoDefaul)
{
    return getWallapaperSizePara(modoTelaPrincipal(), AWidth, AHeight, AResolucaoDefaul);
}

// Looks for a picture in three steps: the exact name for a year, a larger picture of that same
// year, and then the general pictures without regard to year. The result is a null image when
// there is no bundle or no step yields a picture.
QImage TPackagesUtils::GetWallpaper(int Width, int Height, int ATipoTavex, int AQtdBrasao, int anoAtual)
{
    TBibliotecaRecursos *dll = FLoadDll();
    if (!dll) return {};
    const QString base = NomesImagens::baseFundo(TControleNomeSistema::isNovoVisual(), wpWallpaperPersonalizado);
    QStringList nomes;
    getWallpaperList(dll, nomes);
    // Sizes in the names are zero-padded, so within one year text order is also size order:
    // "1366x0768" comes before "1920x1080". The first name large enough is thus the narrowest one,
    // and the choice does not depend on the order of the bundle.
    std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const QString sufixo = QStringLiteral("_%1_%2").arg(ATipoTavex).arg(AQtdBrasao > 0 ? 1 : 0);
    QString exato, substituto;
    // The search goes back from the current year and stops at the first year with either kind of
    // match. A larger picture of a recent year therefore wins over an exact one of an older year.
    for (int ano = anoAtual; ano >= 2014 && exato.isEmpty() && substituto.isEmpty(); --ano) {
        const QString nome = NomesImagens::fundoDoAno(base, ano, Width, Height, ATipoTavex, AQtdBrasao);
        const QString prefixo = base + QString::number(ano) + "_";
        for (const QString &n : std::as_const(nomes)) {
            if (n.compare(nome, Qt::CaseInsensitive) == 0) {
                exato = n;
                break;
            }
            int l = 0, a = 0;
            // The first fit is kept, but the scan goes on, since the exact name may still come
            // later in the list.
            if (substituto.isEmpty() && n.startsWith(prefixo, Qt::CaseInsensitive) &&
                tamanhoNoNome(n.mid(prefixo.size()), &l, &a) && l >= Width && a >= Height &&
                n.contains(sufixo, Qt::CaseInsensitive))
                substituto = n;
        }
    }
    QImage img;
    // The resource type follows anoAtual, not the year of the name found. From 2019 on, an exact
    // name that has no PNG gives way to the substitute.
    if (anoAtual >= 2019) img = dll->imagem(!exato.isEmpty() && dll->existe(exato, "PNG") ? exato : substituto, "PNG");
    else img = dll->imagem(!exato.isEmpty() ? exato : substituto, "JPG");
    if (img.isNull()) {
        const QSize tela = modoTelaPrincipal();
        // With no match by year, a name of this base from any year will do, provided its picture
        // covers the whole screen. The size is read after the first underscore, which suits both
        // "base2020_1920x1080_0_1" and "base_1920x1080".
        if (exato.isEmpty() && substituto.isEmpty()) {
            for (const QString &n : std::as_const(nomes)) {
                int l = 0, a = 0;
                const int pos = n.indexOf('_');
                if (n.startsWith(base, Qt::CaseInsensitive) && pos > 0 && tamanhoNoNome(n.mid(pos + 1), &l, &a) &&
                    l >= tela.width() && a >= tela.height()) {
                    substituto = n;
                    break;
                }
            }
        }
        const QPoint t = getWallapaperSizePara(tela, tela.width(), tela.height(), false);
        // The general picture made for the screen's own size comes first, for example
        // "IFUNDOTAVEX_1920x1080"; the substitute serves when the bundle lacks it.
        const QString padrao = NomesImagens::fundoPadrao(base, t.x(), t.y());
        const char *tipo = anoAtual >= 2019 ? "PNG" : "JPG";
        img = dll->imagem(dll->existe(padrao, tipo) ? padrao : substituto, tipo);
    }
    return img;
}

// Image is written only when a downloaded picture decodes; in all other cases the caller's picture
// stays as it was. A true answer does not prove a new picture: a moved position or an unchanged
// hash also gives true.
bool LoadWallpaper(int Width, int Height, bool Resize, bool Brasao, QImage *Image, int)
{
    if (!Image || WP_PERSONALIZACAO_CODIGO == 50) return false;
    // The main window and a wallpaper thread may both ask; the globals change under this lock.
    static QMutex serializa;
    QMutexLocker trava(&serializa);
    const QString ini = TApplicationUtil::CaminhoEXEComBarra() + "WALLPAPER.INI";
    if (QFileInfo::exists(ini)) {
        // The switch is read only from a file that already exists; no file means enabled, and none
        // is created. A file without the key gets it with "false", while "1" or "true" in any
        // letter case turns the download off.
        if (TIniQTX::existe(ini, "CONFIG", "DISABLED")) {
            const QString v = TIniQTX::le(ini, "CONFIG", "DISABLED");
            if (v.compare("true", Qt::CaseInsensitive) == 0 || v == "1") return false;
        } else {
            TIniQTX::grava(ini, "CONFIG", "DISABLED", "false");
        }
    }
    bool resposta = false;
    bool veioArray = false;
    try {
        auto cliente = TQTXMetodosClient::CreateConexaoPropria("DataSnapCONNECTION");
        const QDateTime atualizacao = cliente->WallpaperUpdatePara(Width, Height);
        // Without a valid update date there is nothing to fetch, unless the caller is resizing and
        // needs the picture at another size.
        if (!atualizacao.isValid() && !Resize) return false;
        std::optional<QJsonArray> array;
        std::optional<QString> novoHash;
        try {
            if (Brasao) {
                const QString hash = cliente->SeloHash(Width, Height);
                // The seal already held is current, so nothing is downloaded and Image stays
                // untouched. A hash made of blanks only answers false.
                if (!wpSeloHash.isEmpty() && wpSeloHash == hash) return !wpSeloHash.trimmed().isEmpty();
                array = cliente->Wallpaper(Width, Height, true);
                resposta = array.has_value();
                // Stored after the download, so that a call that throws leaves the old hash and
                // the seal is asked for again.
                wpSeloHash = hash;
            } else {
                const int posicaoAnterior = wpBrasaoPosition;
                wpBrasaoPosition = cliente->WallpaperPos(Width, Height);
                // A new position calls for a repaint even when the picture is the same: going from
                // 0 to 2 answers true.
                resposta = posicaoAnterior != wpBrasaoPosition;
                const QString hash = cliente->WallpaperHash(Width, Height);
                if (wpWallpaperHash.isEmpty() || wpWallpaperHash != hash) {
                    array = cliente->Wallpaper(Width, Height, false);
                    // Held aside until the picture decodes; storing it here would make a bad
                    // download look current at the next call.
                    novoHash = hash;
                } else {
                    return resposta || (!wpWallpaperHash.trimmed().isEmpty() && wpWallpaperHash == hash);
                }
            }
        } catch (const std::exception &) {
            array.reset(); // the download is discarded; diagnostics still follow
        }
        if (array) {
            veioArray = true;
            QImage imagem;
            try {
                imagem = UIniciarTavex::ImagemDoServidor(*array);
            } catch (const std::exception &) {
            }
            // A picture that does not decode is asked for again next time: its hash is not kept.
            if (!imagem.isNull()) {
                *Image = imagem;
                resposta = true;
                if (novoHash) {
                    wpWallpaperHash = *novoHash;
                    wpWallpaperUpdate = atualizacao;
                }
            } else {
                // The seal's hash was already stored above, so it has to be undone here. For the
                // background there is nothing to undo, and the answer still tells whether the
                // position changed.
                if (Brasao) {
                    resposta = false;
                    wpSeloHash.clear();
                }
                TGravaLogArquivoTXT::setLog("Imagem de fundo do servidor ignorada: não é um PNG válido");
            }
        }
        // The diagnostics are also written when the download failed, with "Wallpaper" telling
        // whether an array arrived. The early returns above skip them.
        if (Uutilunificado::ehPersonalizacaoQTX(WP_CODIGOUSUARIOINTRANET)) {
            TIniCompartilhado arquivoLog(TApplicationUtil::CaminhoEXEComBarra() + "TEMP/wallpaper.log");
        QSettings &log = arquivoLog.settings();
            log.beginGroup(Brasao ? "LoadBrasao" : "LoadWallpaper");
            log.setValue("Wallpaper", veioArray);
            log.setValue("Date", wpWallpaperUpdate.toString("dd/MM/yyyy hh:mm:ss"));
            log.setValue("Position", wpBrasaoPosition);
            log.setValue("Width", Width);
            log.setValue("Height", Height);
            log.endGroup();
            // The monitors are the GUI thread's to read; a loader elsewhere leaves them out.
            const bool principal =
                QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
            const auto telas = principal ? QGuiApplication::screens() : QList<QScreen *>();
            if (principal) log.setValue("Monitor/Count", int(telas.size()));
            for (int i = 0; i < telas.size(); ++i) {
                log.beginGroup(QStringLiteral("Monitor %1").arg(i));
                log.setValue("Primary", telas[i] == QGuiApplication::primaryScreen());
                log.setValue("Left", telas[i]->geometry().left());
                log.setValue("Top", telas[i]->geometry().top());
                log.setValue("Width", telas[i]->geometry().width());
                log.setValue("Height", telas[i]->geometry().height());
                log.endGroup();
            }
        }
    } catch (const std::exception &) {
    }
    // A failure caught above keeps what was settled before it: if writing the log raises after a
    // new picture was set, the answer is still true.
    return resposta;
}

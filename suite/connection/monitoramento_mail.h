#pragma once
// Monitoring messages: a mail message in the standard Internet format (MIME multipart, a
// text part, attachments in base64) that the maker's monitoring collects from the
// monitoring folder.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Q_DECL_EXPORT TMensagemMonitoramento {
public:
    struct Anexo {
        QString nome;
        QString tipo;
        QByteArray dados;
    };

    QString De;
    QString Para;
    QString Assunto;
    // The text part (lines separated by LF or CR LF).
    QString Corpo;
    QList<Anexo> Anexos;

    void adicionaAnexo(const QString &nome, const QByteArray &dados,
                       const QString &tipo = QStringLiteral("application/octet-stream"));
    // The whole message, CR LF line ends.
    QByteArray texto() const;
    // Writes texto() to the file (whole, under a new name renamed into place, mode 0660 in a
    // shared folder, never through a link); false when it cannot be written.
    bool SaveToFile(const QString &arquivo) const;
    // The name of a picture of the screen attached to a message: unique per user, process
    // and message ("AV_<user>_<pid>_<n>.jpg").
    static QString nomeImagemTela();
    // The user's name as part of a file name: letters, digits, '.', '-' and '_' only.
    static QString usuarioEmNomeDeArquivo();

    // The monitoring mailbox (sender and recipient). A setting of the installation; the
    // suite ships none, and without it the message carries no address.
    static QString CaixaMonitoramento;
};

// Lets a caller add data (text, attachments) to a monitoring message before it is saved.
using TComplementaMonitoramentoProc = std::function<void(TMensagemMonitoramento &mensagem)>;

// Builds the monitoring message of a failure: identity of the installation, error text
// and call stack in the text part; the complement runs last. With anexaTela, a picture of
// the screen goes along as an attachment named by nomeImagemTela() (only from the
// user-interface thread).
Q_DECL_EXPORT std::unique_ptr<TMensagemMonitoramento>
CriaMonitoramentoID(const QString &sistema, int codCliente, const QString &nomeCliente, const QString &versao,
                    const QString &erro, const QString &callStack, const QString &modulo,
                    const TComplementaMonitoramentoProc &complemento, bool anexaTela);

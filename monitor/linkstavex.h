#pragma once
// The main window's ways out to the maker: the pages of the social-networks pop-up, the
// WhatsApp lines (their numbers read from the database at the first show), the
// consent-gated export of the usage counters, and the shell's shortcut file. Owned by the
// main window and found through it.
#include <QObject>
#include <QString>
#include <QUrl>

class TfrTavex;

// The WhatsApp numbers read at start, digits only (empty: the line does not exist).
struct TType_numero_whatsapp_tavex {
    QString nmr_Atendimento, nmr_AtendimentoNV, nmr_AtendimentoQTXWeb, nmr_AtendimentoTI, nmr_Comercial,
        nmr_Financeiro, nmr_Ouvidoria;
};

class Q_DECL_EXPORT TLinksTavex : public QObject {
    Q_OBJECT
public:
    explicit TLinksTavex(TfrTavex *janela);
    ~TLinksTavex() override;
    static TLinksTavex *de(const QObject *janela);

    // The address kept under that key of section [Links] of edicao.ini; invalid, with a
    // line in the log, when it is unset or not an http(s) address.
    static QUrl endereco(const QString &chave);
    // The key of the page an entry of the social-networks pop-up opens (empty: none).
    static QString chaveDaEntrada(const QString &entrada);
    // A click on an entry of the social-networks pop-up.
    void abreEntrada(const QString &entrada);
    // "Site ": on the automated-test base the tests' screen opens instead of the site.
    void barra_QTXsiteClick();

    // Reads TATENDIMENTO_WHATSAPP and shows the lines that have a number; hides the
    // button when none is left.
    void OrganizaBotoesWhatsapp();
    void barra_AtendimentoWhatsappClick(QObject *Sender);
    // The click-to-chat address of a number (digits, without the country code).
    static QUrl enderecoWhatsapp(const QString &numero);
    // The digits of a text.
    static QString soNumeros(const QString &texto);

    // Asks the user, then lets the server send the usage counters to the maker, without
    // waiting for it: the answer comes back as a message when it failed.
    void onClickEnvioRecursosQTX();
    bool enviando() const { return m_enviando; }

    // Rewrites the shortcut "Tavex.desktop" in the "tavex/" folder beside the installation's
    // "modulos/"; a missing folder leaves things as they were.
    void AtualizaIconeAtalho();
    static QString caminhoAtalho();
    // The desktop entry that starts that executable.
    static QByteArray conteudoAtalho(const QString &executavel);

    TType_numero_whatsapp_tavex FNumerosWhatsappAtendimento;

private:
    void terminaEnvio();
    TfrTavex *m_janela;
    bool m_enviando = false; // an export is running
};

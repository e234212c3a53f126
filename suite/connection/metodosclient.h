#pragma once
// The application server's methods. Here they are answered from the installation's
// database (the server clock is the database's CURRENT_TIMESTAMP); tests put a fake
// in its place through the factory.
#include <QDateTime>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Q_DECL_EXPORT TQTXMetodosClient {
public:
    virtual ~TQTXMetodosClient() = default;
    virtual int GetTipoPersonalizacao() = 0;
    virtual int GetBrasaoPersonalizacao() = 0;
    virtual bool IsNovoVisual() = 0;
    virtual QString GetCodigoPersonalizacao() = 0;
    // The splash picture as [decimal bytes, count], or nothing.
    virtual std::optional<QJsonArray> SplashScreen() = 0;
    virtual QDateTime GetServerDateTime() = 0;
    virtual QString checkMensagensInicializacaoTavex() = 0;
    virtual void MeuLogMessage(const QString &mensagem, bool dataHora) = 0;
    // The server's background pictures: when they last changed, their hashes and
    // position for a screen size, and the picture itself as [decimal bytes, count, name].
    virtual QDateTime WallpaperUpdate() = 0;
    // The same for the screen size the picture is asked for, so one load asks once.
    virtual QDateTime WallpaperUpdatePara(int largura, int altura)
    {
        Q_UNUSED(largura);
        Q_UNUSED(altura);
        return WallpaperUpdate();
    }
    virtual QString WallpaperHash(int largura, int altura) = 0;
    virtual QString SeloHash(int largura, int altura) = 0;
    virtual int WallpaperPos(int largura, int altura) = 0;
    virtual std::optional<QJsonArray> Wallpaper(int largura, int altura, bool brasao) = 0;

    // The push service: whether the server has it, whether its program is installed,
    // and whether it runs.
    virtual bool fTemPushServidor() { return false; }
    virtual bool getPossuiPushInstalado() { return false; }
    virtual bool getPushRodando() { return false; }
    // The push service's complaint for the tray icon; empty while the service is fine.
    virtual QString getPushMessage() { return {}; }
    // Server questions that do not apply on this platform: they answer false and log it.
    virtual bool getPossuiDEPAtiva_Servidor() { return false; }
    virtual bool getPossuiGBPluginInstalado_Servidor() { return false; }
    // The server's disk check (free space of the database's folder and, where smartctl
    // may run, the disk's own health); the result goes to the parameter "SAUDEDISCO".
    // Answers what was found, for the log.
    virtual QString verificaSaudeDisco() { return {}; }
    // The unique indexes of the schema whose keys hold duplicate rows, one a line;
    // empty when there is none or the question failed.
    virtual QString getListaIndicesDuplicados() { return {}; }
    // The finance jobs the server runs on its own (service billing, automatic receipts);
    // the shell only starts them when the user enters the finance system.
    virtual void ExecuteThreadFinanceiro_GerarCobrancaServicoProcesso() {}
    virtual void ExecuteThreadRecebimentoAutomatico() {}
    // Fetches the news and the region's courses at once: the server writes "atunews.qtx"
    // and "atucursos.qtx" into the shared "TEMP" folder of the installation.
    virtual void rodaAgoraNoticias() {}
    // Sends the suite's usage counters to the maker's web database at once; answers the
    // error text (empty on success).
    virtual QString habilitaEnvioDadosRecursosQTX() { return {}; }
    // The files rodaAgoraNoticias writes and the news windows read: one entry per line,
    // fields separated by "ì".
    static QString arquivoNoticias() { return QStringLiteral("atunews.qtx"); }
    static QString arquivoCursos() { return QStringLiteral("atucursos.qtx"); }
    static QString separadorNoticias() { return QStringLiteral("\u00EC"); }

    using Fabrica = std::function<std::unique_ptr<TQTXMetodosClient>()>;
    // A client on the connection library's connection (or the installed fake).
    static std::unique_ptr<TQTXMetodosClient> Create();
    // A client on a connection of its own, closed with the client (or the installed fake).
    static std::unique_ptr<TQTXMetodosClient> CreateConexaoPropria(const QString &nome);
    static void defineFabrica(Fabrica f);
};

// The database-backed client.
class Q_DECL_EXPORT TQTXMetodosClientBanco : public TQTXMetodosClient {
public:
    explicit TQTXMetodosClientBanco(QSqlDatabase db);
    int GetTipoPersonalizacao() override;
    int GetBrasaoPersonalizacao() override;
    bool IsNovoVisual() override;
    bool fTemPushServidor() override;
    bool getPossuiPushInstalado() override;
    bool getPushRodando() override;
    QString getPushMessage() override;
    bool getPossuiDEPAtiva_Servidor() override;
    bool getPossuiGBPluginInstalado_Servidor() override;
    QString verificaSaudeDisco() override;
    QString getListaIndicesDuplicados() override;
    QString GetCodigoPersonalizacao() override;
    std::optional<QJsonArray> SplashScreen() override;
    QDateTime GetServerDateTime() override;
    QString checkMensagensInicializacaoTavex() override;
    void MeuLogMessage(const QString &mensagem, bool dataHora) override;
    QDateTime WallpaperUpdate() override;
    QDateTime WallpaperUpdatePara(int largura, int altura) override;
    QString WallpaperHash(int largura, int altura) override;
    QString SeloHash(int largura, int altura) override;
    int WallpaperPos(int largura, int altura) override;
    std::optional<QJsonArray> Wallpaper(int largura, int altura, bool brasao) override;
    void rodaAgoraNoticias() override;
    QString habilitaEnvioDadosRecursosQTX() override;

private:
    std::optional<QJsonArray> arrayDoParametro(const QString &nome);
    QVariant parametro(const QString &nome, const char *coluna);
    bool parametroVerdadeiro(const QString &nome);

protected:
    QSqlDatabase m_db;
};

#pragma once
// A throw-away installation for tests: a "modulos" folder whose libraries point at
// the build's, its own configuration and its own embedded database, seeded with the
// demo data. The process is pointed at it for the fixture's life.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class InstalacaoTeste {
public:
    explicit InstalacaoTeste(bool comBanco = true, bool semeado = true);
    ~InstalacaoTeste();
    QString raiz() const { return m_dir.path(); }
    QString modulos() const { return m_dir.path() + "/modulos/"; }
    QString banco() const { return m_dir.path() + "/servidor/TAVEX.FDB"; }
    // Replaces the build's picture bundles ("dll") with an empty folder of its own.
    void bibliotecasProprias() const;
    // Writes a file of the installation (relative to "modulos").
    void grava(const QString &relativo, const QByteArray &conteudo) const;
    // Answers the dialogs by this automation script ("roteiro.aut") for the fixture's
    // life, with their transcript in "transcricao.txt".
    void roteiro(const QByteArray &linhas);
    QString transcricao() const;
    // Points the standard BROWSER variable at a script of the installation that writes
    // down every address it is given, for the fixture's life.
    void navegadorGravador();
    // The addresses the browser received, in order.
    QStringList enderecosAbertos() const;
    // Each call's whole argument list, one line per call.
    QStringList argumentosDoNavegador() const;

    static QString pastaModulosBuild();
    static QString pastaFontes();

private:
    QTemporaryDir m_dir;
    QByteArray m_travasAnteriores;
    bool m_roteiro = false;
    bool m_navegador = false;
};

// Runs the statements, in order and committed, on a connection of their own to the
// installation's database, as another workstation writes: no mark of what this process
// read moves.
void executaEmOutraEstacao(const QStringList &comandos);

// The message of the database error that the call raises (empty when it raises none).
QString falhaDe(const std::function<void()> &chamada);

// The browser engine is not built with the sanitizers: its own allocations and deletes trip
// their checks, so tests that drive a real page skip themselves in that run.
#if defined(__SANITIZE_ADDRESS__)
#define PULA_NAVEGADOR_SOB_SANITIZADOR() GTEST_SKIP() << "the browser engine is not built with the sanitizers"
#else
#define PULA_NAVEGADOR_SOB_SANITIZADOR() (void)0
#endif

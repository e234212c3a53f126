// The per-user locks: where they live when the session's runtime folder is missing or
// unusable, and a lock that cannot be written told apart from one held by another copy.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

#include "travas.h"

namespace {
// Points the process at its own runtime and cache folders for one test.
class Travas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. TearDown relies on that difference to unset the first kind and
        // restore the second.
        for (const char *v : {"TAVEX_PASTA_TRAVAS", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) anteriores[v] = qgetenv(v);
        qunsetenv("TAVEX_PASTA_TRAVAS");
        qunsetenv("XDG_RUNTIME_DIR");
        // The fallback folder derives from the cache folder, so this keeps the test's locks out of
        // the real user's cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + "/cache"));
    }
    void TearDown() override
    {
        for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it)
            if (it->second.isNull()) qunsetenv(it->first);
            else qputenv(it->first, it->second);
    }
    QString pasta(const QString &nome, int modo) const
    {
        const QString p = dir.path() + "/" + nome;
        // mkpath creates folders under the process umask, where 0777 could end up as 0755, so the
        // mode is set explicitly afterwards. Only the last folder of the path gets it.
        QDir().mkpath(p);
        ::chmod(QFile::encodeName(p).constData(), modo);
        return p;
    }
    static int modo(const QString &p)
    {
        // Zeroed first, so a path that cannot be read yields mode 0.
        struct stat st {};
        ::stat(QFile::encodeName(p).constData(), &st);
        return st.st_mode & 07777;
    }
    QTemporaryDir dir;
    std::map<const char *, QByteArray> anteriores;
};
}

TEST_F(Travas, SemPastaDeExecucaoUsavelFicaNumaPastaPrivadaDoUsuario)
{
    const QString privada = dir.path() + "/cache/tavex/travas";
    struct Caso { const char *nome; QString execucao; QString esperada; };
    // A runtime folder is taken only if it exists and is closed to other users; otherwise the
    // private folder under the cache is expected.
    const Caso casos[] = {
        {"sem pasta de execução", {}, privada},
        {"pasta de execução do usuário", pasta("run", 0700), dir.path() + "/run"},
        {"pasta de execução aberta a todos", pasta("run-aberta", 0777), privada},
        {"pasta de execução que não existe", dir.path() + "/nao-existe", privada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.execucao.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.execucao));
        QString erro;
        EXPECT_EQ(TMutexQTX::pastaTravas(&erro), c.esperada);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        // The mask keeps the group and other bits: 0700 & 077 is 0, while 0777 & 077 is 077 and
        // would fail.
        EXPECT_EQ(modo(c.esperada) & 077, 0) << std::oct << modo(c.esperada);
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nao-existe"));
        const quint32 h = TMutexQTX::Cria("teste_pasta");
        EXPECT_GT(h, 0u);
        EXPECT_TRUE(QFileInfo::exists(c.esperada + "/teste_pasta.lock"));
        // Three of the cases share the private folder and the lock name, so a handle left open
        // here would make the next Cria return 0.
        TMutexQTX::CloseHandle(h);
    }
}

TEST_F(Travas, PastaPrivadaQueOutrosPodemAlterarNaoEUsada)
{
    // With no runtime folder set, the private folder is the last choice; it already exists here,
    // open to everyone, and has to be refused with a reason instead of used.
    pasta("cache/tavex/travas", 0777);
    QString erro;
    EXPECT_TRUE(TMutexQTX::pastaTravas(&erro).isEmpty());
    EXPECT_TRUE(erro.contains("pode ser alterada por outros usuários")) << erro.toStdString();
    EXPECT_EQ(TMutexQTX::Cria("teste_aberta", &erro), 0u);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/cache/tavex/travas/teste_aberta.lock"));
}

// Held by another copy: no error. Not writable: the reason, never "held".
TEST_F(Travas, TravaQueNaoPodeSerGravadaNaoEOutraCopia)
{
    qputenv("TAVEX_PASTA_TRAVAS", QFile::encodeName(pasta("travas", 0755)));
    QString erro;
    const quint32 primeira = TMutexQTX::Cria("teste_dono", &erro);
    ASSERT_GT(primeira, 0u);
    // Zero means no lock in both situations, so callers tell them apart by the text: empty when it
    // is held, filled when it could not be written.
    EXPECT_EQ(TMutexQTX::Cria("teste_dono", &erro), 0u);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    TMutexQTX::CloseHandle(primeira);

    QFile arquivo(dir.path() + "/arquivo");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // A regular file in place of the folder, and a folder below that file. Neither can hold a lock
    // even for root, which permission bits alone would not guarantee.
    for (const QString &p : {dir.path() + "/arquivo", dir.path() + "/arquivo/travas"}) {
        SCOPED_TRACE(p.toStdString());
        qputenv("TAVEX_PASTA_TRAVAS", QFile::encodeName(p));
        EXPECT_EQ(TMutexQTX::Cria("teste_dono", &erro), 0u);
        EXPECT_TRUE(erro.contains("não pôde ser criada")) << erro.toStdString();
    }
}

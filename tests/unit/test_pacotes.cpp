// The plug-in list: only bare file names of the installation's folder, only files that
// no other user can change, and no class taken over by a second library.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include "classestavexbase.h"
#include "instalacao_teste.h"

namespace {
QString pacoteDeTeste(const QString &nome) { return QStringLiteral(PASTA_PACOTES_TESTE "/lib%1.so").arg(nome); }

// Copies a test plug-in into the installation under a name, with the given mode.
void instala(const InstalacaoTeste &inst, const QString &origem, const QString &nome,
             QFile::Permissions modo = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
{
    const QString destino = inst.modulos() + nome;
    ASSERT_TRUE(QFile::copy(pacoteDeTeste(origem), destino));
    ASSERT_TRUE(QFile::setPermissions(destino, modo));
}
}

TEST(Pacotes, ListaAceitaSoNomesDaPastaDaInstalacaoEArquivosProtegidos)
{
    InstalacaoTeste inst(false);
    const QString pasta = QFileInfo(inst.modulos()).absoluteFilePath();
    instala(inst, "TestePacote", "libTestePacote.so");
    instala(inst, "TestePacote", "libMundo.so", QFile::Permissions(0x7777)); // rwx for everybody
    instala(inst, "TestePacote", "libGrupo.so", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    instala(inst, "TestePacote", "libAlheio.so");
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_EQ(::chown(QFile::encodeName(inst.modulos() + "libAlheio.so").constData(), 12345, 12345), 0);
    instala(inst, "TesteDuplicado", "libTesteDuplicado.so");

    struct Caso { QString linha; bool carrega; const char *motivo; };
    const Caso casos[] = {
        {"libTestePacote.so", true, ""},
        {pasta + "libTestePacote.so", false, "informado só pelo nome"},           // absolute
        {"../modulos/libTestePacote.so", false, "informado só pelo nome"},        // climbs out and back
        {"dll/../libTestePacote.so", false, "informado só pelo nome"},
        {"libMundo.so", false, "pode ser alterado por qualquer usuário"},          // world-writable
        {"libGrupo.so", false, "pode ser alterado pelo grupo"},                   // the old office recipe
        {"libAlheio.so", !root, "que não é root nem o dono da instalação"},        // foreign owner (needs root)
        {"libTesteDuplicado.so", false, "TTestePacote (já registrada por libTestePacote.so)"},
    };
    for (const Caso &c : casos) {
        if (!root && c.linha == "libAlheio.so") continue; // a file of another owner cannot be made here
        inst.grava("pacotes.ini", "[Pacotes]\nHBI=" + c.linha.toUtf8() + "\n");
        EXPECT_EQ(TClassesTavexBase::tryLoadBplBI(), c.carrega) << c.linha.toStdString();
        if (!c.carrega) {
            const QString erro = TClassesTavexBase::ultimoErro();
            EXPECT_TRUE(erro.startsWith("Não foi possível carregar o pacote " + c.linha + ": ")) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
        }
    }
    // The first registration stands, and nothing of the refused library stays registered.
    const TClasseRegistrada *classe = TClassesTavexBase::GetClass("TTestePacote");
    ASSERT_TRUE(classe);
    EXPECT_EQ(QFileInfo(classe->biblioteca).fileName(), "libTestePacote.so");
    std::unique_ptr<QObject> objeto(classe->cria(nullptr));
    EXPECT_EQ(objeto->objectName(), "TestePacote");
    EXPECT_FALSE(TClassesTavexBase::GetClass("TTesteSoDoDuplicado"));
}

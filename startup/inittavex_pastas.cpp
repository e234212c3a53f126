// Process preparation while the main window is created: formats and writable folders.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "dialogos.h"
#include "excecoesinicio.h"
#include "formatos.h"
#include "inittavex.h"

namespace {
const QString kCompartilhar = QStringLiteral(
    "Você deve compartilhar a pasta \"modulos\" do servidor e todas as suas subpastas como leitura e gravação. "
    "Não é possível prosseguir enquanto isto não for feito.\r");

}

bool TInitPacotes::ChamadoPorGeradorTestesCarga() { return TApplicationUtil::fTemParametroEXE("gerador_testes_carga"); }

const QStringList &TInitPacotes::pastasTestadas()
{
    static const QStringList p{"Ajuda", "ARQINI", "dll", "LOCALES", "modelos", "mon", "SCHEMAS", "TEMP", "TEMP/Mirant"};
    return p;
}

void TInitPacotes::TestLeituraGravacao(const QString &prDir)
{
    if (ChamadoPorGeradorTestesCarga()) return;
    try {
        // Made group-writable with the setgid bit (2770) whatever this user's umask: the
        // next member of the office must pass this check too.
        QString motivo;
        if (!TArquivoCompartilhado::preparaPasta(prDir, &motivo))
            throw EInOutError("Não foi possível criar a pasta " + QDir::toNativeSeparators(prDir) + ": " + motivo);
        // A new file of unpredictable name, created exclusively: nothing of anybody else's
        // is followed or overwritten.
        QTemporaryFile f(QDir(prDir).filePath("TMP" + fSohLetras(fGetUserName()) + "XXXXXX.tmp"));
        if (!f.open())
            throw EInOutError("Não foi possível gravar um arquivo na pasta " + QDir::toNativeSeparators(prDir) + ": " +
                              f.errorString());
        const QString arquivo = f.fileName();
        if (f.write("teste\n") != 6 || !f.flush())
            throw EInOutError("Não foi possível gravar o arquivo " + QDir::toNativeSeparators(arquivo) + ": " +
                              f.errorString());
        f.close();
        if (!f.remove() || QFileInfo::exists(arquivo))
            throw ExceptionSemPermissaoGravacaoLeitura("Sem permissão de exclusão");
    } catch (const Exception &e) {
        if (TApplicationUtil::fTemParametroEXE("debug"))
            MsgOK("Erro original: " + e.ClassName() + " - " + e.Message());
        throw ExceptionSemPermissaoGravacaoLeitura(kCompartilhar + "Erro original: " + e.Message());
    }
}

void TInitPacotes::fixaPastaDeBibliotecas(const QString &pasta)
{
#ifdef Q_OS_UNIX
    // The installation's picture bundles lie in a folder the group writes: with the sticky
    // bit no member can rename, replace or delete a bundle that is not their own.
    struct stat st {};
    const QByteArray c = QFile::encodeName(pasta);
    if (::lstat(c.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && !(st.st_mode & S_ISVTX))
        ::chmod(c.constData(), (st.st_mode & 07777) | S_ISVTX);
#else
    Q_UNUSED(pasta);
#endif
}

void TInitPacotes::FormCreateEvent()
{
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    if (QFileInfo::exists(pasta + "NETAPI32.DLL")) QFile::remove(pasta + "NETAPI32.DLL");

    FormatSettings = TFormatSettingsQTX{};
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FormatSettings.ShortTimeFormat = "hh:nn:ss";

    if (QFileInfo(TApplicationUtil::ExeName()).fileName().toUpper() == "SERVICOTAVEX.EXE" ||
        QFileInfo(TApplicationUtil::ExeName()).fileName().toUpper() == "SERVICOTAVEX") {
        const QString hoje = DateToStr(QDate::currentDate());
        if (DateToStr(QDate(1982, 8, 7)) != "07/08/1982" && !(hoje.size() == 10 && hoje.contains('/')))
            throw ExceptionFormatoHoraErrado("Suas configurações de data e/ou hora no Windows estão incorretas. "
                                             "Altere e entre novamente no sistema.");
    }

    QStringList afetadas;
    auto testa = [&afetadas](const QString &dir, const QString &rotulo) {
        try {
            TestLeituraGravacao(dir);
        } catch (const ExceptionSemPermissaoGravacaoLeitura &) {
            afetadas << rotulo;
        }
    };
    // The program folder itself belongs to the installer and is written by nobody else; only
    // its shared sub-folders must be writable.
    const QString raiz = QDir::toNativeSeparators(QDir::cleanPath(pasta));
    for (const QString &sub : pastasTestadas())
        testa(pasta + sub, raiz + QDir::separator() + QDir::toNativeSeparators(sub));
    fixaPastaDeBibliotecas(pasta + "dll");
    if (!afetadas.isEmpty())
        throw ExceptionSemPermissaoGravacaoLeitura(kCompartilhar + "Pastas afetadas: \r\n" + afetadas.join("\r\n"));
}

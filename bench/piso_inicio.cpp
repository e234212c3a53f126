// The floor of the start: the least a plain Qt program does to sign a user in on the same
// embedded database and show a main window. It opens the database the shell's way, shows a
// sign-in dialog filled and confirmed with the same pauses as the shell's dialog automation,
// runs the shell's sign-in query, checks the stored PBKDF2 hash the same way (the cost a safe
// sign-in cannot go below) and writes the moment the user is in, as the shell does.
//   piso_inicio <banco.fdb> <usuario> <senha> <arquivo de medição>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <openssl/evp.h>

namespace {
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", compared in constant time.
bool confere(const QString &senha, const QString &guardada)
{
    const QStringList p = guardada.split('$');
    if (p.size() != 4 || p[0] != "pbkdf2-sha256") return false;
    const int iteracoes = p[1].toInt();
    const QByteArray sal = QByteArray::fromBase64(p[2].toLatin1()), hash = QByteArray::fromBase64(p[3].toLatin1());
    if (iteracoes < 1 || sal.isEmpty() || hash.isEmpty()) return false;
    const QByteArray texto = senha.toUtf8();
    QByteArray chave(hash.size(), '\0');
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), int(chave.size()),
                          reinterpret_cast<unsigned char *>(chave.data())) != 1)
        return false;
    unsigned char d = 0;
    for (int i = 0; i < chave.size(); ++i) d |= static_cast<unsigned char>(chave[i] ^ hash[i]);
    return d == 0;
}

void registraMedicao(const QString &arquivo)
{
    QString pico = "0";
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) pico = QString::fromLatin1(l.mid(6)).remove("kB").trimmed();
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("entrada_ns=%1\npico_kb=%2\n")
                    .arg(QDateTime::currentMSecsSinceEpoch() * 1000000)
                    .arg(pico)
                    .toUtf8());
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "uso: piso_inicio <banco.fdb> <usuario> <senha> <arquivo de medição>\n");
        return 2;
    }
    // The engine's lock folder beside the database and the installation's private root
    // (<inst>/modulos/firebird for <inst>/servidor/TAVEX.FDB), as the shell uses them.
    const QString banco = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString pasta = QFileInfo(banco).absolutePath();
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta + "/lock"));
    qputenv("FIREBIRD", QFile::encodeName(QDir::cleanPath(pasta + "/../modulos/firebird")));
    QApplication app(argc, argv);
    const QString usuario = QString::fromLocal8Bit(argv[2]), senha = QString::fromLocal8Bit(argv[3]);
    const QString medicao = QString::fromLocal8Bit(argv[4]);

    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE");
    db.setDatabaseName(banco);
    db.setUserName("SYSDBA");
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open()) {
        std::fprintf(stderr, "banco: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }

    QMainWindow janela;
    janela.setWindowTitle("Piso");
    janela.menuBar()->addMenu("&Arquivo")->addAction("Sai&r", &janela, &QWidget::close);
    janela.setCentralWidget(new QLabel("piso"));
    janela.statusBar()->showMessage("Usuário:");
    janela.resize(1024, 700);
    janela.show();

    QDialog entrada(&janela);
    auto *form = new QFormLayout(&entrada);
    auto *edUsuario = new QLineEdit, *edSenha = new QLineEdit;
    edSenha->setEchoMode(QLineEdit::Password);
    form->addRow("&Usuário:", edUsuario);
    form->addRow("&Senha:", edSenha);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(botoes);
    int codigo = 0;
    QObject::connect(botoes, &QDialogButtonBox::rejected, &entrada, &QDialog::reject);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &entrada, [&] {
        QSqlQuery q(db);
        q.prepare("SELECT BDCODUSU, BDSENUSU, BDCONTDESATIVOUSU FROM TUSUARIO WHERE UPPER(BDNOMUSU) = UPPER(:nome)");
        q.bindValue(":nome", edUsuario->text().trimmed());
        if (q.exec() && q.next() && confere(edSenha->text(), q.value(1).toString())) codigo = q.value(0).toInt();
        if (codigo) entrada.accept();
    });
    // The automation's steps: each 50 ms after the one before, from the dialog's showing.
    QTimer::singleShot(0, &entrada, [&] { edUsuario->setText(usuario); });
    QTimer::singleShot(50, &entrada, [&] { edSenha->setText(senha); });
    QTimer::singleShot(100, &entrada, [&] { botoes->button(QDialogButtonBox::Ok)->click(); });
    if (entrada.exec() != QDialog::Accepted || !codigo) {
        std::fprintf(stderr, "entrada recusada\n");
        return 1;
    }
    janela.statusBar()->showMessage("Usuário: " + usuario);
    janela.repaint();
    registraMedicao(medicao);
    return 0;
}

// tavex-web: the local stand-in of the maker's web SQL service.
//   tavex-web <database file> [port]
// Prints the port it listens on (127.0.0.1) and serves until stopped.
#include <QCoreApplication>
#include <QTextStream>

#include "servicoweb.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    bool portaOk = true;
    const int porta = args.size() > 2 ? args[2].toInt(&portaOk) : 0;
    if (args.size() < 2 || args.size() > 3 || !portaOk || porta < 0 || porta > 65535) {
        err << "uso: tavex-web <arquivo do banco> [porta]\n";
        return 2;
    }
    TServicoWeb servico(args[1]);
    QString erro;
    if (!servico.abre(&erro)) {
        err << "Não foi possível abrir o banco " << args[1] << ": " << erro << "\n";
        return 3;
    }
    const quint16 escutando = servico.escuta(quint16(porta));
    if (!escutando) {
        err << "Não foi possível escutar na porta " << porta << " de 127.0.0.1.\n";
        return 4;
    }
    QTextStream(stdout) << escutando << Qt::endl;
    return app.exec();
}

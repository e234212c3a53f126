// A change of system as the user makes it (click on the systems pop-up to the new menu
// on the window) into the largest demo menu, against the same menu definition turned
// straight into Qt menus in the same run; then the memory after entering every system.
//   troca [repetições]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "catalogo.h"
#include "classestavexbase.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "menus.h"
#include "publicas.h"
#include "tavex.h"

namespace {
struct Medida {
    double mediana, p90;
};

Medida resume(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[qMin(ms.size() - 1, qsizetype(ms.size() * 9 / 10))]};
}

// The reference: the definition file read into a menu bar of plain Qt menus.
void menuDireto(QMenuBar *barra, const QString &arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    struct Linha { int nivel; QString nome, caption; };
    QList<Linha> linhas;
    for (const QString &l : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString t = l.trimmed();
        if (t.isEmpty() || t.startsWith('#')) continue;
        const QStringList p = t.split('|');
        linhas.append({int(l.size() - QString(l).remove(QRegularExpression("^ +")).size()) / 2, p.value(0).trimmed(),
                       p.value(1).trimmed()});
    }
    QList<QWidget *> pilha{barra};
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        pilha.resize(qMin(pilha.size(), qsizetype(l.nivel + 1)));
        QWidget *destino = pilha.last();
        auto *menu = qobject_cast<QMenu *>(destino);
        if (l.caption == "-") {
            if (menu) menu->addSeparator();
        } else if (i + 1 < linhas.size() && linhas[i + 1].nivel > l.nivel) {
            auto *sub = new QMenu(l.caption, destino);
            sub->setObjectName(l.nome);
            if (menu) menu->addMenu(sub);
            else barra->addMenu(sub);
            pilha << sub;
        } else {
            auto *acao = new QAction(l.caption, destino);
            acao->setObjectName(l.nome);
            destino->addAction(acao);
        }
    }
}

long rssKb()
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return QString::fromLatin1(l.mid(6)).remove("kB").trimmed().toLong();
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? qMax(3, atoi(argv[1])) : 20;
    InstalacaoTeste inst;
    ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    WP_GRUPO_MASTER = true;
    WP_CODIGOUSUARIO = 1;
    TfrTavex janela;
    janela.show();
    app.processEvents();
    const long antes = rssKb();

    // Every system once: plug-ins loaded, menus built; the largest menu is the target.
    const TSistemaCatalogo *maior = nullptr;
    int entradas = 0;
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas()) {
        // The push entry of the pop-up starts a program; its menu comes through its loader.
        if (s.tipo == tsMirant) janela.CarregaSistema(s.tipo);
        else janela.tavexSistemaClick(s.tipo);
        app.processEvents();
        const int total = janela.Menu() ? janela.Menu()->totalEntradas() : 0;
        if (total > entradas) entradas = total, maior = &s;
    }
    const long depois = rssKb();

    QAction *alvo = janela.popup("pmSistemas")->findChild<QAction *>(QLatin1String(maior->itemMenu));
    QAction *outro = janela.popup("pmSistemas")->findChild<QAction *>("tavex_ponto");
    QList<double> troca, direto;
    for (int i = 0; i < n; ++i) {
        outro->trigger();
        app.processEvents();
        QElapsedTimer t;
        t.start();
        alvo->trigger();
        janela.menuBar()->repaint();
        app.processEvents();
        troca << t.nsecsElapsed() / 1e6;

        QMenuBar barra;
        t.restart();
        menuDireto(&barra, InstalacaoTeste::pastaFontes() + "/modules/menus/" + QLatin1String(maior->formMenu) + ".menu");
        barra.repaint();
        app.processEvents();
        direto << t.nsecsElapsed() / 1e6;
    }
    const Medida m = resume(troca), d = resume(direto);
    std::printf("sistema=%s entradas=%d repeticoes=%d\n", maior->formMenu, entradas, n);
    std::printf("troca_ms mediana=%.1f p90=%.1f\n", m.mediana, m.p90);
    std::printf("qt_direto_ms mediana=%.1f p90=%.1f\n", d.mediana, d.p90);
    std::printf("razao=%.2f meta<=2.00 %s\n", m.mediana / d.mediana, m.mediana <= 2 * d.mediana ? "(atingida)" : "(NAO atingida)");
    std::printf("memoria_kb antes=%ld depois_dos_15=%ld acrescimo=%ld\n", antes, depois, depois - antes);
    std::printf("memoria_sem_sistema_kb=%ld meta<=81920 %s\n", antes, antes <= 81920 ? "(atingida)" : "(NAO atingida)");
    std::printf("memoria_apos_os_15_kb=%ld meta<=153600 %s\n", depois, depois <= 153600 ? "(atingida)" : "(NAO atingida)");
    ExternalUtils::defineHandleQTX(0);
    return 0;
}

// Draws the pictures of an installation's two resource bundles, wallpaper and DllPadroes,
// from their name lists, and writes each bundle as a folder of pictures plus the .qrc that
// the resource compiler packs into <bundle>.rcc.
//
//   gerador <names folder> <output folder> [--amostras <folder>]
#include "amostras.h"
#include "desenhos.h"
#include "lista.h"
#include "pacote.h"

#include <QDir>
#include <QGuiApplication>
#include <QSet>
#include <cstdio>

namespace {

using Desenho = QImage (*)(const Entrada &, QString *);

// An unknown kind gives a null function pointer, which geraPacote turns into an error naming the
// entry's origin. The table is built once, on the first call.
Desenho desenhoDa(const QString &especie)
{
    static const QHash<QString, Desenho> desenhos{
        {QStringLiteral("sistema"), desenhaIcone},       {QStringLiteral("rede"), desenhaIcone},
        {QStringLiteral("barra"), desenhaIcone},         {QStringLiteral("tarefa"), desenhaIcone},
        {QStringLiteral("menu"), desenhaIcone},          {QStringLiteral("titulo"), desenhaIcone},
        {QStringLiteral("tituloativo"), desenhaIcone},   {QStringLiteral("grande"), desenhaIcone},
        {QStringLiteral("pequeno"), desenhaIcone},       {QStringLiteral("atalho"), desenhaAtalho},
        {QStringLiteral("atalhoativo"), desenhaAtalho},  {QStringLiteral("painel"), desenhaPainel},
        {QStringLiteral("mascote"), desenhaMascote},     {QStringLiteral("splash"), desenhaSplash},
        {QStringLiteral("fundo"), desenhaFundo},         {QStringLiteral("tema"), desenhaTema},
        {QStringLiteral("banner"), desenhaBanner},
    };
    return desenhos.value(especie, nullptr);
}

// Answers 1 so that main can return it directly as the exit code.
int falha(const QString &mensagem)
{
    std::fprintf(stderr, "gerador: %s\n", qPrintable(mensagem));
    return 1;
}

// Draws every entry of one list into the bundle; BITMAP entries also get their disabled
// ("_D") and hot ("_H") copies, unless the list names that copy itself.
bool geraPacote(const QString &lista, Pacote &pacote, QList<Amostra> *figuras, QString *erro)
{
    // An empty result is a failure too, and any message the reader left is kept.
    const QList<Entrada> entradas = leLista(lista, erro);
    if (entradas.isEmpty()) {
        if (erro->isEmpty()) *erro = lista + ": no entries";
        return false;
    }
    QSet<QString> listados;
    // Collected in a pass of its own, so a copy listed after its original is still found. Keys
    // ignore the case of the name: a BITMAP called Abc_D is stored as BITMAP/abc_d.
    for (const Entrada &e : entradas) listados.insert(e.tipo + '/' + e.nome.toLower());

    for (const Entrada &e : entradas) {
        const Desenho desenha = desenhoDa(e.especie);
        if (!desenha) {
            *erro = e.origem + ": unknown kind " + e.especie;
            return false;
        }
        const QImage imagem = desenha(e, erro);
        // Here the drawing function must already have filled erro; nothing is added.
        if (imagem.isNull()) return false;
        if (!pacote.grava(e.tipo, e.nome, imagem, erro)) return false;
        figuras->append({e.nome, imagem});
        if (e.tipo != QLatin1String("BITMAP")) continue;
        for (const bool desabilitado : {true, false}) {
            const QString nome = e.nome + (desabilitado ? "_D" : "_H");
            // The listed copy is drawn when its own entry comes up, so making one here would write
            // the same name twice.
            if (listados.contains(e.tipo + '/' + nome.toLower())) continue;
            const QImage copia = variante(imagem, desabilitado);
            if (!pacote.grava(e.tipo, nome, copia, erro)) return false;
            figuras->append({nome, copia});
        }
    }
    // Comes last, when each picture has been handed to the pacote.
    return pacote.escreveQrc(erro);
}

}

int main(int argc, char **argv)
{
    // Must be set before the application object is built, which picks the platform then. Offscreen
    // lets it run without a display; a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString amostras;
    const int i = int(args.indexOf(QStringLiteral("--amostras")));
    if (i >= 0 && i + 1 < args.size()) {
        amostras = args.at(i + 1);
        // With the pair taken out, the two folders are found by position wherever the option
        // stood.
        args.remove(i, 2);
    }
    if (args.size() != 2) return falha(QStringLiteral("usage: gerador <names folder> <output folder> [--amostras <folder>]"));
    const QString nomes = args.at(0), saida = args.at(1);

    // Shared by both bundles, so the sample sheets show the pictures of the two.
    QList<Amostra> figuras;
    for (const QString &pacoteNome : {QStringLiteral("wallpaper"), QStringLiteral("DllPadroes")}) {
        const QString pasta = saida + '/' + pacoteNome;
        // Everything in the bundle's folder is deleted first, so pictures dropped from the list do
        // not linger. A later failure does not bring the old ones back.
        QDir(pasta).removeRecursively();
        Pacote pacote(pasta, pacoteNome);
        QString erro;
        if (!geraPacote(nomes + '/' + pacoteNome + ".txt", pacote, &figuras, &erro)) return falha(erro);
        std::printf("%s: %d pictures\n", qPrintable(pacoteNome), pacote.quantidade());
    }
    if (!amostras.isEmpty()) {
        QString erro;
        if (!gravaAmostras(amostras, figuras, &erro)) return falha(erro);
    }
    return 0;
}

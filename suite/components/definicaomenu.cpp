/*
 * Turns an indented text into the items of a TMainMenu in two passes: interpreta checks the lines
 * and returns a flat list with levels, then monta builds the tree from it. As parsing ends before
 * the first item is created, a faulty definition raises without touching the menu. Definitions
 * from files keep their parsed list in a process-wide cache, and percorre walks a finished menu.
 */
#include "definicaomenu.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeySequence>
#include <QMutex>
#include <QList>
#include <QStringList>

#include "excecoes.h"
#include "menus.h"

namespace {
[[noreturn]] void falha(int linha, const QString &motivo)
{
    throw EConvertError(QStringLiteral("Definição de menu inválida na linha %1: %2").arg(linha).arg(motivo));
}

// One line of a definition, as read.
struct Linha {
    int nivel = 0;
    QString nome, caption;
    QKeySequence atalho;
    int tag = 0, grupo = 0;
    bool oculto = false, desabilitado = false, radio = false, autocheck = false;
};

// The first '=' splits key from value, so shortcut=Ctrl+= keeps its last sign. A comma ends the
// attribute, even inside a shortcut. Keys ignore case, and an unknown one raises rather than being
// passed over.
void aplicaAtributos(Linha &m, const QString &texto, int linha)
{
    for (QString a : texto.split(',', Qt::SkipEmptyParts)) {
        a = a.trimmed();
        const int igual = a.indexOf('=');
        const QString chave = (igual < 0 ? a : a.left(igual)).trimmed().toLower();
        const QString valor = igual < 0 ? QString() : a.mid(igual + 1).trimmed();
        // Cleared by a tag or group without a number: "tag=x" and a bare "tag" both raise.
        bool ok = true;
        if (chave == "shortcut") m.atalho = QKeySequence(valor);
        else if (chave == "tag") m.tag = valor.toInt(&ok);
        else if (chave == "group") m.grupo = valor.toInt(&ok);
        else if (chave == "hidden") m.oculto = true;
        else if (chave == "disabled") m.desabilitado = true;
        else if (chave == "radio") m.radio = true;
        else if (chave == "autocheck") m.autocheck = true;
        else falha(linha, "atributo desconhecido \"" + chave + "\"");
        if (!ok) falha(linha, "valor inválido em \"" + a + "\"");
    }
}

QList<Linha> interpreta(const QString &texto)
{
    QList<Linha> r;
    int profundidade = 0; // levels open after the last entry
    const QStringList linhas = texto.split('\n');
    for (int n = 0; n < linhas.size(); ++n) {
        QString linha = linhas[n];
        linha.remove('\r');
        if (linha.trimmed().isEmpty() || linha.trimmed().startsWith('#')) continue;
        int espacos = 0;
        while (espacos < linha.size() && linha[espacos] == ' ') ++espacos;
        if (espacos % 2) falha(n + 1, "recuo deve ser múltiplo de dois espaços");
        const int nivel = espacos / 2;
        // An entry may go at most one level below the one before it: after a level 0 entry the
        // depth is 1, so two spaces are accepted and four (level 2) raise. The first entry must be
        // at level 0.
        if (nivel > profundidade) falha(n + 1, "recuo salta um nível");
        const QStringList partes = linha.mid(espacos).split('|');
        if (partes.size() < 2 || partes[0].trimmed().isEmpty() || partes[1].trimmed().isEmpty())
            falha(n + 1, "esperado \"nome | legenda\"");
        Linha l;
        l.nivel = nivel;
        l.nome = partes[0].trimmed();
        l.caption = partes[1].trimmed();
        // Parts from the third on are joined again, so a '|' inside the attributes is kept.
        if (partes.size() > 2) aplicaAtributos(l, partes.mid(2).join('|'), n + 1);
        r.append(l);
        profundidade = nivel + 1;
    }
    return r;
}

void monta(TMainMenu *menu, const QList<Linha> &linhas)
{
    // pilha[n] is the parent for entries of level n, with the root at 0. After a level 2 entry it
    // holds four items; a level 1 entry then cuts it to two, is added to pilha[1] and becomes
    // pilha[2]. The level check in interpreta ensures that resize never grows the list with null
    // parents.
    QList<TMenuItem *> pilha{menu->Items()};
    for (const Linha &l : linhas) {
        auto *item = new TMenuItem(menu);
        item->setName(l.nome);
        item->Caption = l.caption;
        item->ShortCut = l.atalho;
        item->Tag = l.tag;
        item->GroupIndex = l.grupo;
        if (l.oculto) item->Visible = false;
        if (l.desabilitado) item->Enabled = false;
        if (l.radio) item->RadioItem = true;
        if (l.autocheck) item->AutoCheck = true;
        pilha.resize(l.nivel + 1);
        pilha[l.nivel]->Add(item);
        pilha.append(item);
    }
}
}

void TDefinicaoMenu::carrega(TMainMenu *menu, const QString &texto) { monta(menu, interpreta(texto)); }

void TDefinicaoMenu::carregaArquivo(TMainMenu *menu, const QString &caminho)
{
    // A system's menu form is built at every change of system: each file is read once
    // while its size and time stay the same.
    struct Lido {
        QDateTime alterado;
        qint64 tamanho = -1;
        QList<Linha> linhas;
    };
    static QMutex mutex;
    static QHash<QString, Lido> lidos;
    const QFileInfo info(caminho);
    QList<Linha> linhas;
    bool guardado = false;
    {
        QMutexLocker l(&mutex);
        const auto it = lidos.constFind(caminho);
        guardado = it != lidos.cend() && info.exists() && it->alterado == info.lastModified() &&
                   it->tamanho == info.size();
        if (guardado) linhas = it->linhas;
    }
    // The lock is free while the file is read and parsed, so other threads can load menus
    // meanwhile. A failure raises before the insert, so a faulty definition is not kept.
    if (!guardado) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw EInOutError("Não foi possível ler a definição de menu " + caminho);
        linhas = interpreta(QString::fromUtf8(f.readAll()));
        QMutexLocker l(&mutex);
        lidos.insert(caminho, {info.lastModified(), info.size(), linhas});
    }
    monta(menu, linhas);
}

void TDefinicaoMenu::percorre(const TMainMenu *menu, const std::function<void(const TMenuItem *, const QString &)> &f)
{
    // The callback gets an entry before its children: with Sair under &Arquivo it sees Arquivo
    // with an empty path, then Sair with "Arquivo".
    std::function<void(const TMenuItem *, const QString &)> anda = [&](const TMenuItem *pai, const QString &caminho) {
        for (const TMenuItem *i : pai->itens()) {
            f(i, caminho);
            const QString c = QString(i->Caption).remove('&');
            anda(i, caminho.isEmpty() ? c : caminho + " > " + c);
        }
    };
    anda(menu->Items(), {});
}

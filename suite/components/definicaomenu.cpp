#include "definicaomenu.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include "excecoes.h"
#include "menus.h"

namespace {
[[noreturn]] void falha(int linha, const QString &motivo)
{
    throw EConvertError(QStringLiteral("Definição de menu inválida na linha %1: %2").arg(linha).arg(motivo));
}

void aplicaAtributos(TMenuItem *m, const QString &texto, int linha)
{
    for (QString a : texto.split(',', Qt::SkipEmptyParts)) {
        a = a.trimmed();
        const int igual = a.indexOf('=');
        const QString chave = (igual < 0 ? a : a.left(igual)).trimmed().toLower();
        const QString valor = igual < 0 ? QString() : a.mid(igual + 1).trimmed();
        bool ok = true;
        if (chave == "shortcut") m->ShortCut = QKeySequence(valor);
        else if (chave == "tag") m->Tag = valor.toInt(&ok);
        else if (chave == "group") m->GroupIndex = valor.toInt(&ok);
        else if (chave == "hidden") m->Visible = false;
        else if (chave == "disabled") m->Enabled = false;
        else if (chave == "radio") m->RadioItem = true;
        else if (chave == "autocheck") m->AutoCheck = true;
        else falha(linha, "atributo desconhecido \"" + chave + "\"");
        if (!ok) falha(linha, "valor inválido em \"" + a + "\"");
    }
}
}

void TDefinicaoMenu::carrega(TMainMenu *menu, const QString &texto)
{
    QList<TMenuItem *> pilha{menu->Items()};
    const QStringList linhas = texto.split('\n');
    for (int n = 0; n < linhas.size(); ++n) {
        QString linha = linhas[n];
        linha.remove('\r');
        if (linha.trimmed().isEmpty() || linha.trimmed().startsWith('#')) continue;
        int espacos = 0;
        while (espacos < linha.size() && linha[espacos] == ' ') ++espacos;
        if (espacos % 2) falha(n + 1, "recuo deve ser múltiplo de dois espaços");
        const int nivel = espacos / 2;
        if (nivel > pilha.size() - 1) falha(n + 1, "recuo salta um nível");
        const QStringList partes = linha.mid(espacos).split('|');
        if (partes.size() < 2 || partes[0].trimmed().isEmpty() || partes[1].trimmed().isEmpty())
            falha(n + 1, "esperado \"nome | legenda\"");
        auto *item = new TMenuItem(menu);
        item->setName(partes[0].trimmed());
        item->Caption = partes[1].trimmed();
        if (partes.size() > 2) aplicaAtributos(item, partes.mid(2).join('|'), n + 1);
        pilha.resize(nivel + 1);
        pilha[nivel]->Add(item);
        pilha.append(item);
    }
}

void TDefinicaoMenu::carregaArquivo(TMainMenu *menu, const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError("Não foi possível ler a definição de menu " + caminho);
    carrega(menu, QString::fromUtf8(f.readAll()));
}

void TDefinicaoMenu::percorre(const TMainMenu *menu, const std::function<void(const TMenuItem *, const QString &)> &f)
{
    std::function<void(const TMenuItem *, const QString &)> anda = [&](const TMenuItem *pai, const QString &caminho) {
        for (const TMenuItem *i : pai->itens()) {
            f(i, caminho);
            const QString c = QString(i->Caption).remove('&');
            anda(i, caminho.isEmpty() ? c : caminho + " > " + c);
        }
    };
    anda(menu->Items(), {});
}

// Keyboard access to the systems: Ctrl with a digit (and Ctrl+Alt with a digit) clicks
// the systems pop-up entry of the table, hidden entries included; Ctrl+Alt+L changes user.
#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include "tavex.h"

// Hangs key combinations on the main window, each as a QShortcut that looks up its menu action or
// button by object name at the moment the keys are pressed. The systems therefore run through the
// same triggered signal as a mouse click, and a name that is not found makes the keys do nothing.
void TfrTavex::criaAtalhos()
{
    struct Atalho { const char *teclas, *entrada; };
    const Atalho tabela[] = {
        {"Ctrl+0", "tavex_folha"},        {"Ctrl+1", "tavex_fiscal"},        {"Ctrl+2", "tavex_contabil"},
        {"Ctrl+3", "tavex_patrimonio"},   {"Ctrl+4", "tavex_lalur"},         {"Ctrl+5", "tavex_financeiro"},
        {"Ctrl+6", "tavex_tarefas"},      {"Ctrl+7", "tavex_orcamento"},     {"Ctrl+8", "tavex_protocolos"},
        {"Ctrl+9", "tavex_notificacoes"}, {"Ctrl+Alt+0", "tavex_impostos"},  {"Ctrl+Alt+1", "tavex_temporizador"},
        {"Ctrl+Alt+2", "tavex_pushQTX"},  {"Ctrl+Alt+3", "tavex_ponto"},     {"Ctrl+Alt+4", "tavex_bi"}};
    for (const Atalho &a : tabela) {
        auto *atalho = new QShortcut(QKeySequence(QLatin1String(a.teclas)), this);
        atalho->setObjectName(QStringLiteral("atalho_%1").arg(QLatin1String(a.entrada)));
        const QString entrada = QLatin1String(a.entrada);
        // The lambda holds its own copy of the name because the table row is gone once this
        // function returns: Ctrl+4 must still find tavex_lalur long afterwards.
        connect(atalho, &QShortcut::activated, this, [this, entrada] {
            if (QAction *acao = popup("pmSistemas")->findChild<QAction *>(entrada)) acao->trigger();
        });
    }
    auto *login = new QShortcut(QKeySequence("Ctrl+Alt+L"), this);
    login->setObjectName("atalho_barra_login");
    connect(login, &QShortcut::activated, this, [this] {
        if (QToolButton *b = botao("barra_login")) b->click();
    });
}

// The hot keys of the main window: Ctrl+Alt opens the module picker and Ctrl+Shift the
// screen search, only while the shell is the active application, the first sign-in
// has ended and no blocking window is open.
#include <QApplication>
#include <QToolButton>

#include "encerramento.h"
#include "classtemporizador.h"
#include "publicas.h"
#include "selecionamodulo.h"
#include "tavex.h"
#include "teclasglobais.h"

void TfrTavex::HotKeysRegister(bool UnRegister)
{
    if (UnRegister) {
        if (m_teclasGlobais) qApp->removeEventFilter(m_teclasGlobais);
        delete m_teclasGlobais;
        m_teclasGlobais = nullptr;
        return;
    }
    if (m_teclasGlobais) return;
    m_teclasGlobais = new TTeclasModificadoras(this, [this](int id) { CapturarHotKeys(id); });
    qApp->installEventFilter(m_teclasGlobais);
}

bool TfrTavex::teclasGlobaisLiberadas() const
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frSenhaUsuario") && w->isVisible()) return false;
    if (findChild<QWidget *>("frSenhaUsuario")) return false;
    if (FSelecionaModulo && FSelecionaModulo->isVisible()) return false;
    if (FSelecionaPesquisa && FSelecionaPesquisa->isVisible()) return false;
    return FSeleciona && !WP_IMPRESSORA_ATIVA && !(WP_TEMPORIZADOR && WP_TEMPORIZADOR->TelaJustificativaAberta());
}

void TfrTavex::CapturarHotKeys(int id)
{
    if (!teclasGlobaisLiberadas()) return;
    if (id == 1) OpenSistemMenu(true);
    else if (id == 2)
        if (QToolButton *b = botao("barra_pesquisa")) b->click();
}

// The module picker, made on first use and reused.
void TfrTavex::OpenSistemMenu(bool SelectModulo)
{
    auto *seletor = qobject_cast<TfrSelecionaModulo *>(FSelecionaModulo.data());
    if (!seletor) FSelecionaModulo = seletor = new TfrSelecionaModulo(this);
    if (!seletor->isVisible()) seletor->SelecionaModulo = SelectModulo;
    seletor->show();
    seletor->raise();
    seletor->activateWindow();
    seletor->setFocus();
}

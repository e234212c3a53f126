// Keys of the window's client area (the MDI area with no screen focused): Ctrl+F1,
// Esc, F7 and Ctrl+F2.
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>

#include "aplicacao.h"
#include "dialogos.h"
#include "ini.h"
#include "packages.h"
#include "tavex.h"

bool TfrTavex::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_mdi && evento->type() == QEvent::KeyPress && ClientWndProcTavex(evento)) return true;
    return QMainWindow::eventFilter(objeto, evento);
}

bool TfrTavex::ClientWndProcTavex(QEvent *evento)
{
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const Qt::KeyboardModifiers mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (tecla->key() == Qt::Key_F1 && mods == Qt::ControlModifier) {
        const QString telefone =
            TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Edicao", "TelefoneSuporte");
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação",
                         "Help não disponível.\r\rEntre em contato com a QTX\r" + telefone, {"ok"});
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        OpenSistemMenu(false); // the module picker, with the exit preselected
        return true;
    }
    if (tecla->key() == Qt::Key_F7 && mods == Qt::NoModifier) {
        TPackages carregador(this);
        carregador.CarregaForm("TfrCalculadora", TApplicationQTX::MainForm() ? TApplicationQTX::MainForm() : this);
        return true;
    }
    if (tecla->key() == Qt::Key_F2 && (mods & Qt::ControlModifier)) {
        return true; // customer notices: none are allowed on this installation
    }
    return false;
}

// Unattended runs: the script's steps after the first sign-in, one after the other,
// then the pictures and the user's way out.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QShortcut>
#include <QPointer>
#include <QWindow>
#include <functional>

#include "automacao.h"
#include "automacao_escritorio.h"
#include "packages.h"
#include "tavex.h"
#include "teclasglobais.h"

namespace {
// The control that typed keys reach: the focused control of the window in front; while a
// modal window is open (a display without a window manager may not have activated it
// yet), its own focused control.
QWidget *controleComFoco()
{
    QWidget *foco = QApplication::focusWidget();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && (!foco || foco->window() != modal))
        foco = modal->focusWidget() ? modal->focusWidget() : modal;
    return foco;
}

// A key with no short cut, as the keyboard gives it: to the focused control of the window
// in front, or to the main window's client area when nothing there has the focus.
void teclaSemAtalho(TfrTavex *janela, const QKeySequence &sequencia)
{
    if (sequencia.isEmpty()) return;
    const QKeyCombination combinacao = sequencia[0];
    QWidget *alvo = controleComFoco();
    if (!alvo) {
        QWidget *ativa = QApplication::activeWindow();
        alvo = ativa && ativa != janela ? ativa : static_cast<QWidget *>(janela->areaMDI());
    }
    if (!alvo) return;
    QPointer<QWidget> destino = alvo;
    QKeyEvent desce(QEvent::KeyPress, combinacao.key(), combinacao.keyboardModifiers());
    QCoreApplication::sendEvent(destino, &desce);
    if (!destino) return;
    QKeyEvent sobe(QEvent::KeyRelease, combinacao.key(), combinacao.keyboardModifiers());
    QCoreApplication::sendEvent(destino, &sobe);
}

// Keys for an unattended run. A combination with a key goes through the window's own
// short cut of those keys, or else to the focused control; modifiers alone are pressed
// and released on the window, in order, as the hot keys see them.
void pressiona(TfrTavex *janela, const QString &teclas)
{
    const QKeySequence sequencia(teclas);
    for (QShortcut *atalho : janela->findChildren<QShortcut *>())
        if (atalho->key() == sequencia && atalho->isEnabled()) {
            emit atalho->activated();
            return;
        }
    QWindow *w = janela->windowHandle();
    if (!w) return;
    QList<int> modificadores;
    for (const QString &parte : teclas.split('+', Qt::SkipEmptyParts)) {
        const QString p = parte.trimmed();
        if (p == "Ctrl") modificadores << Qt::Key_Control;
        else if (p == "Alt") modificadores << Qt::Key_Alt;
        else if (p == "Shift") modificadores << Qt::Key_Shift;
        else {
            teclaSemAtalho(janela, sequencia);
            return;
        }
    }
    Qt::KeyboardModifiers mods;
    for (int t : std::as_const(modificadores)) {
        QKeyEvent e(QEvent::KeyPress, t, mods);
        QCoreApplication::sendEvent(w, &e);
        mods |= modificadorDaTecla(t);
    }
    for (auto i = modificadores.size() - 1; i >= 0; --i) {
        mods &= ~modificadorDaTecla(modificadores[i]);
        QKeyEvent e(QEvent::KeyRelease, modificadores[i], mods | modificadorDaTecla(modificadores[i]));
        QCoreApplication::sendEvent(w, &e);
    }
}
} // namespace

void TfrTavex::automacaoAposEntrada()
{
    if (m_automacaoFeita) return; // a change of user signs in again: the script ran already
    m_automacaoFeita = true;
    executaPassoAutomatico(0);
}

namespace {
// Runs depois once the file exists, or when the limit has passed.
void aguardaArquivo(QObject *dono, const QString &arquivo, QDeadlineTimer limite, std::function<void()> depois)
{
    if (QFileInfo::exists(arquivo) || limite.hasExpired()) {
        depois();
        return;
    }
    QTimer::singleShot(100, dono, [dono, arquivo, limite, depois] { aguardaArquivo(dono, arquivo, limite, depois); });
}
}

void TfrTavex::executaPassoAutomatico(int indice)
{
    auto &aut = TAutomacaoDialogos::instancia();
    const QStringList passos = aut.acoesAposEntrada();
    if (indice >= passos.size()) {
        agendaEncerramentoAutomatico();
        return;
    }
    const QString linha = passos[indice];
    const QString alvo = linha.section(' ', 1).trimmed();
    if (linha.startsWith("aciona ")) {
        if (TMenuItem *e = m_menu ? m_menu->Items()->Find(alvo) : nullptr) acionaEntrada(e);
    } else if (linha.startsWith("abre ")) {
        TPackages pacotes; // as the screen search and the plug-ins open a screen by class name
        pacotes.CarregaForm(alvo);
    } else if (linha.startsWith("tecla ")) {
        pressiona(this, alvo);
    } else if (linha.startsWith("sistema ")) {
        if (QAction *a = popup("pmSistemas")->findChild<QAction *>(alvo)) a->trigger();
    } else if (linha.startsWith("digita ")) {
        // Text typed into the focused control, one key at a time, as a person types it.
        if (QWidget *foco = controleComFoco())
            for (const QChar c : linha.mid(7)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(foco, &press);
            }
    } else if (linha.startsWith("captura ")) {
        aut.capturaTela(alvo);
    } else if (linha.startsWith("botao ")) {
        if (QToolButton *b = botao(alvo)) b->click();
    } else if (linha.startsWith("texto ")) {
        AutomacaoEscritorio::registraTexto(this, alvo);
    } else if (linha == QLatin1String("pendencias")) {
        AutomacaoEscritorio::registraPendencias(this);
    } else if (linha.startsWith("clica ")) {
        AutomacaoEscritorio::clica(this, alvo);
    } else if (linha == QLatin1String("menutela")) {
        AutomacaoEscritorio::abreMenuDaTela(this);
    } else if (linha.startsWith("escolhe ")) {
        AutomacaoEscritorio::escolhe(alvo);
    } else if (linha.startsWith("janela ")) {
        // An entry of the active screen's window menu, as a click on it.
        QMdiSubWindow *tela = areaMDI() ? areaMDI()->activeSubWindow() : nullptr;
        if (!tela && areaMDI() && !areaMDI()->subWindowList().isEmpty()) tela = areaMDI()->subWindowList().last();
        if (QAction *a = tela && tela->systemMenu() ? tela->systemMenu()->findChild<QAction *>(alvo) : nullptr)
            a->trigger();
    } else if (linha.startsWith("aguarda ")) {
        // Something outside the shell that the script waits for announces itself with a file.
        aguardaArquivo(this, alvo, QDeadlineTimer(60000), [this, indice] { executaPassoAutomatico(indice + 1); });
        return;
    } else if (linha == QLatin1String("estado")) {
        // The caption, the user panel and whether the module picker (or the systems
        // pop-up) is open; it is closed afterwards so that the run goes on.
        const auto *usuario = findChild<QLabel *>("pnUsuario");
        QWidget *aberto = QApplication::activePopupWidget();
        QStringList abertos;
        if (FSelecionaModulo && FSelecionaModulo->isVisible()) abertos << FSelecionaModulo->objectName();
        if (aberto && aberto == popup("pmSistemas")) abertos << "pmSistemas";
        aut.registra("estado", windowTitle(), usuario ? usuario->text() : QString(), abertos, "-");
        if (FSelecionaModulo) FSelecionaModulo->close();
        if (aberto) aberto->close();
    }
    const int pausa = linha.startsWith("espera ") ? alvo.toInt() : 200;
    QTimer::singleShot(pausa, this, [this, indice] { executaPassoAutomatico(indice + 1); });
}

void TfrTavex::agendaEncerramentoAutomatico()
{
    auto &aut = TAutomacaoDialogos::instancia();
    if (aut.atrasoEncerramento() >= 0) {
        const int passo = aut.atrasoEncerramento() / 4;
        int quando = passo;
        for (const QString &nome : aut.popupsAposEntrada()) {
            // A tool button's pop-up, or a top-level menu of the window's menu bar.
            QMenu *menu = nullptr;
            QPoint onde;
            if (QToolButton *b = botao(nome); b && b->menu()) {
                menu = b->menu();
                onde = b->mapToGlobal(QPoint(0, b->height()));
            } else {
                for (QAction *a : menuBar()->actions())
                    if (a->menu() && a->menu()->objectName() == nome) {
                        menu = a->menu();
                        onde = menuBar()->mapToGlobal(menuBar()->actionGeometry(a).bottomLeft());
                    }
            }
            if (!menu) continue;
            QTimer::singleShot(quando, this, [menu, onde, nome] {
                menu->popup(onde);
                // The first sub-menu opens too, so that the picture shows the drawing.
                for (QAction *a : menu->actions())
                    if (a->menu() && a->isVisible()) {
                        menu->setActiveAction(a);
                        a->menu()->popup(menu->mapToGlobal(menu->actionGeometry(a).topRight()));
                        break;
                    }
            });
            QTimer::singleShot(quando + passo / 2, this, [menu, &aut, nome] {
                aut.capturaTela(nome);
                menu->hide();
            });
            quando += passo;
        }
        QTimer::singleShot(quando + passo / 2, this, [this, &aut] { aut.captura(this, "principal"); });
        // Closed after the last picture, also when many pop-ups push it past the delay.
        QTimer::singleShot(qMax(aut.atrasoEncerramento(), quando + passo), this, [this] { close(); });
    }
}

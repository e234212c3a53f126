// Activation and deactivation of the application: the active child window's own
// deactivation handler, and the system beep switch this platform does not have.
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QWidget>

#include "gravalog.h"
#include "tratadoraplicacao.h"

namespace {
void registraBeepUmaVez()
{
    static bool registrado = false;
    if (registrado) return;
    registrado = true;
    TGravaLogArquivoTXT::setLog("Ligar e desligar o aviso sonoro na ativação do sistema: não realizado nesta plataforma.");
}
}

void TTratadorAplicacao::AppOnActivate(QObject *) { registraBeepUmaVez(); }

void TTratadorAplicacao::AppOnDeactivate(QObject *) { registraBeepUmaVez(); }

// A child form takes part by declaring the invokable "OnDeactivate(QObject*)".
void TTratadorAplicacao::EventsTavexDeactivate(QObject *)
{
    QMdiArea *area = m_janela ? m_janela->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    QWidget *filho = sub ? sub->widget() : nullptr;
    if (!filho || filho->metaObject()->indexOfMethod("OnDeactivate(QObject*)") < 0) return;
    QMetaObject::invokeMethod(filho, "OnDeactivate", Q_ARG(QObject *, filho));
}

/*
 * Builds a small modal message box whose one-second timer and OK button both end it with mrOk. The
 * constructor arms the countdown, tique advances it, and Mostra runs the whole cycle and records
 * it.
 */
#include "dlginfoktimer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "automacao.h"

TfrDlgInfOkTimer::TfrDlgInfOkTimer(QObject *owner, const QString &mensagem, int espera)
    : TForm(owner, TFormStyle::fsNormal), m_restante(espera)
{
    setObjectName("frDlgInfOkTimer");
    setWindowTitle("Informação");
    auto *lay = new QVBoxLayout(this);
    // The pair "\r\n" goes first; replacing lone "\r" first would turn each Windows line end into
    // two breaks.
    m_texto = new QLabel(QString(mensagem).replace("\r\n", "\n").replace('\r', '\n'));
    m_texto->setObjectName("lbMensagem");
    m_texto->setWordWrap(true);
    lay->addWidget(m_texto);
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    m_ok = new QPushButton("OK");
    m_ok->setObjectName("btOk");
    m_ok->setDefault(true);
    linha->addWidget(m_ok);
    lay->addLayout(linha);
    connect(m_ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrDlgInfOkTimer::tique);
    // A negative wait behaves like zero: the timer is not started and the button shows no number.
    if (espera > 0) {
        m_ok->setText(QStringLiteral("OK (%1)").arg(m_restante));
        m_timer->start();
    }
    resize(480, 160);
}

void TfrDlgInfOkTimer::tique()
{
    // With a wait of 3 the button shows 3, 2, 1 and the third tick closes the dialog.
    if (--m_restante > 0) {
        m_ok->setText(QStringLiteral("OK (%1)").arg(m_restante));
        return;
    }
    m_timer->stop();
    setModalResult(mrOk);
}

void TfrDlgInfOkTimer::Mostra(QObject *owner, const QString &mensagem, int espera)
{
    TfrDlgInfOkTimer dlg(owner, mensagem, espera);
    dlg.ShowModal();
    // Recorded after the dialog has closed, with the message as received, before its line ends
    // were changed. The answer is "OK" for a click and for the timeout alike.
    TAutomacaoDialogos::instancia().registra("informacaoTemporizada", dlg.windowTitle(), mensagem, {"OK"}, "OK");
}

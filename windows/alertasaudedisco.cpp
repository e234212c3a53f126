/*
 * Warns of a failing server disk in a modal dialog that cannot be dismissed at once. Mostrar fills
 * in the details and runs the dialog, and showing it starts a one-second timer. FSegundosRestantes
 * is the state the handlers share: each tick lowers it, atualizaBotao draws the button from it,
 * and both the click and closeEvent refuse while it is above zero.
 */
#include "alertasaudedisco.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "aplicacao.h"
#include "automacao.h"

namespace {
const char *const kMensagem =
    "Prezado usuário,\r\n\r\nAnalisamos o seu servidor e foi detectado que um ou mais discos (HD/SSD) apresentam "
    "sinais de falha. O disco pode parar de funcionar a qualquer momento e os dados do sistema podem ser perdidos."
    "\r\n\r\nProcure o seu departamento de TI o quanto antes para verificar se o backup está em dia e providenciar a "
    "substituição do disco.\r\n\r\nLembre-se que somos parceiros e estamos aqui para lhe ajudar!";

// Sized in pixels, not points, to match the fixed pixel geometry of the dialog.
QFont tahoma(int pixels, bool negrito = false)
{
    QFont f("Tahoma");
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QString quebras(QString texto) { return texto.replace("\r\n", "\n"); }
}

TfrAlertaSaudeDiscoDlg::TfrAlertaSaudeDiscoDlg(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frAlertaSaudeDiscoDlg");
    setWindowTitle("Atenção - Disco do servidor com falha");
    // CustomizeWindowHint with the title alone leaves out the close button, so the title bar
    // offers no way around the countdown.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(tahoma(11));
    setFixedSize(560, 380);

    auto *topo = new QWidget(this);
    topo->setObjectName("pnTopo");
    topo->setGeometry(0, 0, 560, 330);
    topo->setAutoFillBackground(true);
    QPalette branco = topo->palette();
    branco.setColor(QPalette::Window, Qt::white);
    topo->setPalette(branco);

    lbTitulo = new QLabel("O disco do servidor está apresentando falhas", topo);
    lbTitulo->setObjectName("lbTitulo");
    lbTitulo->setFont(tahoma(19, true));
    lbTitulo->setStyleSheet("color: red");
    lbTitulo->setGeometry(16, 14, 528, 28);

    lbMensagem = new QLabel(quebras(QString::fromUtf8(kMensagem)), topo);
    lbMensagem->setObjectName("lbMensagem");
    lbMensagem->setWordWrap(true);
    lbMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbMensagem->setGeometry(16, 52, 528, 170);

    lbDetalhe = new QLabel(topo);
    lbDetalhe->setObjectName("lbDetalhe");
    lbDetalhe->setTextFormat(Qt::PlainText); // the server's own words
    lbDetalhe->setWordWrap(true);
    lbDetalhe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDetalhe->setStyleSheet("color: gray");
    lbDetalhe->setGeometry(16, 226, 528, 96);

    btOK = new QPushButton("OK", this);
    btOK->setObjectName("btOK");
    btOK->setGeometry(230, 342, 100, 27);
    btOK->setEnabled(false);
    // The counter is tested before the result is set, so mrOk cannot be recorded for a close that
    // closeEvent would refuse.
    connect(btOK, &QPushButton::clicked, this, [this] {
        if (FSegundosRestantes > 0) return;
        setModalResult(mrOk);
        close();
    });

    // Started in showEvent, not here, so time spent before the dialog appears does not count.
    tmContagem = new QTimer(this);
    tmContagem->setObjectName("tmContagem");
    tmContagem->setInterval(1000);
    connect(tmContagem, &QTimer::timeout, this, &TfrAlertaSaudeDiscoDlg::tmContagemTimer);
}

QString TfrAlertaSaudeDiscoDlg::detalheEmLinhas(const QString &prDetalhe)
{
    // "Disco 0 | Falha" becomes two lines; a bar without a blank on both sides stays as it is.
    return QString(prDetalhe).replace(" | ", "\r\n");
}

void TfrAlertaSaudeDiscoDlg::Mostrar(const QString &prDetalhe)
{
    TfrAlertaSaudeDiscoDlg dlg;
    dlg.lbDetalhe->setText(quebras(detalheEmLinhas(prDetalhe)));
    // Centres the dialog on the main window: one of 1000 x 800 at the origin has its centre at
    // (499, 399), the dialog's own is (279, 189), so it moves to (220, 210). With no main form the
    // position is left alone.
    if (QWidget *principal = TApplicationQTX::MainForm())
        dlg.move(principal->geometry().center() - dlg.rect().center());
    dlg.ShowModal();
    // Runs after the modal loop ends and passes on the details as received, not split into lines.
    TAutomacaoDialogos::instancia().registra("alertaDisco", dlg.windowTitle(), prDetalhe, {"OK"}, "OK");
}

void TfrAlertaSaudeDiscoDlg::showEvent(QShowEvent *e)
{
    TForm::showEvent(e);
    // Set before atualizaBotao, which reads it: the button first shows "OK (10)". Being shown
    // again starts the count afresh.
    FSegundosRestantes = 10;
    atualizaBotao();
    tmContagem->start();
}

void TfrAlertaSaudeDiscoDlg::tmContagemTimer()
{
    if (FSegundosRestantes > 0) --FSegundosRestantes;
    if (FSegundosRestantes > 0) {
        atualizaBotao();
        return;
    }
    // Reached when the count is zero, ten ticks after showing. The button is enabled before
    // setFocus because a disabled widget cannot take the focus.
    tmContagem->stop();
    atualizaBotao();
    btOK->setFocus();
}

void TfrAlertaSaudeDiscoDlg::atualizaBotao()
{
    btOK->setEnabled(FSegundosRestantes <= 0);
    btOK->setText(FSegundosRestantes <= 0 ? QStringLiteral("OK") : QStringLiteral("OK (%1)").arg(FSegundosRestantes));
}

void TfrAlertaSaudeDiscoDlg::closeEvent(QCloseEvent *e)
{
    // Alt+F4 and the window manager are refused while seconds are left.
    if (FSegundosRestantes > 0) {
        e->ignore();
        return;
    }
    TForm::closeEvent(e);
}

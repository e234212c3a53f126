/*
 * Shows a message that the user can't dismiss until a countdown has run out. showEvent disables
 * both buttons and starts a one-second timer, tique counts wTempo down and finally enables them,
 * and a modal result closes the window. NovoServidor cleans TBASES, then hands a report to an
 * asynchronous web call; FEnviando marks that time, and the answer closes the window.
 */
#include "mensagemtimer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "excecoes.h"
#include "instrucoesweb.h"
#include "sqlmgr.h"
#include "webgetsql.h"

TAVEX_REGISTRA_CLASSE(TfrMensagemTimerMultiplasBases)

TfrMensagemTimerMultiplasBases::TfrMensagemTimerMultiplasBases(QObject *owner, const QString &prMensagem, int prTempo)
    : TForm(owner, TFormStyle::fsNormal), wTempo(prTempo), wMensagem(prMensagem)
{
    setObjectName("frMensagemTimerMultiplasBases");
    setWindowTitle("Informação!");
    // CustomizeWindowHint with only the title hint asks for a title bar without a close button, in
    // keeping with closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(410);
    auto *lay = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    imIcon = new QLabel;
    imIcon->setObjectName("imIcon");
    imIcon->setFixedSize(40, 40);
    lbMensagem = new QLabel("Texto");
    lbMensagem->setObjectName("lbMensagem");
    lbMensagem->setWordWrap(true);
    topo->addWidget(imIcon, 0, Qt::AlignTop);
    topo->addWidget(lbMensagem, 1);
    lay->addLayout(topo);
    auto *pnBottom = new QWidget;
    pnBottom->setObjectName("pnBottom");
    pnBottom->setFixedHeight(44);
    auto *botoes = new QHBoxLayout(pnBottom);
    botoes->addStretch();
    btNovoServidor = new QPushButton("Novo Servidor");
    btNovoServidor->setObjectName("btNovoServidor");
    btNovoServidor->setFixedSize(118, 25);
    btOk = new QPushButton("OK");
    btOk->setObjectName("btOk");
    btOk->setFixedSize(75, 25);
    botoes->addWidget(btNovoServidor);
    botoes->addWidget(btOk);
    lay->addWidget(pnBottom);
    tTimer = new QTimer(this);
    tTimer->setObjectName("tTimer");
    connect(tTimer, &QTimer::timeout, this, &TfrMensagemTimerMultiplasBases::tique);
    connect(btOk, &QPushButton::clicked, this, [this] {
        if (btOk->isEnabled()) setModalResult(mrOk);
    });
    connect(btNovoServidor, &QPushButton::clicked, this, &TfrMensagemTimerMultiplasBases::NovoServidor);
}

void TfrMensagemTimerMultiplasBases::showEvent(QShowEvent *e)
{
    imIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    // The pair "\r\n" is replaced first; the other way round, its "\r" would become a break of its
    // own and each such line end would count twice.
    lbMensagem->setText(QString(wMensagem).replace("\r\n", "\n").replace('\r', '\n'));
    adjustSize();
    legendas();
    btOk->setEnabled(false);
    btNovoServidor->setEnabled(false);
    tTimer->start(1000);
    TForm::showEvent(e);
}

void TfrMensagemTimerMultiplasBases::legendas()
{
    btOk->setText(QStringLiteral("OK(%1)").arg(wTempo));
    btNovoServidor->setText(QStringLiteral("Novo Servidor(%1)").arg(wTempo));
}

// The buttons open on the tick after 0 is shown. With wTempo = 3 the captions go 2, 1, 0 and the
// fourth tick enables them, about four seconds after showing; with 0 or less the first tick does
// it.
void TfrMensagemTimerMultiplasBases::tique()
{
    if (wTempo > 0) {
        --wTempo;
        legendas();
        return;
    }
    tTimer->stop();
    btOk->setText("OK");
    btNovoServidor->setText("Novo Servidor");
    btOk->setEnabled(true);
    btNovoServidor->setEnabled(true);
    btOk->setFocus();
}

void TfrMensagemTimerMultiplasBases::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) return; // swallowed
    TForm::keyPressEvent(e);
}

void TfrMensagemTimerMultiplasBases::closeEvent(QCloseEvent *e)
{
    // Only OK closes it (a window manager's close is Alt+F4 under another name).
    if (!btOk->isEnabled() || ModalResult() == mrNone) {
        // Refuses only a close that comes from the window system while no result is set. A close
        // made by code passes, and so does one with a modal result, even while btOk is disabled
        // during a report.
        if (ModalResult() == mrNone && e->spontaneous()) {
            e->ignore();
            return;
        }
    }
    tTimer->stop();
    TForm::closeEvent(e);
}

// Removes the rows of other disks from TBASES, then reports the remaining row. The local deletion
// comes first and is not taken back if the report fails.
void TfrMensagemTimerMultiplasBases::NovoServidor()
{
    if (FEnviando) return; // a second press while the report travels starts nothing
    // The window closes at the end in every case: here, or when the report is answered.
    struct Fecha {
        TfrMensagemTimerMultiplasBases *f;
        bool entregue = false;
        // Covers the early return and any exception from the queries or from starting the web
        // call. Once entregue is true the callback has taken over the closing.
        ~Fecha() { if (!entregue) f->setModalResult(mrOk); }
    } fecha{this};
    TSQLMGRDoPool q;
    q->setSQL("DELETE FROM TBASES WHERE BDNUMEROHD <> :hd");
    q->bind("hd", Uutilunificado::fNumeroHD());
    q->ExecSQL();
    q->setSQL("SELECT FIRST 1 BDCODIGO, BDSERVIDOR, BDNUMEROHD FROM TBASES");
    q->Open();
    // No row carries this disk's number, so there is nothing to report; the guard closes the
    // window.
    if (q->IsEmpty()) return;
    // Set before the call starts, so that a second press during the wait returns at the top
    // instead of sending twice.
    FEnviando = true;
    btOk->setEnabled(false);
    btNovoServidor->setEnabled(false);
    setCursor(Qt::BusyCursor);
    TWebGetSqlQTX::ExecSQLAsync(InstrucoesWeb::InsereServidorNovo,
                                {{"pessoa", q->FN("BDCODIGO")}, {"hd", q->FN("BDNUMEROHD")}}, this,
                                [this](const TWebGetSql &r) {
                                    // The state is restored and the result set before a failure is
                                    // raised. The queued lambda holds its own copy of the error
                                    // text and doesn't touch the window, which may be gone by
                                    // then.
                                    FEnviando = false;
                                    unsetCursor();
                                    setModalResult(mrOk);
                                    // Raised on a turn of its own, straight into the application's handler.
                                    if (!r.Sucesso)
                                        QMetaObject::invokeMethod(
                                            QCoreApplication::instance(),
                                            [erro = r.Erro] { throw EDatabaseError(erro); }, Qt::QueuedConnection);
                                });
    fecha.entregue = true;
}

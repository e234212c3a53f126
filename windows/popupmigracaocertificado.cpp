/*
 * Shows a fixed-size notice about the new certificate settings screen, with a help link and a
 * check box to stop showing it. The link is a label whose mouse release reaches Label5Click
 * through eventFilter. The check box takes effect only in closeEvent, so each way of dismissing
 * the window has to go through close().
 */
#include "popupmigracaocertificado.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "aplicacao.h"
#include "centralajuda.h"
#include "gravacaousuario.h"
#include "gravalog.h"
#include "publicas.h"
#include "sqlmgr.h"

namespace {
QFont tahoma(int pixels, bool negrito = false)
{
    QFont f("Tahoma");
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFont(tahoma(12));
    l->setWordWrap(true);
    return l;
}
}

TfrPopupMigracaoCertificado::TfrPopupMigracaoCertificado(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frPopupMigracaoCertificado");
    setWindowTitle("Nova tela de configuração de certificados");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    // The window deletes itself once closed, so it must be created with new, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(1212, 221);
    auto *lay = new QVBoxLayout(this);

    lbAtencao = new QLabel("Atenção", this);
    lbAtencao->setObjectName("lbAtencao");
    lbAtencao->setFont(tahoma(21, true));
    lbAtencao->setStyleSheet("color: red");
    lbAtencao->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbAtencao->setFixedHeight(54);
    lay->addWidget(lbAtencao);
    Label1 = rotulo(this, "Label1",
                    "A tela de acesso a sites de governo passou por reestruturação para facilitar a sua usabilidade, "
                    "onde foi separado as rotinas de configuração de certificado digital da configuração de acesso a "
                    "sites do governo.");
    Label2 = rotulo(this, "Label2",
                    "A partir desta versão, foi implementado a nova tela de configuração de certificados digitais e "
                    "ainda para otimizar o processo o sistema passa a permitir a instalação em formato PFX.");
    Label3 = rotulo(this, "Label3",
                    "Não se preocupe, todos os certificados configurados anteriormente foram migrados automaticamente "
                    "para a nova tela de certificados , disponível no menu “Configurações Web/Configuração de "
                    "certificados digitais”!");
    Label5 = rotulo(this, "Label5", "Clique aqui para saber mais!");
    QFont sublinhado = Label5->font();
    sublinhado.setUnderline(true);
    Label5->setFont(sublinhado);
    Label5->setStyleSheet("color: blue");
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    ckNAOEXIBIRMIGRACAOCERTIFICADO = new QCheckBox("Não exibir essa mensagem novamente", this);
    ckNAOEXIBIRMIGRACAOCERTIFICADO->setObjectName("ckNAOEXIBIRMIGRACAOCERTIFICADO");
    ckNAOEXIBIRMIGRACAOCERTIFICADO->setFont(tahoma(12));
    // Added in reading order, below the heading. The casts give the list a single element type,
    // which the loop needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(ckNAOEXIBIRMIGRACAOCERTIFICADO)})
        lay->addWidget(w);
    // Centres the notice on the main window. With that window at (0, 0) and 1920 x 1080, the
    // centres are (959, 539) and (605, 110), so the notice goes to (354, 429). Without a main
    // window, the position is left to the system.
    if (QWidget *principal = TApplicationQTX::MainForm())
        move(principal->geometry().center() - rect().center());
}

QUrl TfrPopupMigracaoCertificado::enderecoFAQ()
{
    return TCentralAjuda::pagina("/modulo/faq/faq.php", {{"faqId", "2243"}, {"sistemaId", "50"}});
}

void TfrPopupMigracaoCertificado::Label5Click() { TCentralAjuda::abre(enderecoFAQ()); }

bool TfrPopupMigracaoCertificado::eventFilter(QObject *objeto, QEvent *evento)
{
    // Any mouse button opens the help page. The release counts as handled, so the label does not
    // process it too.
    if (objeto == Label5 && evento->type() == QEvent::MouseButtonRelease) {
        Label5Click();
        return true;
    }
    return TForm::eventFilter(objeto, evento);
}

void TfrPopupMigracaoCertificado::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Goes through close() and not hide(), so that Escape also saves the check box's choice
        // and frees the window.
        close();
        return;
    }
    TForm::keyPressEvent(e);
}

void TfrPopupMigracaoCertificado::closeEvent(QCloseEvent *e)
{
    // Only a ticked box is written. Closing with it clear leaves the stored value alone and does
    // not reset it to false.
    if (ckNAOEXIBIRMIGRACAOCERTIFICADO->isChecked()) {
        TGravacaoUsuario::grava("a escolha de não exibir o aviso de certificados", [] {
            TSQLMGRDoPool q;
            q->setSQL("UPDATE TUSUARIO SET BDNAOEXIBIRMIGRACAOCERTIFICADO = 'TRUE' WHERE BDCODUSU = :usuario");
            // The user code is bound as a parameter, not joined into the SQL text, and limits the
            // update to the current user's row.
            q->bind("usuario", WP_CODIGOUSUARIO);
            q->ExecSQL();
        });
    }
    // The base class gets the event after the choice has been handed over for saving, while the
    // check box still exists.
    TForm::closeEvent(e);
}

#pragma once
// The one-time notice that certificate settings moved to a screen of their own: a link
// to the help article and a box to stop showing it to this user.
#include "forms.h"

class QCheckBox;
class QLabel;

class Q_DECL_EXPORT TfrPopupMigracaoCertificado : public TForm {
    Q_OBJECT
public:
    explicit TfrPopupMigracaoCertificado(QObject *owner);
    // The help article about the new screen (invalid when the installation has no help site).
    static QUrl enderecoFAQ();
    void Label5Click();

    QLabel *lbAtencao, *Label1, *Label2, *Label3, *Label5;
    QCheckBox *ckNAOEXIBIRMIGRACAOCERTIFICADO;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

#pragma once
// A child window with an address bar, the embedded browser and a status bar. It follows
// the close protocol every embedded browser window of the suite keeps (the page is closed
// and its host widget destroyed before the window may close) and opens no pop-ups.
#include <QPointer>

#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class Q_DECL_EXPORT TfrDCEF4Demo : public TForm {
    Q_OBJECT
public:
    explicit TfrDCEF4Demo(QObject *owner = nullptr);
    ~TfrDCEF4Demo() override;

    bool Closing() const { return FClosing; }
    bool canClose() const { return FCanClose; }
    // The browser view inside the host widget (null before it exists or without the browser).
    QWidget *navegador() const { return Chromium1; }
    // Windows the pages asked for and did not get.
    int popupsCancelados() const { return m_popupsCancelados; }

    void Button1Click();
    // The browser's profile (cache, cookies, storage): the OS user's own data folder, never
    // one of the installation.
    static QString pastaPerfil();

    QWidget *Panel1;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QPointer<QWidget> CEFWindowParent1;
    QStatusBar *StatusBar1;
    QLabel *painelStatus0;
    QLabel *painelStatus1;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormShow();
    void BrowserCreatedMsg();
    void BrowserDestroyMsg();
    void Chromium1Close();
    void Chromium1BeforeClose();
    void Chromium1LoadingStateChange(bool carregando);
    void Chromium1StatusMessage(const QString &texto);
    void Chromium1BeforePopup();

    QPointer<QWidget> Chromium1;
    bool FCanClose = false;
    bool FClosing = false;
    bool m_criado = false;
    int m_popupsCancelados = 0;
};

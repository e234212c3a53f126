#pragma once
// The one main window of the process: a maximised MDI window holding the tool bar,
// the status bar and the current system's menu; plug-in screens open inside it.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "qtxtypes.h"

class QLabel;
class QMdiArea;
class QMenuBar;
class QToolBar;
class QToolButton;
class TForm;
class TInitPacotes;
class TMainMenu;
class TMenuItem;

enum TStatusTypeText { stt_Usuario, stt_NomePC, stt_Hint };

class Q_DECL_EXPORT TfrTavex : public QMainWindow {
    Q_OBJECT
public:
    TfrTavex();
    ~TfrTavex() override;

    // Handles of the host packages, stored by the start-up sequence.
    HMODULE_QTX FQTX = 0, FMQTX = 0, FConnection = 0;
    // The last form opened through the plug-in form loader.
    QPointer<TForm> FLancamento;
    std::unique_ptr<TInitPacotes> FInitTavex;
    QString FVersaoBranch;
    QString FVersaoBanco;
    bool FTransacoesAutomaticasLigadoMsg = false;
    int FSistema = -1;
    TTypeSistema FTypeSistema = tsTavex;

    void LoadSenhaUsuario();
    void StatusText(const QString &valor, TStatusTypeText tipo);
    // Shows the working period on the period button (full month name in capitals).
    void setDataSistema();
    // Builds and shows the menu of a system from its plug-in's menu form.
    bool CarregaSistema(TTypeSistema sistema);
    QMdiArea *areaMDI() const { return m_mdi; }
    QMenuBar *barraMenu() const;
    void FechaTelas();

    static void StartDetoursVCL();
    static QString getWallpaperPersonalizado();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    bool FormClose();
    void montaBarraFerramentas();
    void registraMedicao();
    void copiaMenu(TMenuItem *origem, QWidget *destino);
    void abreTelaDoMenu(const TMenuItem *item);

    QMdiArea *m_mdi = nullptr;
    QToolBar *m_barra = nullptr;
    QList<QLabel *> m_paineis;
    QPointer<QObject> m_formMenu;
    bool FJaEntrouFormShow = false;
    bool m_fechando = false;
};

Q_DECL_EXPORT extern TfrTavex *frTavex;
Q_DECL_EXPORT extern QString FVersaoTavex;
Q_DECL_EXPORT extern QString wpWallpaperPersonalizado;

#pragma once
// The theme dialog ("Personalização de telas"): the registered themes with a preview of
// each. Choosing one closes the open screens, one per turn of the event loop, and then
// applies the theme to the whole suite and keeps it as the user's own.
#include <functional>

#include "simples_qtx.h"
#include "temas.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QShowEvent;

class Q_DECL_EXPORT TfrSelecionaTema : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrSelecionaTema(QObject *owner = nullptr);

    // The theme of list entry prIdx, or null.
    const TTema *getTema(int prIdx) const;
    // Shows the theme's preview picture ("<ResourceName>_png" of the picture library).
    static void RenderRichStylePreview(const TTema &tema, QLabel *image);
    // Windows before 6.2 take only the plain look; never true elsewhere.
    static bool sistemaSoAceitaTemaPadrao();
    // The screens that applying a theme closes: every open screen but modal dialogs and this one.
    static QList<TForm *> telasAbertas();
    // The wait before a pass tries again while a message box or modal form is open.
    static constexpr int kEsperaModalMs = 500;
    // A screen with this dynamic property true refuses a close only because it is closing
    // by itself; the passes wait for it (every kEsperaModalMs, at most that many times).
    static constexpr const char *kPropriedadeFechando = "fechando";
    static constexpr int kMaximoEsperasFechamento = 40;
    // How the next pass is queued (after that many milliseconds, on the main thread);
    // an empty function restores the event loop's timer.
    static void defineAgendaPasso(std::function<void(int)> agenda);

    void lbTemasClick();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();

    QListWidget *lbTemas = nullptr;
    QLabel *imPreviewTema = nullptr;
    QPushButton *Button1 = nullptr;
};

// One pass of applying the chosen theme: with no screen open, the theme is applied;
// otherwise the first screen is asked to close and the next pass is queued.
Q_DECL_EXPORT void QueueMatandoTela();

#pragma once
// The shell's own splash: 450 x 200, the picture "imFundo", the seal "imSelo" and the
// 3-pixel gauge "gBarraProgresso" along the bottom. The launcher shows it while the
// shell starts.
#include <memory>

#include "forms.h"

class QLabel;
class TInitPacotes;

class Q_DECL_EXPORT TfrSplashScreen : public TForm {
    Q_OBJECT
public:
    explicit TfrSplashScreen(QObject *owner = nullptr);
    ~TfrSplashScreen() override;
    // Picture from the server when it sends one (true), else from the wallpaper bundle.
    bool SetBackground();
    void LoadPackages();

private:
    void FormCreate();
    QLabel *imFundo;
    QLabel *imSelo;
    TGauge *gBarraProgresso;
    std::unique_ptr<TInitPacotes> m_init;
};

extern "C" Q_DECL_EXPORT QWidget *CriaSplashScreenTavex();

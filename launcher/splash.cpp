/*
 * Builds a frameless splash window from two stacked widgets without margins or spacing, so 197
 * plus 3 pixels fill its height of 200 exactly.
 */
#include "splash.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "forms.h"

TSplashLauncher::TSplashLauncher()
{
    setObjectName("frSplashScreen");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(450, 200);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *fundo = new QLabel(this);
    fundo->setObjectName("imFundo");
    fundo->setFixedSize(450, 197);
    fundo->setStyleSheet("background: #004a8c");
    lay->addWidget(fundo);
    auto *barra = new TGauge(this);
    barra->setObjectName("gBarraProgresso");
    barra->setFixedHeight(3);
    barra->setMaxValue(0);
    barra->setCores(QColor(255, 153, 0), QColor(0, 40, 80));
    lay->addWidget(barra);
    // Centres within the area left free by panels: with 1920 x 1080 available, the corner lands at
    // 735, 440.
    if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}

#pragma once
// The launcher's splash: a 450 x 200 picture ("imFundo") over a 3-pixel gauge
// ("gBarraProgresso"), the two components the shell looks for by name.
#include <QWidget>

class TSplashLauncher : public QWidget {
    Q_OBJECT
public:
    TSplashLauncher();
};

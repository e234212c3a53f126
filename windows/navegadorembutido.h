#pragma once
// The database switch of the embedded browser ("DesativarWebBrowser" = 1 in TPARAMETRO):
// toasts and the news windows then keep their plain-text bodies.
#include <QtGlobal>

// When the parameter cannot be read, answers seIlegivel and leaves a log line.
Q_DECL_EXPORT bool navegadorEmbutidoDesativado(bool seIlegivel);

#pragma once
// Start-up failures and the low-resolution advice.
#include <QString>

// Shows "Houve um erro ao inicializar o sistema (<rotina>) ..." with "&OK" and
// "&Detalhes" (the call stack), writes the event-log line and ends with exit code 10.
[[noreturn]] Q_DECL_EXPORT void ShowErroInicializa(const QString &prMessage, const QString &prRotina);
// Advice shown once after sign-in on screens narrower than 1366 pixels, unless the user
// asked not to see it again.
Q_DECL_EXPORT void MensagemResolucaoBaixa(int larguraTela);

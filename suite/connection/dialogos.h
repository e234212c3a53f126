#pragma once
// The suite's modal message dialogs. Every one goes through here, so that the
// automation mode can answer it and keep a transcript.
#include <QString>
#include <QStringList>

enum class TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation, mtCustom };

namespace Dialogos {
// The longest text a message shows; a longer one is cut.
inline constexpr qsizetype kMaximoTexto = 16 * 1024;
// Shows a message as plain text with the given buttons (captions in order; the first is the default)
// and answers the index of the button pressed (-1 when the box was closed otherwise).
Q_DECL_EXPORT int mostra(TMsgDlgType tipo, const QString &titulo, const QString &texto,
                         const QStringList &botoes, int padrao = 0);
// Dialogs are suppressed for the console service, the robot user and a running report sequence.
Q_DECL_EXPORT void setSuprimidos(bool suprimir);
Q_DECL_EXPORT bool suprimidos();
}

// Uutilglobal
Q_DECL_EXPORT void MsgOK(const QString &texto);
Q_DECL_EXPORT void MessageDlgInformation(const QString &texto);
// Answers the modal result of the button chosen (mrOk, mrYes, mrNo, mrCancel, ...),
// or, for custom captions, 100 + the index of the caption.
Q_DECL_EXPORT int MessageDlgQTXGlobal(const QString &texto, TMsgDlgType tipo,
                                      const QList<int> &botoes, const QStringList &legendas = {});
Q_DECL_EXPORT bool IsServicoTavexConsole();

#pragma once
// The shell's loader of plug-in screens and data modules by registered class name.
#include <QObject>
#include <QString>

class Q_DECL_EXPORT TPackages : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Descricao MEMBER Descricao)
public:
    explicit TPackages(QObject *owner = nullptr) : QObject(owner) {}
    QString Descricao;

    // Opens a screen owned by the application, unless its class declines
    // ("podeCriarFormPush_NoTavex"); the main window's FLancamento names it.
    void CarregaForm(const QString &prFormulario);
    // Opens a screen owned by prSender; no question asked, FLancamento untouched.
    void CarregaForm(const QString &prFormulario, QObject *prSender);
    // Opens a screen modally; returns when it closes, and frees it.
    void CarregaFormModal(const QString &prFormulario);
    // Creates a data module owned by the application; a failure ends the process
    // (exit code 0) after telling the user.
    void CarregarDataModulo(const QString &prDataModulo);
};

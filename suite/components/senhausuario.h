#pragma once
// The sign-in dialog: user name and password checked against TUSUARIO. On success
// the user context is filled and the modal result is OK (1).
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class Q_DECL_EXPORT TfrSenhaUsuario : public TForm {
    Q_OBJECT
public:
    explicit TfrSenhaUsuario(QObject *owner = nullptr);
    // Checks the credentials; answers the user's code, or 0 with the reason in *erro.
    static int autentica(const QString &usuario, const QString &senha, QString *erro);

private:
    void confirma();
    // Disables the OK button with a countdown while the typed name must wait.
    void atualizaEspera();
    QLineEdit *m_usuario;
    QLineEdit *m_senha;
    QLabel *m_mensagem;
    QPushButton *m_ok;
    QTimer *m_espera;
    QString m_ultimoErro;
    int m_tentativas = 0;
};

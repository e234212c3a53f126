#pragma once
// The server-configuration dialog: where the installation's database is. OK writes
// "ServerConfiguration.con" atomically; Cancel leaves everything as it was (modal result 2).
// A damaged file is named in a line of its own and replaced by OK.
#include "forms.h"

class QLineEdit;
class QLabel;

class Q_DECL_EXPORT TfrServerConficuration : public TForm {
    Q_OBJECT
public:
    explicit TfrServerConficuration(QObject *owner = nullptr);

private:
    void confirma();
    QLineEdit *m_host;
    QLineEdit *m_banco;
    QLabel *m_erro;
};

Q_DECL_EXPORT extern TfrServerConficuration *frServerConficuration;

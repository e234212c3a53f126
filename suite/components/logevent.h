#pragma once
// Audit entries of the users' actions (screen, action, detail), kept in the text log.
#include <QString>

class Q_DECL_EXPORT TLogEvent {
public:
    static void registra(const QString &tela, const QString &acao);
};

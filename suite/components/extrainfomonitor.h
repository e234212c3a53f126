#pragma once
// The user's recent actions in this process (the screens opened, the buttons pressed),
// kept in memory for error reports.
#include <QByteArray>
#include <QString>

class Q_DECL_EXPORT TExtraInfoMonitor {
public:
    // Records one action of the user (a short text naming what was done and where).
    static void registra(const QString &acao);
    // The recent actions as a JSON document (UTF-8), oldest first.
    static QByteArray GetJSONStream();
    // How many of the latest actions are kept (older ones are dropped).
    static constexpr int capacidade = 100;
    // Forgets every action (a new session).
    static void limpa();
    // Called after every change, on the thread that made it (a crash report keeps a copy
    // ready); nullptr for none.
    static void defineObservador(void (*observador)());
};

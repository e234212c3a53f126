#pragma once
// The time of the user's last action in this process (a key or mouse press anywhere in
// the application) and the clock the activity records read.
#include <QDateTime>
#include <functional>

// Uutilglobal: null (the "0" of the date-time) until the first action.
Q_DECL_EXPORT extern QDateTime FDataHoraUltimaAcao;

class Q_DECL_EXPORT TAcaoUsuario {
public:
    // Installs, once per process, the application-wide filter that advances
    // FDataHoraUltimaAcao on every key press, mouse press and wheel turn.
    static void instala();
    // Now by the activity clock: the system clock unless a test replaced it.
    static QDateTime agora();
    // Replaces the clock (an empty function restores the system clock).
    static void defineRelogio(std::function<QDateTime()> relogio);
};

#pragma once
// Files and folders the office shares (logs, exception dumps, reports, the news files):
// folders made 2770 (the group may write, the setgid bit keeps the folder's group on what is
// made inside) and files 0660 in them, whatever the umask; nothing in them is ever readable by
// accounts outside the group. A file is opened without following a link, and an existing one
// is used only when it is a regular file of one link that belongs to the user or to the
// folder's group: a member can neither point another member's writes elsewhere nor read them.
#include <QByteArray>
#include <QString>

class QFile;

class Q_DECL_EXPORT TArquivoCompartilhado {
public:
    // Creates the folder and its missing parents, each one it creates with mode 2770. An
    // existing folder that is the user's own (not a link) is opened to the group the same way.
    static bool preparaPasta(const QString &pasta, QString *erro = nullptr);
    // Opens the file for appending, creating it when missing; false (and *erro) when it is
    // a link, not a regular file, of several links, or somebody else's.
    static bool abreParaAcrescentar(QFile &f, const QString &caminho, QString *erro = nullptr);
    // Creates a new file; false when the name is taken (by anything, a link included).
    static bool criaExclusivo(QFile &f, const QString &caminho, QString *erro = nullptr);
    // Writes the whole file under a new name beside it, then renames it into place: readers
    // see the old file or the whole new one, and whatever stood at the name (a link too) is
    // replaced, never followed.
    static bool substitui(const QString &caminho, const QByteArray &dados, QString *erro = nullptr);

    // The mode of a new file in that folder: 0660 in a setgid folder, 0600 elsewhere.
    static unsigned modoArquivo(const QString &pasta);
    // Whether the open file may be written: regular, one link, the user's or the group's
    // of its folder (a setgid folder). Opened to nobody outside the group when it is ours.
    static bool aceita(int fd, const QString &caminho, QString *motivo);
};

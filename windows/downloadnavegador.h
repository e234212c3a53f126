#pragma once
// Files a page of the browser window offers for download: the user is asked first, and the
// file goes into the user's download folder under the page's name reduced to a plain base
// name, never over a file that is already there ("nome (1).ext" and so on).
#include <QString>

namespace TDownloadNavegador {
// The user's download folder (the home folder when the desktop names none).
Q_DECL_EXPORT QString pasta();
// The name a page gave, as a file name of that folder: its last path part only, without
// control characters, characters no file system takes (<>:"/\|?*) or leading dots and blanks,
// at most 150 characters; "download" when nothing is left.
Q_DECL_EXPORT QString nomeSeguro(const QString &sugerido);
// Takes a free name in the folder for that name (creates the empty file, without following a
// link): the path, or empty when none could be had (the reason in erro).
Q_DECL_EXPORT QString reserva(const QString &pasta, const QString &nome, QString *erro = nullptr);
// Asks whether to save the file and, when the user says yes, reserves its place in the
// download folder: the path, or empty when refused or impossible (said to the user).
Q_DECL_EXPORT QString pergunta(const QString &titulo, const QString &sugerido);
} // namespace TDownloadNavegador

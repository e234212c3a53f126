#pragma once
// The suite's visual themes: the registered list, applying one to the whole application,
// and the signed-in user's theme, kept per user in the database (it follows the user to
// any workstation).
#include <QList>
#include <QString>

// One registered theme.
struct TTema {
    QString Descricao;    // the name shown
    QString StyleName;    // the style's name; "Windows" is the plain look
    QString ResourceName; // base name of its preview picture ("<ResourceName>_png")
};

// Every registered theme, the plain look first.
Q_DECL_EXPORT extern const QList<TTema> WP_TEMAS;

namespace Detoursvcl {
// The plain look, used when nothing else is chosen.
Q_DECL_EXPORT QString temaPadrao();
// The registered theme of that style name, or null.
Q_DECL_EXPORT const TTema *tema(const QString &styleName);
// Applies the theme to the whole application; false (nothing changed) for an unknown name.
Q_DECL_EXPORT bool SetTema(const QString &styleName);
// The style name of the theme in use.
Q_DECL_EXPORT QString estiloEmUso();
// Stores the theme as the signed-in user's own; raises EDatabaseError.
Q_DECL_EXPORT void GravaTemaUsuario(const QString &styleName);
// The signed-in user's stored theme (empty when none).
Q_DECL_EXPORT QString temaDoUsuario();
// Applies the signed-in user's theme; an unknown name falls back to the plain look with a
// line in the text log.
Q_DECL_EXPORT void CarregaTemaUsuario();
}

#pragma once
// Menu definitions as data. One entry per line, two spaces of indentation per level:
//   name | caption [| attributes]
// attributes (comma-separated): shortcut=<keys>, tag=<n>, hidden, disabled,
// group=<n>, radio, autocheck. A caption "-" is a separator; '#' starts a comment line.
#include <QString>
#include <functional>

class TMainMenu;
class TMenuItem;

struct Q_DECL_EXPORT TEntradaMenu {
    QString nome, caption, caminho;
    int tag = 0;
    int nivel = 0;
};

class Q_DECL_EXPORT TDefinicaoMenu {
public:
    // Fills the menu from the text; raises EConvertError naming the line of a fault.
    static void carrega(TMainMenu *menu, const QString &texto);
    // Loads a definition from a file or resource path.
    static void carregaArquivo(TMainMenu *menu, const QString &caminho);
    // Walks every entry below the root, depth first, with its menu path
    // (captions of the entries above, without '&', joined by " > ").
    static void percorre(const TMainMenu *menu, const std::function<void(const TMenuItem *, const QString &)> &f);
};

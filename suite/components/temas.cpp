/*
 * Turns a row of kCoresTemas into the application's style, palette and style sheet, and remembers
 * per user which row was chosen. Two lookups go by style name: coresDe finds the colours to paint
 * with, tema finds the public entry in WP_TEMAS, and both draw on the same table, so they know the
 * same names. CarregaTemaUsuario reads the stored name, checks it and hands it to SetTema, which
 * applies it and records it in g_estiloEmUso. Storing a choice and applying it are separate calls.
 */
#include "temas.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "configuracaotela.h"
#include "gravalog.h"
#include "temas_cores.h"

namespace {
// Where the user's theme is kept among the per-user settings.
const char *kTelaConfig = "Temas";
const char *kComponenteConfig = "Tema";

// Holds the plain look before SetTema has ever run, so a first sign-in with that theme leaves the
// start-up style untouched.
QString g_estiloEmUso = QStringLiteral("Windows");

QList<TTema> registrados()
{
    QList<TTema> temas;
    for (const TCoresTema &c : kCoresTemas)
        temas.append({QString::fromUtf8(c.descricao), QString::fromLatin1(c.styleName), QString::fromLatin1(c.resourceName)});
    return temas;
}

const TCoresTema *coresDe(const QString &styleName)
{
    for (const TCoresTema &c : kCoresTemas)
        if (styleName == QLatin1String(c.styleName)) return &c;
    return nullptr;
}

QPalette paletaDe(const TCoresTema &c, const QPalette &base)
{
    // Roles not set below keep the colours of the base palette.
    QPalette p = base;
    // The table has no alpha byte, so 0x2D2D30 becomes the opaque 0xFF2D2D30.
    auto cor = [](std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); };
    // Both groups get the same colours, so a window keeps its look when it loses the focus.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, cor(c.janela));
        p.setColor(g, QPalette::WindowText, cor(c.texto));
        p.setColor(g, QPalette::Base, cor(c.base));
        p.setColor(g, QPalette::AlternateBase, cor(c.alternada));
        p.setColor(g, QPalette::Text, cor(c.texto));
        p.setColor(g, QPalette::Button, cor(c.botao));
        p.setColor(g, QPalette::ButtonText, cor(c.textoBotao));
        p.setColor(g, QPalette::Highlight, cor(c.destaque));
        p.setColor(g, QPalette::HighlightedText, cor(c.textoDestaque));
        p.setColor(g, QPalette::ToolTipBase, cor(c.base));
        p.setColor(g, QPalette::ToolTipText, cor(c.texto));
        p.setColor(g, QPalette::PlaceholderText, cor(c.borda));
        // Takes the highlight at 130 % of its HSV value, so 0x0E639C (value 156) gives a link of
        // about 202.
        p.setColor(g, QPalette::Link, cor(c.destaque).lighter(130));
        p.setColor(g, QPalette::BrightText, cor(c.textoBotao));
    }
    // Disabled text stays readable but clearly dimmed.
    const QColor apagado = cor(c.borda);
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, apagado);
    // Copies the active backgrounds set above, so a disabled control differs in its text alone.
    for (const QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
    return p;
}

// The few things a palette does not reach: tool tips, and the strong focus frame of the
// high-contrast theme.
QString folhaDeEstiloDe(const TCoresTema &c)
{
    // The empty sheet also clears the one a previous theme left on the application.
    if (QLatin1String(c.styleName) == QLatin1String("Windows")) return {};
    // Pads to six digits: 0x0E639C would otherwise print as "#e639c", one digit short.
    auto hex = [](std::uint32_t rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); };
    QString folha = QStringLiteral("QToolTip { color: %1; background-color: %2; border: 1px solid %3; }")
                        .arg(hex(c.texto), hex(c.base), hex(c.borda));
    if (QLatin1String(c.styleName) == QLatin1String("AltoContraste"))
        folha += QStringLiteral(" QLineEdit:focus, QListView:focus, QTreeView:focus, QTableView:focus,"
                                " QAbstractButton:focus { border: 2px solid %1; }")
                     .arg(hex(c.textoBotao));
    return folha;
}
} // namespace

// The list is const, so the pointers tema() returns into it stay valid while the program runs.
const QList<TTema> WP_TEMAS = registrados();

QString Detoursvcl::temaPadrao() { return QStringLiteral("Windows"); }

const TTema *Detoursvcl::tema(const QString &styleName)
{
    for (const TTema &t : WP_TEMAS)
        if (t.StyleName == styleName) return &t;
    return nullptr;
}

bool Detoursvcl::SetTema(const QString &styleName)
{
    const TCoresTema *cores = coresDe(styleName);
    if (!cores) return false;
    // Without a QApplication there is nothing to paint; the name is still recorded and the call
    // succeeds.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QStyle *estilo = QStyleFactory::create(QStringLiteral("Fusion"));
        if (estilo) QApplication::setStyle(estilo); // the application takes it
        // Read after the style is set and not from the current palette, so no colour of the
        // previous theme carries over.
        const QPalette padrao = QApplication::style()->standardPalette();
        QApplication::setPalette(styleName == temaPadrao() ? padrao : paletaDe(*cores, padrao));
        app->setStyleSheet(folhaDeEstiloDe(*cores));
    }
    g_estiloEmUso = styleName;
    return true;
}

QString Detoursvcl::estiloEmUso() { return g_estiloEmUso; }

// The name is stored unchecked; CarregaTemaUsuario deals with an unknown one when it is read back.
void Detoursvcl::GravaTemaUsuario(const QString &styleName)
{
    TScreenUserConfig::SalvarParaUsuario_Estatico(kTelaConfig, kComponenteConfig, styleName);
}

QString Detoursvcl::temaDoUsuario()
{
    return TScreenUserConfig::CarregarDoUsuario_Estatico(kTelaConfig, kComponenteConfig).trimmed();
}

void Detoursvcl::CarregaTemaUsuario()
{
    QString nome = temaDoUsuario();
    if (nome.isEmpty()) nome = temaPadrao();
    if (!tema(nome)) {
        // Simplified and cut to 60 characters, so whatever was stored fits on one log line.
        TGravaLogArquivoTXT::setLog("Tema \"" + nome.simplified().left(60) + "\" do usuário desconhecido; aplicado o tema padrão " +
                                    temaPadrao() + ".");
        nome = temaPadrao();
    }
    // The look changes only when it differs, so a sign-in in the plain look costs nothing.
    if (nome != estiloEmUso()) SetTema(nome);
}

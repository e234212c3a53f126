#pragma once
// The pictures of the screen search: one icon per system with its hot, disabled and
// disabled-hot variants, the report overlays and the close button, built once per process.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

class Q_DECL_EXPORT TModuloIcon {
public:
    // The entry of a system code ("FOLHA", "TAVEX", ...); -1 is the back row.
    static QString entradaDoSistema(int codsis);
    // The variant suffix: "_H" hot, "_DH" disabled hot, "" normal, "_D" disabled.
    static QString variante(bool quente, bool habilitado);
    // "<ENTRY>", "<ENTRY>_H", "<ENTRY>_D", "<ENTRY>_DH", "FormClose", "FormClose_H".
    QImage bitmap(const QString &nome) const { return m_bitmaps.value(nome); }

    // Builds the set from the resource library; an entry already built is kept.
    // janela is the window colour, destaque the selection colour, titulo the colour of
    // the filter's title strip.
    void LoadIcons(const QColor &janela, const QColor &destaque, const QColor &titulo);

    // The picture with every pixel of its background colour (that of pixel (1, 1))
    // replaced by cor.
    static QImage ReplaceColor(const QImage &origem, const QColor &cor);
    static QImage Grayscale1(const QImage &origem);
    static void Brigthness(QImage &imagem, int quanto);

private:
    QHash<QString, QImage> m_bitmaps;
};

// The process's one icon set.
Q_DECL_EXPORT TModuloIcon &FIcons();

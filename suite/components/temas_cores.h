#pragma once
// The colours of each registered theme, shared by the theme registry (which builds the
// application's palette from them) and the picture generator (which draws each theme's
// preview in the same colours). Plain data: no library needed to read it.
#include <cstdint>

struct TCoresTema {
    const char *styleName;    // the style's name
    const char *descricao;    // the name shown to the user (UTF-8)
    const char *resourceName; // base name of the preview picture
    // 0xRRGGBB colours; the plain look uses the style's own palette and these only for its preview
    std::uint32_t janela, texto, base, alternada, botao, textoBotao, destaque, textoDestaque, titulo, borda;
};

inline constexpr TCoresTema kCoresTemas[] = {
    {"Windows", "Windows", "temaWindows",
     0xEFEFEF, 0x000000, 0xFFFFFF, 0xF7F7F7, 0xEFEFEF, 0x000000, 0x308CC6, 0xFFFFFF, 0x2B5797, 0xA0A0A0},
    {"Escuro", "Escuro", "temaEscuro",
     0x2D2D30, 0xE8E8E8, 0x1E1E1E, 0x262629, 0x3C3C40, 0xE8E8E8, 0x0E639C, 0xFFFFFF, 0x1B1B1C, 0x55555A},
    {"AltoContraste", "Alto contraste", "temaAltoContraste",
     0x000000, 0xFFFFFF, 0x000000, 0x101010, 0x000000, 0xFFFF00, 0x00FFFF, 0x000000, 0x000000, 0xFFFFFF},
};

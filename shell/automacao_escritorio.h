#pragma once
// Steps of an unattended run that read what a person sees (a control's text, the
// notification button) or act on a pop-up menu, so that several workstations can be
// followed from their transcripts.
#include <QString>

class TfrTavex;

namespace AutomacaoEscritorio {
// "texto <control>": the text of that control of the main window or of another open window
// (a button, label, line edit; a list's rows joined by "|"), "(oculto)" when not shown.
void registraTexto(TfrTavex *janela, const QString &nome);
// "pendencias": the notification button's picture, whether it blinks, and the visible
// pending-work entries drawn bold.
void registraPendencias(TfrTavex *janela);
// "clica <control>": a left click on that visible control of the main window.
void clica(TfrTavex *janela, const QString &nome);
// "menutela": opens the window menu of the active screen, as a click on its icon does.
void abreMenuDaTela(TfrTavex *janela);
// "escolhe <entry>": picks that entry (by name) of the pop-up menu open now.
void escolhe(const QString &nome);
}

// The window's background: TFundoTavex puts the picture, the banner and the marks on it.
#include "fundotavex.h"
#include "tavex.h"

void TfrTavex::SetBackGroudImage(bool Resize, int formShow)
{
    if (TFundoTavex *fundo = TFundoTavex::de(this)) fundo->SetBackGroudImage(Resize, formShow);
}

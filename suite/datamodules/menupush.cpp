// The push system's menu form. That system is never loaded on demand, so its menu
// form is registered with the common data modules, when the shell starts.
#include "classestavexbase.h"
#include "formmenu.h"

TAVEX_FORM_MENU(TfrMenuTavex)

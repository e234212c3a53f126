#pragma once
// Opening registered forms by class name, as the component library offers it to
// the host and the plug-ins. Unknown names are ignored.
#include <QString>

#include "qtxtypes.h"

class QObject;
class TForm;

class Q_DECL_EXPORT TPackagesUtil {
public:
    // Creates and shows the form modeless; answers it (nullptr for an unknown name).
    static TForm *CarregaForm(QObject *owner, const QString &nome);
    // Shows the form modally and answers its modal result (mrNone for an unknown name).
    static int CarregaFormModal(const QString &nome);
    // Creates the form, hands it the parameter list and shows it.
    static TForm *CarregaFormParamsObj(const QString &nome, QObject *owner, const TListaObj &lista);
    // Creates an instance of a registered class as a form; raises EInvalidCast otherwise.
    static TForm *criaForm(const QString &nome, QObject *owner);
};

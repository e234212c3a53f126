#pragma once
// Opening registered forms by class name, as the component library offers it to
// the host and the plug-ins. Unknown names are ignored.
#include <QString>
#include <functional>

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
    // A screen the signed-in user may not open is not created: the user is told, the
    // refusal is logged, and the answer is nullptr.
    static TForm *criaForm(const QString &nome, QObject *owner);

    // The signed-in user's access check of a screen by class name (set by the shell);
    // without one every screen opens.
    using VerificaAcesso = std::function<bool(const QString &classe)>;
    static void defineVerificacaoAcesso(VerificaAcesso verifica);
    static const QString &mensagemSemPermissao();
};

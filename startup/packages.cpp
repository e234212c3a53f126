/*
 * Opens forms and data modules by class name, so callers need no link to the packages that define
 * them. Names are resolved through TClassesTavexBase or TPackagesUtil, and a name or form that
 * yields null is passed over silently.
 */
#include "packages.h"

#include <QApplication>
#include <QPointer>

#include "classestavexbase.h"
#include "dialogos.h"
#include "encerramento.h"
#include "excecoes.h"
#include "forms.h"
#include "packagesutil.h"
#include "tavex.h"

void TPackages::CarregaForm(const QString &prFormulario)
{
    const TClasseRegistrada *c = TClassesTavexBase::GetClass(prFormulario, true);
    if (!c) return;
    // The check is optional: a class without it may be opened.
    if (c->podeCriarFormPush_NoTavex && !c->podeCriarFormPush_NoTavex()) return;
    TForm *f = TPackagesUtil::criaForm(prFormulario, qApp);
    if (!f) return; // the user may not open it
    if (frTavex) frTavex->FLancamento = f;
    f->Show();
}

void TPackages::CarregaForm(const QString &prFormulario, QObject *prSender)
{
    if (TForm *f = TPackagesUtil::criaForm(prFormulario, prSender)) f->Show();
}

void TPackages::CarregaFormModal(const QString &prFormulario)
{
    // Freed once it closes; a form that frees itself on closing is left alone.
    QPointer<TForm> f = TPackagesUtil::criaForm(prFormulario, qApp);
    if (!f) return;
    f->ShowModal();
    delete f.data();
}

// A standard exception shows its message and ends the process, because the system can't run
// without its data modules. Other exception types pass to the caller.
void TPackages::CarregarDataModulo(const QString &prDataModulo)
{
    try {
        if (const TClasseRegistrada *c = TClassesTavexBase::GetClass(prDataModulo, true)) c->cria(qApp);
    } catch (const std::exception &e) {
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação",
                         "Não foi possivel carregar o modulo de dados do sistema !\r"
                         "Entre em contato com o revendedor do sistema.\rErro: " + mensagemExcecao(e),
                         {"OK"});
        TEncerraTavex::Halt(0);
    }
}

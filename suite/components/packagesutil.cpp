/*
 * Creates registered forms by class name and shows them modeless, modally or after handing them a
 * parameter list. Each way goes through criaForm, which looks the class up, asks the access check
 * and only then builds the object; its null result ends the opening. The check is one function for
 * the whole process, replaced by defineVerificacaoAcesso.
 */
#include "packagesutil.h"

#include <QApplication>
#include <QPointer>

#include "classestavexbase.h"
#include "dialogos.h"
#include "excecoes.h"
#include "extrainfomonitor.h"
#include "forms.h"
#include "logevent.h"
#include "publicas.h"
#include "simples_qtx.h"

namespace {
// Made on first use: the shell registers its check from a static initialiser of its own
// library, which may run before this library's globals are set up.
TPackagesUtil::VerificaAcesso &verificaAcesso()
{
    static TPackagesUtil::VerificaAcesso verifica;
    return verifica;
}
}

void TPackagesUtil::defineVerificacaoAcesso(VerificaAcesso verifica) { verificaAcesso() = std::move(verifica); }

const QString &TPackagesUtil::mensagemSemPermissao()
{
    static const QString m = QStringLiteral("Você não tem permissão para acessar esta tela.");
    return m;
}

TForm *TPackagesUtil::criaForm(const QString &nome, QObject *owner)
{
    const TClasseRegistrada *c = TClassesTavexBase::GetClass(nome, true);
    if (!c) return nullptr;
    // Asked before cria, so the constructor of a refused screen does not run.
    if (const VerificaAcesso &verifica = verificaAcesso(); verifica && !verifica(c->nome)) {
        TLogEvent::registra(c->nome, "Acesso recusado à tela para o usuário de código " +
                                         QString::number(WP_CODIGOUSUARIO));
        Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção", mensagemSemPermissao(), {"OK"});
        return nullptr;
    }
    TExtraInfoMonitor::registra("Tela aberta: " + c->nome);
    QObject *o = c->cria(owner);
    auto *f = qobject_cast<TForm *>(o);
    if (!f) {
        // Nobody else has received this object yet, so it is deleted here before the throw;
        // deleting a null pointer does nothing.
        delete o;
        throw EInvalidCast("Conversão de tipo inválida: " + nome + " não é um formulário.");
    }
    return f;
}

TForm *TPackagesUtil::CarregaForm(QObject *owner, const QString &nome)
{
    TForm *f = criaForm(nome, owner ? owner : qApp);
    if (f) f->Show();
    return f;
}

int TPackagesUtil::CarregaFormModal(const QString &nome)
{
    // The pointer turns null if the form is destroyed while it is shown, so the delete below
    // cannot free it twice.
    QPointer<TForm> f = criaForm(nome, qApp);
    if (!f) return mrNone;
    const int r = f->ShowModal();
    delete f.data();
    return r;
}

TForm *TPackagesUtil::CarregaFormParamsObj(const QString &nome, QObject *owner, const TListaObj &lista)
{
    TForm *f = criaForm(nome, owner ? owner : qApp);
    if (!f) return nullptr;
    // The interface is separate from TForm, hence the dynamic_cast. A form that lacks it is still
    // shown, without the list. Parameters go in before Show, so the screen appears with them
    // already set.
    if (auto *p = dynamic_cast<IFormComSetaListaObj *>(f)) {
        try {
            p->SetListaObj(lista);
        } catch (...) {
            delete f; // refused its parameters: the error goes to the opener, the form goes
            throw;
        }
    }
    f->Show();
    return f;
}

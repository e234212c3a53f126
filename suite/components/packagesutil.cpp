#include "packagesutil.h"

#include <QApplication>

#include "classestavexbase.h"
#include "excecoes.h"
#include "forms.h"
#include "simples_qtx.h"

TForm *TPackagesUtil::criaForm(const QString &nome, QObject *owner)
{
    const TClasseRegistrada *c = TClassesTavexBase::GetClass(nome, true);
    if (!c) return nullptr;
    QObject *o = c->cria(owner);
    auto *f = qobject_cast<TForm *>(o);
    if (!f) {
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
    TForm *f = criaForm(nome, qApp);
    if (!f) return mrNone;
    const int r = f->ShowModal();
    f->deleteLater();
    return r;
}

TForm *TPackagesUtil::CarregaFormParamsObj(const QString &nome, QObject *owner, const TListaObj &lista)
{
    TForm *f = criaForm(nome, owner ? owner : qApp);
    if (!f) return nullptr;
    if (auto *p = dynamic_cast<IFormComSetaListaObj *>(f)) p->SetListaObj(lista);
    f->Show();
    return f;
}

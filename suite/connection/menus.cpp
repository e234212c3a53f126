/*
 * Keeps a tree of menu entries through parent pointers and child lists, separate from QObject
 * ownership. Add and Insert take an entry away from its old parent first, so it stands under one
 * parent at a time.
 */
#include "menus.h"

TMenuItem::TMenuItem(QObject *owner) : QObject(owner) {}

TMenuItem::~TMenuItem()
{
    if (m_pai) m_pai->m_itens.removeOne(this);
    // Children that QObject destroys after this body would otherwise reach back into the list of a
    // dead parent.
    for (TMenuItem *f : std::as_const(m_itens)) f->m_pai = nullptr;
}

void TMenuItem::Add(TMenuItem *filho) { Insert(int(m_itens.size()), filho); }

void TMenuItem::Insert(int indice, TMenuItem *filho)
{
    if (!filho) return;
    if (filho->m_pai) filho->m_pai->Remove(filho);
    filho->m_pai = this;
    // The index is bounded after the removal: moving the first of three entries to index 3 puts it
    // at 2.
    m_itens.insert(qBound(0, indice, int(m_itens.size())), filho);
}

void TMenuItem::Remove(TMenuItem *filho)
{
    if (m_itens.removeOne(filho)) filho->m_pai = nullptr;
}

void TMenuItem::Clear()
{
    const QList<TMenuItem *> itens = m_itens;
    // Emptied and unlinked before the deletes, so that no child's destructor edits this list.
    m_itens.clear();
    for (TMenuItem *f : itens) {
        f->m_pai = nullptr;
        delete f;
    }
}

TMenuItem *TMenuItem::Find(const QString &nome) const
{
    for (TMenuItem *f : m_itens) {
        if (f->Name().compare(nome, Qt::CaseInsensitive) == 0) return f;
        if (TMenuItem *r = f->Find(nome)) return r;
    }
    return nullptr;
}

TMenuItem *TMenuItem::FindCaption(const QString &caption) const
{
    const QString alvo = QString(caption).remove('&');
    for (TMenuItem *f : m_itens)
        if (QString(f->Caption).remove('&').compare(alvo, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

void TMenuItem::Click()
{
    if (!Enabled) return;
    // A radio entry clicked again stays checked. OnClick runs last and sees the final state of the
    // whole group.
    if (AutoCheck) Checked = RadioItem ? true : !Checked;
    if (RadioItem && Checked && m_pai)
        for (TMenuItem *irmao : m_pai->m_itens)
            if (irmao != this && irmao->RadioItem && irmao->GroupIndex == GroupIndex) irmao->Checked = false;
    if (OnClick) OnClick(this);
}

TMainMenu::TMainMenu(QObject *owner) : QObject(owner), m_raiz(new TMenuItem(this)) {}

int TMainMenu::totalEntradas() const
{
    std::function<int(const TMenuItem *)> conta = [&](const TMenuItem *i) {
        int n = 0;
        // A root with two entries, one of them holding three more, gives (1 + 3) + (1 + 0) = 5.
        for (const TMenuItem *f : i->itens()) n += 1 + conta(f);
        return n;
    };
    return conta(m_raiz);
}

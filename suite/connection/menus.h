#pragma once
// The menu components: entries with the properties the suite's menus carry (tag,
// group index, radio and auto-check, short cut, image) and their children. The shell
// renders them into Qt menus; plug-ins fill them from their menu definitions.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class Q_DECL_EXPORT TMenuItem : public QObject {
    Q_OBJECT
public:
    // The owner frees the entry (QObject parent); the place in the tree is separate.
    explicit TMenuItem(QObject *owner = nullptr);
    ~TMenuItem() override;

    QString Name() const { return objectName(); }
    void setName(const QString &n) { setObjectName(n); }
    QString Caption;
    int Tag = 0;
    QKeySequence ShortCut;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    int GroupIndex = 0;
    bool RadioItem = false;
    bool AutoCheck = false;
    int ImageIndex = -1;
    std::function<void(TMenuItem *)> OnClick;

    bool IsLine() const { return Caption == QLatin1String("-"); }
    int Count() const { return int(m_itens.size()); }
    TMenuItem *Items(int i) const { return m_itens.value(i); }
    const QList<TMenuItem *> &itens() const { return m_itens; }
    TMenuItem *Parent() const { return m_pai; }
    void Add(TMenuItem *filho);
    void Insert(int indice, TMenuItem *filho);
    void Remove(TMenuItem *filho);
    void Clear(); // frees every child
    int IndexOf(TMenuItem *filho) const { return int(m_itens.indexOf(filho)); }
    // Child (at any depth) with that component name, letter case ignored.
    TMenuItem *Find(const QString &nome) const;
    // Direct child whose caption, without "&", equals the text (letter case ignored).
    TMenuItem *FindCaption(const QString &caption) const;
    void Click();

private:
    TMenuItem *m_pai = nullptr;
    QList<TMenuItem *> m_itens;
};

class Q_DECL_EXPORT TMainMenu : public QObject {
    Q_OBJECT
public:
    explicit TMainMenu(QObject *owner = nullptr);
    TMenuItem *Items() const { return m_raiz; }
    bool OwnerDraw = false;
    // Number of entries below the root, at every depth.
    int totalEntradas() const;

private:
    TMenuItem *m_raiz;
};

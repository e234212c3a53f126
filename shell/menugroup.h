#pragma once
// The menu builder: copies a plug-in's menu definition into a system's main menu,
// adds the host's report entries, wires every entry to one click handler, and enables
// each entry from the signed-in user's privileges and the fixed rules.
#include <QObject>
#include <QString>
#include <QStringList>

#include "excecoes.h"
#include "excecoesargumento.h"
#include "qtxtypes.h"

class TMainMenu;
class TMenuItem;
class TPackages;

// One entry of the screen repository (the screen search and the fixed rules use it).
class Q_DECL_EXPORT TMenuData : public QObject {
    Q_OBJECT
public:
    QString MenuItem, MenuDir, MenuName;
    int CodSis = 0;
    bool Enabled = true;
    int CHAVEQTX = 0;
};

class Q_DECL_EXPORT TMenuGroup : public QObject {
    Q_OBJECT
public:
    explicit TMenuGroup(QObject *owner = nullptr);
    ~TMenuGroup() override;

    void MontaMenu(TMainMenu *prMenu, TMainMenu *prMenuSistema);
    void Add(TMenuItem *Origem, TMenuItem *Destino, TMainMenu *Menu);
    void MontaMenuRelatorio(TMainMenu *Value);
    void ClearReportMenu(TMenuItem *Value);
    void OnCreateForm(TMenuItem *Sender);
    // Whether the host knows the form class the entry name encodes.
    static bool getClasse(const QString &Value);
    // "Tfr" + the characters from the third up to, and without, the first "_".
    static QString classeDaEntrada(const QString &nome);
    void AbrirAjudaBiConnection();

    // Privileges.
    bool setPrivilegio(TMenuItem *MenuItem);
    void PrivilegioMenu(TMainMenu *prMenu);
    // Reads the signed-in user's privileges again.
    static void ReLoadPrivilegios();
    // The list read before, unless the user or the privilege tables changed since.
    static void PrivilegiosDaSessao();
    static bool HabilitarControle(const QString &Value);
    static bool ValidateEnabledMenu(TMenuItem *MenuItem, bool prEstadoAtual);
    // Re-validates the fixed rules for a menu entry's children or for one TMenuData;
    // any other object raises EInvalidArgument.
    static void TrataMenusEnabled(QObject *prMenu);
    static bool GetLiberacaoEspecifica(const QString &) { return true; }
    // The privilege key of an entry name: from its third character up to and including
    // the first "_", upper-cased.
    static QString chavePrivilegio(const QString &nome);
    // Whether a privilege of the user matches the key of the entry name; the push-screen
    // keys match only for push entries.
    static bool casaPrivilegio(const QString &nome, bool entradaPush);
    // Whether the signed-in user may open the screen of that form class: a screen that
    // menu entries open needs the privilege of one of them; others always open.
    static bool PodeAbrirTela(const QString &classe);

    bool FGrupoMaster = false;

private:
    void SetMenu(const TListaRelatorios &prFiles, TMenuItem *prMenu, TMainMenu *dono);
    static bool ehEntradaPush(TMenuItem *C);
    TPackages *FPackages;
    int m_numeroGerado = 0;
};

// The signed-in user's privilege names, sorted (shared with the screen search).
Q_DECL_EXPORT QStringList &FPrivilegioList();
Q_DECL_EXPORT bool FPrivilegioListCriada();



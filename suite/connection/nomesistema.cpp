#include "nomesistema.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include "aplicacao.h"

namespace {
QString g_nome = "Tavex";
QString g_nomeLongo = "Tavex Sistemas Contábeis";
bool g_novoVisual = true;
bool g_aurel = false;

void trocaPropriedade(QObject *o, const char *prop)
{
    const QVariant v = o->property(prop);
    if (v.typeId() == QMetaType::QString && v.toString().contains("#SISTEMA"))
        o->setProperty(prop, TControleNomeSistema::getTextoSubstituindoSistema(v.toString()));
}
}

void TControleNomeSistema::loadResStr()
{
    QSettings ini(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", QSettings::IniFormat);
    g_nome = ini.value("Edicao/Nome", g_nome).toString();
    g_nomeLongo = ini.value("Edicao/NomeLongo", g_nomeLongo).toString();
    g_novoVisual = ini.value("Edicao/NovoVisual", g_novoVisual).toBool();
    g_aurel = ini.value("Edicao/Aurel", g_aurel).toBool();
}

QString TControleNomeSistema::getTextoSubstituindoSistema(QString texto)
{
    return texto.replace("#SISTEMAAC#", g_nomeLongo).replace("#SISTEMA#", g_nome);
}

void TControleNomeSistema::substituiSistemaEmComponente(QObject *c)
{
    if (!c) return;
    for (const char *p : {"windowTitle", "text", "title", "toolTip", "statusTip", "placeholderText"})
        trocaPropriedade(c, p);
    for (QObject *filho : c->children()) substituiSistemaEmComponente(filho);
    if (auto *w = qobject_cast<QWidget *>(c))
        for (QAction *a : w->actions()) substituiSistemaEmComponente(a);
}

bool TControleNomeSistema::isNovoVisual() { return g_novoVisual; }
bool TControleNomeSistema::isAurel() { return g_aurel; }
QString TControleNomeSistema::nomeSistema() { return g_nome; }
QString TControleNomeSistema::nomeSistemaLongo() { return g_nomeLongo; }

QString Uconstsqtxglobal::cTavexTitle(bool completo)
{
    return completo ? g_nomeLongo : g_nome;
}

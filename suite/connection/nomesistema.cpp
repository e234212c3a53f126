#include "nomesistema.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include <QWidget>

#include "aplicacao.h"
#include "ini.h"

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
    const QString arq = TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini";
    auto sim = [](const QString &v) { return v.compare("true", Qt::CaseInsensitive) == 0 || v == "1"; };
    g_nome = TIniQTX::le(arq, "Edicao", "Nome", g_nome);
    g_nomeLongo = TIniQTX::le(arq, "Edicao", "NomeLongo", g_nomeLongo);
    g_novoVisual = sim(TIniQTX::le(arq, "Edicao", "NovoVisual", g_novoVisual ? "true" : "false"));
    g_aurel = sim(TIniQTX::le(arq, "Edicao", "Aurel", g_aurel ? "true" : "false"));
}

QString TControleNomeSistema::getTextoSubstituindoSistema(QString texto)
{
    if (!texto.contains(QLatin1Char('#'))) return texto; // most texts name no system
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

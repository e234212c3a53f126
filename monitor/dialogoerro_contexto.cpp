// What a report knows of the failure and of the installation and session, collected in
// the shell and carried to the crash reporter as a small JSON document.
#include "dialogoerro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>

#include "aplicacao.h"
#include "catalogo.h"
#include "excecoes.h"
#include "forms.h"
#include "menus.h"
#include "nomesistema.h"
#include "publicas.h"
#include "rastreio.h"
#include "tavex.h"
#include "temposinicio.h"

TModoMap ModoMAP = mmNormal;

namespace {
// The system's name of the subject by the main menu in use.
QString sistemaDoMenu(const QString &menu)
{
    if (menu == QLatin1String("mmPrinc")) return TControleNomeSistema::getTextoSubstituindoSistema(Uconstsqtxglobal::C_TAVEX);
    if (menu == QLatin1String("mmAuditoria")) return QStringLiteral("AUDITOR FOLHA");
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas())
        if (menu == QLatin1String(s.menuPrincipal)) return QString::fromUtf8(s.palavra);
    return {};
}

QJsonArray paraJson(const QStringList &l) { return QJsonArray::fromStringList(l); }
QStringList deJson(const QJsonValue &v)
{
    QStringList r;
    for (const QJsonValue &x : v.toArray()) r << x.toString();
    return r;
}
} // namespace

TFalhaRelatada TFalhaRelatada::de(const std::exception &e)
{
    TFalhaRelatada f;
    f.classe = nomeClasseExcecao(e);
    f.mensagem = mensagemExcecao(e);
    f.pilha = TJCLExceptLogger_QTX::pilhaLocalAtual();
    f.conversao = dynamic_cast<const EConvertError *>(&e) != nullptr;
    f.silenciosa = dynamic_cast<const EExceptionSilenciosaMonitoramentoQTX *>(&e) != nullptr;
    return f;
}

TContextoRelatorio TContextoRelatorio::coleta()
{
    TContextoRelatorio c;
    c.codCliente = CodClienteMAP;
    c.nomeCliente = NomClienteMAP;
    c.versaoSis = VersaoSisMAP;
    c.usuario = UserNameMAP;
    c.codsis = WP_SISTEMA;
    c.pastaExe = TApplicationUtil::CaminhoEXEComBarra();
    c.executavel = TApplicationUtil::ExeName();
    if (frTavex && frTavex->Menu()) c.sistema = sistemaDoMenu(frTavex->Menu()->objectName());
    if (QWidget *principal = TApplicationQTX::MainForm()) {
        if (const QScreen *tela = principal->screen()) c.telaJanela = tela->availableGeometry();
        for (TForm *f : TUtilForms_QTX::ChildrenForms())
            c.janelas << f->objectName() + QStringLiteral(": ") + f->windowTitle();
    }
    c.temposInicio = TTemposInicio::tempos();
    return c;
}

QByteArray TContextoRelatorio::serializa() const
{
    QJsonObject o;
    o[QStringLiteral("codCliente")] = codCliente;
    o[QStringLiteral("nomeCliente")] = nomeCliente;
    o[QStringLiteral("versaoSis")] = versaoSis;
    o[QStringLiteral("usuario")] = usuario;
    o[QStringLiteral("sistema")] = sistema;
    o[QStringLiteral("codsis")] = codsis;
    o[QStringLiteral("pastaExe")] = pastaExe;
    o[QStringLiteral("executavel")] = executavel;
    o[QStringLiteral("janelas")] = paraJson(janelas);
    o[QStringLiteral("temposInicio")] = paraJson(temposInicio);
    if (!telaJanela.isEmpty())
        o[QStringLiteral("telaJanela")] =
            QJsonArray{telaJanela.x(), telaJanela.y(), telaJanela.width(), telaJanela.height()};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TContextoRelatorio TContextoRelatorio::deserializa(const QByteArray &dados)
{
    const QJsonObject o = QJsonDocument::fromJson(dados).object();
    TContextoRelatorio c;
    c.codCliente = o.value(QStringLiteral("codCliente")).toInt();
    c.nomeCliente = o.value(QStringLiteral("nomeCliente")).toString();
    c.versaoSis = o.value(QStringLiteral("versaoSis")).toString();
    c.usuario = o.value(QStringLiteral("usuario")).toString();
    c.sistema = o.value(QStringLiteral("sistema")).toString();
    c.codsis = o.value(QStringLiteral("codsis")).toInt();
    c.pastaExe = o.value(QStringLiteral("pastaExe")).toString();
    c.executavel = o.value(QStringLiteral("executavel")).toString();
    c.janelas = deJson(o.value(QStringLiteral("janelas")));
    c.temposInicio = deJson(o.value(QStringLiteral("temposInicio")));
    const QJsonArray tela = o.value(QStringLiteral("telaJanela")).toArray();
    if (tela.size() == 4) c.telaJanela = QRect(tela[0].toInt(), tela[1].toInt(), tela[2].toInt(), tela[3].toInt());
    return c;
}

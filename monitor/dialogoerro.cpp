#include "dialogoerro.h"

#include "excecoes.h"

TFalhaRelatada TFalhaRelatada::de(const std::exception &e)
{
    TFalhaRelatada f;
    f.classe = nomeClasseExcecao(e);
    f.mensagem = mensagemExcecao(e);
    return f;
}

TContextoRelatorio TContextoRelatorio::coleta() { return {}; }
QByteArray TContextoRelatorio::serializa() const { return {}; }
TContextoRelatorio TContextoRelatorio::deserializa(const QByteArray &) { return {}; }

bool TDialogoErro::mostra(const TFalhaRelatada &, const TContextoRelatorio &) { return false; }

void pShowMessageDlgAccessViolation(const std::exception &) {}

bool pEnviaEmailErrosQTX(const QString &, const QString &, const TContextoRelatorio &) { return false; }

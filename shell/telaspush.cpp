#include "telaspush.h"

#include <QDir>
#include <QHash>
#include <QProcess>

int TUtilTelasPushQTX::telaDoForm(const QString &form)
{
    static const QHash<QString, int> telas{{"TFRAGENDAMENTO", 0},      {"TFRSTATUS", 1},     {"TFRCADGRUPOEMPRESAS", 2},
                                           {"TFRCONFIGEMP", 3},        {"TFRCONTADOR", 4},   {"TFRCONFIGSISTEMAS", 6},
                                           {"TFRCONFIGPROXY", 7},      {"TFRCONFIGUSERWINDOWS", 8}};
    return telas.value(form.toUpper(), -1);
}

bool TUtilTelasPushQTX::AbreTelaPushQTX(const QString &pasta, int tela, int modo)
{
    if (pasta.isEmpty() || tela < 0) return false;
    return QProcess::startDetached(QDir(pasta).filePath("PushQTX"),
                                   {"--tela", QString::number(tela), "--modo", QString::number(modo)}, pasta);
}

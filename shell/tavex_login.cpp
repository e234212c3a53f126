// Signing the user in and the session header (caption and status bar).
#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QMenuBar>
#include <QToolButton>
#include <QLabel>
#include <QStatusBar>

#include <QFileInfo>

#include "aplicacao.h"
#include <QTimer>

#include "automacao.h"
#include "configuracaoservidor.h"
#include "encerramento.h"
#include "formatos.h"
#include "externalutils.h"
#include "inittavex.h"
#include "nomesistema.h"
#include "packagesutil.h"
#include "publicas.h"
#include "tavex.h"

void TfrTavex::StatusText(const QString &valor, TStatusTypeText tipo)
{
    if (m_paineis.size() != 3) {
        for (QLabel *l : std::as_const(m_paineis)) delete l;
        m_paineis.clear();
        const char *nomes[] = {"pnUsuario", "pnTerminal", "pnHint"};
        for (int i = 0; i < 3; ++i) {
            auto *l = new QLabel(this);
            l->setObjectName(nomes[i]);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            l->setMinimumWidth(i == 2 ? width() : 50);
            if (i == 2) statusBar()->addWidget(l, 1);
            else statusBar()->addWidget(l);
            m_paineis.append(l);
        }
    }
    QLabel *p = m_paineis[tipo];
    p->setText(valor);
    // Panels grow to fit their text and never shrink.
    const int largura = QFontMetrics(p->font()).horizontalAdvance(valor) + 16;
    if (p->minimumWidth() < largura) p->setMinimumWidth(largura);
}

void TfrTavex::LoadSenhaUsuario()
{
    FInitTavex->AtribuiVariaveisGlobais();
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#"));
    setEnabled(false);
    int resultado = mrNone;
    try {
        resultado = TPackagesUtil::CarregaFormModal("TfrSenhaUsuario");
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    if (resultado != mrOk) TEncerraTavex::TerminateProcess(0);
    FInitTavex->setNomeExe(QFileInfo(TApplicationUtil::ExeName()).fileName());
    FInitTavex->AtribuiVariaveisGlobais();
    WP_SISTEMAPADRAO_USUARIO = WP_SISTEMA;
    FVersaoBanco = ExternalUtils::GetVersaoBanco();
    StatusText("Usuário: " + ExternalUtils::GetNomeUsuario(), stt_Usuario);
    StatusText("Terminal: " + TConfiguracaoServidor::enderecoServidor(), stt_NomePC);
    setDataSistema();
    CarregaSistema(TTypeSistema(ExternalUtils::GetSistema()));
    registraMedicao();
    // Unattended runs: a picture of the signed-in window, then the user's way out.
    auto &aut = TAutomacaoDialogos::instancia();
    for (const QString &acao : aut.acoesAposEntrada())
        if (auto *a = menuBar()->findChild<QAction *>(acao)) a->trigger();
    if (aut.atrasoEncerramento() >= 0) {
        QTimer::singleShot(aut.atrasoEncerramento() / 2, this, [this, &aut] { aut.captura(this, "principal"); });
        QTimer::singleShot(aut.atrasoEncerramento(), this, [this] { close(); });
    }
}

// For the start-up benchmark (TAVEX_MEDICAO names the file): the moment the user is
// in, and the process's peak memory so far.
void TfrTavex::registraMedicao()
{
    const QString arquivo = qEnvironmentVariable("TAVEX_MEDICAO");
    if (arquivo.isEmpty()) return;
    QString pico = "0";
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) pico = QString::fromLatin1(l.mid(6)).remove("kB").trimmed();
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("entrada_ns=%1\npico_kb=%2\n")
                    .arg(QDateTime::currentMSecsSinceEpoch() * 1000000).arg(pico).toUtf8());
}

void TfrTavex::setDataSistema()
{
    const QString referencia = ExternalUtils::GetReferencia().trimmed();
    QDate data = QDate::fromString(referencia, "dd/MM/yyyy");
    if (referencia.isEmpty() || !data.isValid()) data = QDate::currentDate();
    const QString texto = (DateToStr(data) + " " + FormatDateTimeQTX("mmmm", QDateTime(data, QTime(0, 0)))).toUpper();
    if (auto *b = findChild<QToolButton *>("barra_calendario")) b->setText(texto);
}

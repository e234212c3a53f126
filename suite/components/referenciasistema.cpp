#include "referenciasistema.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "publicas.h"

TAVEX_REGISTRA_CLASSE(TfrReferenciaSistema)

namespace {
constexpr int kAnoMinimo = 1990;
constexpr int kAnoMaximo = 2100;
}

TfrReferenciaSistema::TfrReferenciaSistema(QObject *owner) : TForm(owner)
{
    setObjectName("frReferenciaSistema");
    setWindowTitle("Alterar competência");
    auto *lay = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    m_mes = new QComboBox(this);
    m_mes->setObjectName("cbMes");
    for (const char *m : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                          "Outubro", "Novembro", "Dezembro"})
        m_mes->addItem(QString::fromUtf8(m));
    m_ano = new QSpinBox(this);
    m_ano->setObjectName("edAno");
    m_ano->setRange(kAnoMinimo, kAnoMaximo);
    const QDate hoje = QDate::currentDate();
    const int atual = WP_REFERENCIA > 0 ? WP_REFERENCIA : hoje.year() * 100 + hoje.month();
    m_mes->setCurrentIndex(qBound(1, atual % 100, 12) - 1);
    m_ano->setValue(qBound(kAnoMinimo, atual / 100, kAnoMaximo));
    campos->addRow("&Mês:", m_mes);
    campos->addRow("&Ano:", m_ano);
    lay->addLayout(campos);
    m_mensagem = criaLinhaErro();
    lay->addWidget(m_mensagem);
    criaBotoesOkCancelar(lay, "&OK", [this] {
        if (confirma()) encerra(mrOk);
    });
    setFocusProxy(m_mes);
}

bool TfrReferenciaSistema::confirma()
{
    const int mes = m_mes->currentIndex() + 1;
    const int ano = m_ano->value();
    if (mes < 1 || mes > 12 || ano < kAnoMinimo || ano > kAnoMaximo) {
        m_mensagem->setText(QStringLiteral("Competência inválida: informe um mês e um ano entre %1 e %2.")
                                .arg(kAnoMinimo)
                                .arg(kAnoMaximo));
        return false;
    }
    WP_REFERENCIA = ano * 100 + mes;
    // The main window shows the new period: its hidden refresh button is there for this. A
    // hidden tool button is disabled and ignores click(), so its signal is raised directly.
    QWidget *principal = TApplicationQTX::MainForm();
    if (auto *atualiza = principal ? principal->findChild<QAbstractButton *>("barra_calendariorefresh1") : nullptr)
        emit atualiza->clicked(false);
    return true;
}

void TfrReferenciaSistema::encerra(int resultado)
{
    TUtilForms_QTX::encerra(this, resultado);
}

void TfrReferenciaSistema::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        encerra(mrCancel);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (confirma()) encerra(mrOk);
        return;
    }
    TForm::keyPressEvent(e);
}

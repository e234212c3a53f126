/*
 * Builds a small always-on-top window that gathers idle periods, shows one span covering them and
 * writes a single typed answer to each period's row. adicionaPeriodo widens the span and keeps the
 * row codes; confirma writes those rows in one transaction and sets the flag that closeEvent
 * checks before it lets the window close.
 */
#include "justificativatemporizador.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "excecoes.h"
#include "sqlmgr.h"
#include "transacao.h"

TfrJustificativaTemporizador::TfrJustificativaTemporizador(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frJustificativaTemporizador");
    setWindowTitle("Atividade executada");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    m_periodo = new QLabel(this);
    m_periodo->setObjectName("lbPeriodo");
    m_periodo->setWordWrap(true);
    layout->addWidget(m_periodo);
    m_texto = new QLineEdit(this);
    m_texto->setObjectName("edJustificativa");
    m_texto->setMaxLength(1000);
    m_texto->setPlaceholderText("O que foi feito neste período");
    layout->addWidget(m_texto);
    layout->addWidget(m_erro = criaLinhaErro());
    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("btOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { confirma(); });
    connect(m_texto, &QLineEdit::returnPressed, this, [this] { confirma(); });
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Height 0 is raised to the minimum the layout needs, so only the width is really chosen here.
    resize(460, 0);
}

// The text runs from the earliest start to the latest end, gaps included: 10:00-10:20 and then
// 11:00-11:30 read as 10:00 to 11:30, 90 minutes. Leftover seconds are dropped by the division.
void TfrJustificativaTemporizador::adicionaPeriodo(qint64 codigo, const QDateTime &inicio, const QDateTime &fim)
{
    m_periodos << codigo;
    if (!m_inicio.isValid() || inicio < m_inicio) m_inicio = inicio;
    if (!m_fim.isValid() || fim > m_fim) m_fim = fim;
    const qint64 minutos = m_inicio.secsTo(m_fim) / 60;
    m_periodo->setText(QStringLiteral("Você ficou sem atividade no sistema de %1 até %2 (%3 minutos).\n"
                                      "Informe o que foi feito neste período:")
                           .arg(m_inicio.toString("dd/MM/yyyy hh:mm"), m_fim.toString("dd/MM/yyyy hh:mm"))
                           .arg(minutos));
}

bool TfrJustificativaTemporizador::confirma()
{
    // Spaces alone count as no answer.
    const QString texto = m_texto->text().trimmed();
    if (texto.isEmpty()) {
        m_erro->setText("Informe o que foi feito neste período.");
        m_texto->setFocus();
        return false;
    }
    try {
        TTransacao t; // every period justified, or none
        TSQLMGRDoPool q;
        for (qint64 codigo : std::as_const(m_periodos)) {
            q->setSQL("UPDATE TTEMPORIZADOR_OCIOSO SET BDJUSTIFICATIVA = :texto, "
                      "BDDATAJUSTIFICATIVA = CURRENT_TIMESTAMP WHERE BDCODIGO = :codigo");
            q->bind("texto", texto);
            q->bind("codigo", codigo);
            q->ExecSQL();
        }
        t.commit();
    } catch (const Exception &e) {
        // The window stays open with the typed text, so the user can try again.
        m_erro->setText("Não foi possível gravar a justificativa: " + e.Message());
        return false;
    }
    // Must be set before close(), because closeEvent refuses to close while it is false.
    m_justificada = true;
    close();
    // The button or line edit whose signal led here is a child of this window, so deletion waits
    // until that signal has been handled.
    deleteLater();
    return true;
}

void TfrJustificativaTemporizador::closeEvent(QCloseEvent *e)
{
    if (!m_justificada) {
        e->ignore();
        m_erro->setText("Informe o que foi feito neste período.");
        return;
    }
    TForm::closeEvent(e);
}

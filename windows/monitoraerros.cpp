/*
 * Builds a fixed-size form that stays on top, asks the user about an unexpected failure and
 * records how it was left. The constructor stacks the texts, the three radio groups and the send
 * button, then disables the owner widget, which closeEvent enables again. Esc, the title bar and
 * the send button all go through closeEvent, so wFechou is set in each case and wClicouEmEnviar
 * tells sending from plain closing. Nothing is transmitted here: the two flags, mmObs and the
 * groups hold the outcome.
 */
#include "monitoraerros.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPlainTextEdit *memo(QWidget *pai, const char *nome, int altura, bool somenteLeitura, const QStringList &linhas)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QLatin1String(nome));
    m->setFixedHeight(altura);
    m->setReadOnly(somenteLeitura);
    m->setFocusPolicy(somenteLeitura ? Qt::NoFocus : Qt::ClickFocus); // no tab stop
    m->setFrameShape(QFrame::NoFrame);                                  // no inner bevel
    if (somenteLeitura) {
        // The palette is changed on a copy and set back. Taking the parent's button colour makes
        // the text look like part of the form, not like an input field.
        QPalette p = m->palette();
        p.setColor(QPalette::Base, pai->palette().color(QPalette::Button));
        m->setPalette(p);
    }
    m->setPlainText(linhas.join(QLatin1Char('\n')));
    return m;
}

QGroupBox *grupo(QWidget *pai, const char *nome, int altura, const QString &titulo, const QStringList &itens)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    g->setFixedHeight(altura);
    g->setAlignment(Qt::AlignLeft);
    auto *l = new QVBoxLayout(g);
    l->setContentsMargins(8, 2, 8, 2);
    l->setSpacing(0);
    for (int i = 0; i < itens.size(); ++i) {
        // Radio buttons with the same parent exclude each other by default, so no QButtonGroup is
        // needed. None is checked at the start, which keeps an unanswered question distinguishable
        // from an answered one.
        auto *r = new QRadioButton(itens[i], g);
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
        l->addWidget(r);
    }
    l->addStretch();
    return g;
}
} // namespace

TfrMonitoraErros::TfrMonitoraErros(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName(QStringLiteral("frMonitoraErros"));
    setWindowTitle(QStringLiteral("Monitoramento QTX"));
    // Replaces the whole set of window flags; as the minimize and maximize hints are not listed,
    // the title bar offers only the system menu and the close button.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    setFont(fonte);
    setFixedSize(550, 686);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    mmDetalhes = memo(this, "mmDetalhes", 232, true,
                      {QStringLiteral("Prezado cliente,"),
                       QStringLiteral("O preenchimento deste formulário NÃO é obrigatório, para continuar o seu trabalho "
                                      "simplesmente tecle ESC."),
                       QStringLiteral("NÃO existe a necessidade de ligar para o suporte, apenas confirme o envio no final "
                                      "do formulário."),
                       QString(), QStringLiteral("O sistema detectou uma situação inesperada em seu ambiente de trabalho."),
                       QStringLiteral("Caso deseje, por favor descreva as suas últimas ações no sistema para facilitar a "
                                      "análise."),
                       QStringLiteral("Caso o sistema for encerrado, entre novamente no sistema e continue o seu trabalho, "
                                      "se persistir o problema "),
                       QStringLiteral("entre em contato com o atendimento/suporte da QTX."), QString(),
                       QStringLiteral("Detalhes:")});
    layout->addWidget(mmDetalhes);
    // Shared by the two yes or no questions. escolha returns these texts unchanged, so a
    // comparison with the first one has to include its trailing space.
    const QStringList simNao{QStringLiteral("Sim "), QStringLiteral("Não"), QStringLiteral("Não sei")};
    rgQdo = grupo(this, "rgQdo", 98, QStringLiteral("Esta situação acontece neste processo/relatório em qual periodicidade?"),
                  {QStringLiteral("Sempre que uso esta rotina"), QStringLiteral("1 vez por dia"),
                   QStringLiteral("1 vez por semana"), QStringLiteral("1 vez por ano"),
                   QStringLiteral("Várias vezes por dia"), QStringLiteral("Não sei")});
    rgSituacao = grupo(this, "rgSituacao", 65, QStringLiteral("Esta situação acontece em todos os terminais?"), simNao);
    rgEmpresas = grupo(this, "rgEmpresas", 65, QStringLiteral("Esta situação acontece em todas as empresas?"), simNao);
    layout->addWidget(rgQdo);
    layout->addWidget(rgSituacao);
    layout->addWidget(rgEmpresas);
    auto *label1 = new QLabel(
        QStringLiteral("Digite abaixo qualquer informação que julgue necessária para a resolução do problema:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label1);
    mmObs = memo(this, "mmObs", 37, false, {});
    // Without this, Tab would insert a tab character into the remarks instead of moving on to the
    // next control.
    mmObs->setTabChangesFocus(true);
    layout->addWidget(mmObs);
    Memo2 = memo(this, "Memo2", 132, true,
                 {QStringLiteral("Observações:"),
                  QStringLiteral("A QTX agradece as informações, pois desta forma você está colaborando para resolver as "
                                 "situações com mais "),
                  QStringLiteral("agilidade e qualidade na informação."), QString(),
                  QStringLiteral("Lembre-se sempre que a QTX é a expansão tecnológica de sua empresa, portanto somos "
                                 "parceiros e seu "),
                  QStringLiteral("retorno "), QStringLiteral("é fundamental para o sucesso de nossa parceria."), QString(),
                  QStringLiteral("Atenciosamente,"), QStringLiteral("Departamento de sistemas QTX.")});
    layout->addWidget(Memo2);
    layout->addStretch();

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnBotoes"));
    painel->setFixedHeight(41);
    auto *lp = new QHBoxLayout(painel);
    btEnviar = new QPushButton(QStringLiteral("Enviar relatório de monitoramento para a QTX"), painel);
    btEnviar->setObjectName(QStringLiteral("btEnviar"));
    btEnviar->setFixedSize(289, 25);
    lp->addStretch();
    lp->addWidget(btEnviar);
    lp->addStretch();
    layout->addWidget(painel);
    connect(btEnviar, &QPushButton::clicked, this, &TfrMonitoraErros::btEnviarClick);

    // Blocks the owner by hand, since the form is not opened as modal here. The cast gives null
    // for a missing owner or one that is not a widget, and closeEvent repeats the same test to
    // undo exactly this step.
    if (auto *dono = qobject_cast<QWidget *>(owner)) dono->setEnabled(false);
}

QString TfrMonitoraErros::escolha(const QGroupBox *grupo)
{
    // At most one button of a group is checked, so the first hit is the answer.
    for (const QAbstractButton *b : grupo->findChildren<QAbstractButton *>())
        if (b->isChecked()) return b->text();
    return {};
}

void TfrMonitoraErros::closeEvent(QCloseEvent *e)
{
    wFechou = true;
    // The owner is enabled before the form goes away, because a disabled window cannot take the
    // activation back.
    if (auto *dono = qobject_cast<QWidget *>(owner())) dono->setEnabled(true);
    TForm::closeEvent(e);
}

void TfrMonitoraErros::keyPressEvent(QKeyEvent *e)
{
    // Closes through closeEvent like the other ways out, leaving wClicouEmEnviar false; the key is
    // not passed on to TForm.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TForm::keyPressEvent(e);
}

void TfrMonitoraErros::btEnviarClick()
{
    // Disabled first, so a second click cannot send again. repaint draws the greyed button at
    // once, whereas update would wait for the event loop, which does not run until this method
    // returns.
    btEnviar->setEnabled(false);
    repaint();
    // Set before close(), so that code running during the close already sees that the user chose
    // to send.
    wClicouEmEnviar = true;
    close();
}

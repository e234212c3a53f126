#include "notificacaopadrao.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

TfrNotificacaoPadrao::TfrNotificacaoPadrao(QWidget *AOwner) : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle("Notificação padrão");
    resize(310, 101);
    Image1 = new QLabel(this);
    Image2 = new QLabel(this);
    FundoImage = new QLabel(this);
    Panel1 = new QWidget(this);
    Panel2 = new QWidget(this);
    Panel3 = new QWidget(this);
    Panel4 = new QWidget(this);
    btFechar = new QToolButton(this);
    btMais = new QToolButton(this);
    lbTituloBarra = new QLabel(this);
    lbTitulo = new QLabel(this);
    lbCorpo = new QLabel("Houve uma nova interação", this);
    WVWindowParent1 = new QWidget(this);
    pnTituloVideo = new QWidget(this);
    lbTituloVideo = new QLabel(pnTituloVideo);
    btAcao = new QLabel("Mostrar todos", pnTituloVideo);
    ttimerFechaNotificacao = new QTimer(this);
}

TfrNotificacaoPadrao::~TfrNotificacaoPadrao() = default;

void TfrNotificacaoPadrao::CreateBrowser() {}

void TfrNotificacaoPadrao::ConfiguraPanelInfomacoesAdicional(const QString &prtitulo_desc, const QString &)
{
    lbTituloVideo->setText(prtitulo_desc);
    pnTituloVideo->setVisible(!prtitulo_desc.isEmpty());
}

void TfrNotificacaoPadrao::LoadVideoVimeoSemControles(const QString &) {}

QColor TfrNotificacaoPadrao::ClarearCor(const QColor &cor, int) { return cor; }

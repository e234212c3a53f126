/*
 * Builds the toast window in code and turns its clicks, drags and timer into messages or handler
 * calls. What the toast wants done leaves through envia to SendMessage, since nothing here closes
 * or frees the window. Click handlers and the silence question go through executaAcao, which hands
 * them to Executa or queues them on the toast. The body is lbCorpo, or a browser in
 * WVWindowParent1 that is created on the first show if the host is not hidden by then. Producers
 * therefore set texts, colours and browser fields before showing the toast.
 */
#include "notificacaopadrao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "recursos_qtx.h"
#include "util_qtx.h"

namespace {
// Sized in pixels, so the text keeps step with the bars' fixed pixel heights whatever the screen's
// font resolution.
QFont fonte(int pixels, bool negrito, const QString &familia = QStringLiteral("Segoe UI"))
{
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QWidget *painel(QWidget *pai, const char *nome)
{
    auto *p = new QWidget(pai);
    p->setObjectName(nome);
    return p;
}

QToolButton *botaoTitulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setAutoRaise(true);
    b->setFixedSize(23, 23);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(fonte(13, false));
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(p);
    return b;
}

// Windows' MulDiv: a * b / c rounded half away from zero.
int mulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // The product is taken in 64 bits, as two large ints would overflow an int before the
    // division.
    const long long p = static_cast<long long>(a) * b;
    const long long q = std::llabs(static_cast<long long>(c));
    // Half the divisor is added to the magnitudes and the sign is put back afterwards, so halves
    // round away from zero. For -5 * 1 / 2: (5 + 1) / 2 = 3, giving -3.
    const long long r = (std::llabs(p) + q / 2) / q;
    return static_cast<int>((p < 0) != (c < 0) ? -r : r);
}
}

TfrNotificacaoPadrao::TfrNotificacaoPadrao(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("frNotificacaoPadrao");
    setWindowTitle("Notificação padrão");
    // Together with WindowDoesNotAcceptFocus, this lets the toast appear without taking the
    // keyboard from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(fonte(11, false, QStringLiteral("Verdana")));
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    // The texts lie on the toast's own light picture: dark whatever the suite's theme.
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        fundo.setColor(r, Qt::black);
    setPalette(fundo);
    setAutoFillBackground(true);

    FundoImage = new QLabel(this);
    FundoImage->setObjectName("FundoImage");
    FundoImage->setScaledContents(true);
    // Without the resource object or the picture, the label stays empty and the button colour set
    // above is the background.
    const QImage imagemFundo = FTavexResource() ? FTavexResource()->png("fundoNotificacao") : QImage();
    if (!imagemFundo.isNull()) FundoImage->setPixmap(QPixmap::fromImage(imagemFundo));

    // The form's layout never holds the form's height: the manager grows and folds it freely.
    auto *raiz = new QVBoxLayout(this);
    raiz->setSizeConstraint(QLayout::SetNoConstraint);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(0);
    // The stretch gives this row all the height that the caption strip below does not use.
    raiz->addLayout(linha, 1);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(72, 71);
    Image1->setScaledContents(true);
    Image1->hide();
    auto *margemIcone = new QVBoxLayout;
    margemIcone->setContentsMargins(14, 14, 4, 14);
    margemIcone->addWidget(Image1);
    margemIcone->addStretch();
    linha->addLayout(margemIcone);

    Panel3 = painel(this, "Panel3");
    linha->addWidget(Panel3, 1);
    auto *l3 = new QVBoxLayout(Panel3);
    l3->setContentsMargins(4, 0, 4, 4);
    l3->setSpacing(0);

    Panel2 = painel(Panel3, "Panel2");
    Panel2->setFixedHeight(23);
    l3->addWidget(Panel2);
    auto *l2 = new QHBoxLayout(Panel2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->setSpacing(0);
    Image2 = new QLabel(Panel2);
    Image2->setObjectName("Image2");
    Image2->setFixedSize(35, 23);
    Image2->setAlignment(Qt::AlignCenter);
    lbTituloBarra = new QLabel(Panel2);
    lbTituloBarra->setObjectName("lbTituloBarra");
    lbTituloBarra->setFont(fonte(14, true));
    lbTituloBarra->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btMais = botaoTitulo(Panel2, "btMais", "...");
    btFechar = botaoTitulo(Panel2, "btFechar", "X");
    l2->addWidget(Image2);
    l2->addWidget(lbTituloBarra, 1);
    l2->addWidget(btMais);
    l2->addWidget(btFechar);

    Panel1 = painel(Panel3, "Panel1");
    l3->addWidget(Panel1, 1);
    auto *l1 = new QVBoxLayout(Panel1);
    l1->setContentsMargins(5, 0, 0, 0);
    l1->setSpacing(0);
    Panel4 = painel(Panel1, "Panel4");
    Panel4->setFixedHeight(23);
    auto *l4 = new QHBoxLayout(Panel4);
    l4->setContentsMargins(0, 0, 0, 0);
    lbTitulo = new QLabel(Panel4);
    lbTitulo->setObjectName("lbTitulo");
    lbTitulo->setFont(fonte(14, true));
    lbTitulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l4->addWidget(lbTitulo);
    l1->addWidget(Panel4);
    lbCorpo = new QLabel("Houve uma nova interação", Panel1);
    lbCorpo->setObjectName("lbCorpo");
    lbCorpo->setFont(fonte(14, false));
    lbCorpo->setWordWrap(true);
    lbCorpo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbCorpo->setContentsMargins(0, 6, 0, 0);
    l1->addWidget(lbCorpo, 1);
    WVWindowParent1 = painel(Panel1, "WVWindowParent1");
    WVWindowParent1->setLayout(new QVBoxLayout);
    WVWindowParent1->layout()->setContentsMargins(0, 0, 0, 0);
    // The label above and this host have the same stretch and would share the height if both were
    // visible. Whoever shows the host should hide lbCorpo; MostraCorpoSemNavegador does the
    // reverse.
    WVWindowParent1->hide();
    l1->addWidget(WVWindowParent1, 1);

    pnTituloVideo = painel(this, "pnTituloVideo");
    pnTituloVideo->setFixedHeight(35);
    // The strip paints its own background, otherwise the toast's picture would show through it.
    pnTituloVideo->setAutoFillBackground(true);
    QPalette faixa = pnTituloVideo->palette();
    faixa.setColor(QPalette::Window, QColor(240, 240, 239));
    pnTituloVideo->setPalette(faixa);
    pnTituloVideo->hide();
    raiz->addWidget(pnTituloVideo);
    auto *lv = new QHBoxLayout(pnTituloVideo);
    lv->setContentsMargins(50, 0, 2, 0);
    lbTituloVideo = new QLabel(pnTituloVideo);
    lbTituloVideo->setObjectName("lbTituloVideo");
    lbTituloVideo->setAlignment(Qt::AlignCenter);
    lbTituloVideo->setWordWrap(true);
    lv->addWidget(lbTituloVideo, 1);
    btAcao = new QLabel("Mostrar todos", pnTituloVideo);
    btAcao->setObjectName("btAcao");
    btAcao->setFixedSize(99, 20);
    btAcao->setAlignment(Qt::AlignCenter);
    btAcao->setCursor(Qt::PointingHandCursor);
    // Needed for defineCorAcao to have an effect: a label paints its palette's window colour only
    // when it fills its background.
    btAcao->setAutoFillBackground(true);
    btAcao->hide();
    lv->addWidget(btAcao);

    ttimerFechaNotificacao = new QTimer(this);
    ttimerFechaNotificacao->setObjectName("ttimerFechaNotificacao");
    // The timer is only prepared here; creating the toast does not start it.
    ttimerFechaNotificacao->setInterval(6000);
    connect(ttimerFechaNotificacao, &QTimer::timeout, this, [this] {
        // The timer repeats by default, so it is stopped first; otherwise nmFechar would be sent
        // again every 6 seconds while the toast exists.
        ttimerFechaNotificacao->stop();
        envia(nmFechar, QVariant::fromValue(static_cast<QObject *>(this)));
    });

    connect(btFechar, &QToolButton::clicked, this, &TfrNotificacaoPadrao::btXClick);
    connect(btMais, &QToolButton::clicked, this, &TfrNotificacaoPadrao::btMaisClick);
    // Labels have no clicked signal, so the drag and the two label clicks are read from their raw
    // events in eventFilter.
    lbTituloBarra->installEventFilter(this);
    btAcao->installEventFilter(this);
    lbCorpo->installEventFilter(this);

    // Headings, bodies and captions come from the web or the database: shown as they are.
    for (QLabel *texto : {lbTituloBarra, lbTitulo, lbCorpo, lbTituloVideo, btAcao}) texto->setTextFormat(Qt::PlainText);

    resize(310, 101);
    // The picture belongs to no layout, so it is sized by hand here and in resizeEvent. A hidden
    // window gets its resize event only when shown, hence the explicit call. It is then lowered so
    // that it does not cover the other children.
    FundoImage->setGeometry(rect());
    FundoImage->lower();
}

TfrNotificacaoPadrao::~TfrNotificacaoPadrao() = default;

void TfrNotificacaoPadrao::envia(TNotificacoesMessages mensagem, const QVariant &dados)
{
    // Without a SendMessage the message is dropped, and the close button and the timer leave the
    // toast as it is.
    if (SendMessage) SendMessage(mensagem, dados);
}

void TfrNotificacaoPadrao::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FundoImage->setGeometry(rect());
}

void TfrNotificacaoPadrao::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A toast can be hidden and shown again; the browser and the remembered colour belong to the
    // first show only.
    if (FMostradoUmaVez) return;
    FMostradoUmaVez = true;
    // isVisibleTo tells whether the host itself was left hidden, apart from the state of the
    // toast. A host shown after this point gets no browser unless CreateBrowser is called.
    if (WVWindowParent1->isVisibleTo(this)) CreateBrowser();
    // This is the colour restored when the mouse leaves the button, so a producer must set the
    // button's own colour before the first show.
    FCorOriginalPanel = btAcao->palette().color(QPalette::Window);
}

void TfrNotificacaoPadrao::defineCorAcao(const QColor &cor)
{
    QPalette p = btAcao->palette();
    p.setColor(QPalette::Window, cor);
    btAcao->setPalette(p);
}

bool TfrNotificacaoPadrao::eventFilter(QObject *obj, QEvent *e)
{
    // Only mouse events are read as such.
    const QEvent::Type tipo = e->type();
    const bool rato = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove ||
                      tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseButtonDblClick;
    // Null for other events, such as Enter and Leave, so each branch below checks the event type
    // before it reads m.
    const auto *m = rato ? static_cast<QMouseEvent *>(e) : nullptr;
    if (obj == lbTituloBarra) {
        if (e->type() == QEvent::MouseButtonPress && FPodeMoverNotificacao) {
            FMouseDown = m->button() == Qt::LeftButton;
            FMousePos = m->position().toPoint();
        } else if (e->type() == QEvent::MouseMove && FPodeMoverNotificacao && FMouseDown) {
            // Positions are relative to the label, which moves along with the toast, so FMousePos
            // stays fixed during the drag. Grabbed at (10, 5) with the mouse now at (14, 5), the
            // toast moves 4 pixels right and the grabbed point is under the mouse again.
            const QPoint d = m->position().toPoint() - FMousePos;
            move(x() + d.x(), y() + d.y());
            FMovidoManualmente = true;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // Cleared without looking at FPodeMoverNotificacao, so a drag does not stay pending if
            // moving is disallowed halfway.
            FMouseDown = false;
        }
    } else if (obj == btAcao) {
        if (e->type() == QEvent::Enter) defineCorAcao(ClarearCor(FCorOriginalPanel, 30));
        else if (e->type() == QEvent::Leave) defineCorAcao(FCorOriginalPanel);
        else if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton &&
                 btAcao->rect().contains(m->position().toPoint()))
            btAcaoClick();
    } else if (obj == lbCorpo && e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton &&
               OnClickCorpo) {
        // The handler is copied, so replacing OnClickCorpo before the action runs does not affect
        // this click.
        executaAcao([acao = OnClickCorpo, corpo = lbCorpo] { acao(corpo); });
    }
    // The events are only watched: the labels still receive them.
    return QWidget::eventFilter(obj, e);
}

void TfrNotificacaoPadrao::btXClick() { envia(nmFechar, QVariant::fromValue(static_cast<QObject *>(this))); }

void TfrNotificacaoPadrao::executaAcao(std::function<void()> acao)
{
    if (Executa) Executa(this, std::move(acao));
    else QTimer::singleShot(0, this, std::move(acao));
}

void TfrNotificacaoPadrao::btMaisClick()
{
    // The action may outlive the toast, so it holds a guarded pointer and copies of what it needs
    // instead of using this.
    QPointer<TfrNotificacaoPadrao> eu(this);
    const TProcedureMessage envio = SendMessage; // the toast may be gone when the question ends
    const QString tipo = FTipo;
    executaAcao([eu, envio, tipo] {
        if (!envio) return;
        envio(nmAbrirPopup, 0);
        // However the question ends, even by an exception, the stack moves again.
        struct Fecha {
            const TProcedureMessage &envio;
            ~Fecha() { envio(nmFecharPopup, 0); }
        } fecha{envio};
        if (DlgConfSimNao("Deseja silenciar todas as notificações para \"~" + tipo + "\" pelos próximos 3 meses?")) {
            // The kind was copied at the click, so it can be silenced even if the toast is already
            // gone; only the close needs a live toast. Both messages go out before nmFecharPopup,
            // which fecha sends on leaving the block.
            envio(nmNaoMostrarTipo, tipo);
            if (eu) envio(nmFechar, QVariant::fromValue(static_cast<QObject *>(eu.data())));
        }
    });
}

void TfrNotificacaoPadrao::btAcaoClick()
{
    if (!OnClickBotaoAcao) return;
    // The colour at the moment of the click, which may be the lightened hover colour, is put back
    // once the handler returns.
    const QColor mantida = btAcao->palette().color(QPalette::Window);
    defineCorAcao(QColor(75, 141, 181));
    // Painted at once, because a handler that keeps the thread busy would delay an ordinary update
    // until it ended.
    btAcao->repaint();
    QPointer<TfrNotificacaoPadrao> eu(this);
    executaAcao([eu, mantida, acao = OnClickBotaoAcao, botao = btAcao] { // the handler may replace itself
        acao(botao);
        if (eu) eu->defineCorAcao(mantida);
    });
}

QColor TfrNotificacaoPadrao::ClarearCor(const QColor &cor, int percentual)
{
    // Each channel moves the given percentage of its distance to 255. At 30, a channel of 205
    // gains mulDiv(50, 30, 100) = 15 and becomes 220, while 0 becomes 77 (76.5 rounded up). 0
    // leaves the colour alone and 100 gives white. The result is opaque, as the alpha is not
    // carried over.
    auto canal = [percentual](int c) { return qBound(0, c + mulDiv(255 - c, percentual, 100), 255); };
    return QColor(canal(cor.red()), canal(cor.green()), canal(cor.blue()));
}

void TfrNotificacaoPadrao::ConfiguraPanelInfomacoesAdicional(const QString &prtitulo_desc, const QString &)
{
    // The strip's height is counted in the form's only while it is shown.
    const bool estavaVisivel = pnTituloVideo->isVisibleTo(this);
    // The old strip's height comes off before the new one is added, so repeated calls do not add
    // up. A 101 pixel toast with a 60-character caption becomes 136; a 20-character one then gives
    // 136 - 35 + 22 = 123, and an empty one returns it to 101.
    if (estavaVisivel) resize(width(), height() - pnTituloVideo->height());
    pnTituloVideo->setVisible(!prtitulo_desc.isEmpty());
    // Asked relative to the toast, so the answer also holds before the toast itself is on the
    // screen.
    if (!pnTituloVideo->isVisibleTo(this)) return;
    QString texto = prtitulo_desc;
    // Up to 52 characters get the 22 pixel strip and longer captions the 35 pixel one. From 103
    // characters on, the text is cut to 102 plus the dots.
    if (texto.size() > 52) {
        pnTituloVideo->setFixedHeight(35);
        if (texto.size() > 102) texto = texto.left(102) + "...";
    } else {
        pnTituloVideo->setFixedHeight(22);
    }
    lbTituloVideo->setText(texto);
    resize(width(), height() + pnTituloVideo->height());
    lbTituloVideo->setFixedHeight(pnTituloVideo->height() - 2);
}

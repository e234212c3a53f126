/*
 * Builds a modal dialog from a JSON object and reports which button closed it. SetListaObj stores
 * and checks the parameters, and constroi turns them into controls from top to bottom, either from
 * exibe or when the dialog is first made visible. A click stores the button's Tag in
 * m_botaoPressionado, sets the modal result and closes. The hide or close that follows emits
 * respondido once and schedules the deletion. The static exibe does all of this from JSON text and
 * deletes the dialog before it returns.
 */
#include "processoatencao.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>
#include <QTimer>

#include "classestavexbase.h"
#include "dialogos.h"
#include "edit_unificado.h"
#include "excecoesargumento.h"

namespace {
const char *const kSemParametros = "TfrProcessoAtencao.FormShow: parâmetros não informados na criação da tela!";
const char *const kSemNomesBotoes = "TfrProcessoAtencao.FormShow.internalPaintButtons: nomes de botões não informados!";
constexpr int kLarguraLimite = 1347;
constexpr int kFolgaColuna = 10; // the least room between two buttons of the row

bool verdadeiro(const QJsonObject &o, const char *chave)
{
    // A missing key gives an undefined value, so an absent option, a number or the text "true" all
    // count as false.
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isBool() && v.toBool();
}

QFont fonte(const QFont &base, int pontos, bool negrito = false)
{
    QFont f = base;
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}
}

TObjetoJSON::TObjetoJSON(const QJsonObject &objeto, QObject *parent) : QObject(parent), objeto(objeto) {}

QJsonObject TObjetoJSON::objetoDoTexto(const QString &texto)
{
    QJsonParseError erro;
    // The parser works on UTF-8, so the offset in the message counts bytes: an accented letter
    // before the error counts as two.
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EInvalidArgument(QStringLiteral("Os parâmetros informados não são um texto JSON válido "
                                              "(erro na posição %1).").arg(erro.offset));
    // A top-level array parses without error, hence this second test.
    if (!doc.isObject())
        throw EInvalidArgument(QStringLiteral("Os parâmetros informados não são um objeto JSON."));
    return doc.object();
}

TOnComponentCreate::TOnComponentCreate(Funcao funcao, QObject *parent) : QObject(parent), Invoke(std::move(funcao)) {}

TfrProcessoAtencao::TfrProcessoAtencao(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frProcessoAtencao");
    // A fixed frame without border icons, centred on the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Modal however it is opened, also by class name where the opener does not wait.
    setWindowModality(Qt::ApplicationModal);
    // Only a starting size; constroi fixes the final one from the content.
    resize(659, 408);
}

// Takes the list entirely or not at all: when any check raises, the parameters and the callback
// stay as they were.
void TfrProcessoAtencao::SetListaObj(const TListaObj &prListaObj)
{
    if (prListaObj.size() < 2)
        throw EAssertionFailed(
            QStringLiteral("TfrProcessoAtencao.setListaObj: lista de parâmetros com tamanho inválido!"));
    auto *json = qobject_cast<TObjetoJSON *>(prListaObj.at(0));
    if (!json) throw EAssertionFailed(QStringLiteral("TfrProcessoAtencao.setListaObj: não é um objeto JSON!"));
    TOnComponentCreate::Funcao aoCriar;
    // A null second entry leaves the callback empty, which the builders test before each call.
    if (QObject *o = prListaObj.at(1)) {
        auto *c = qobject_cast<TOnComponentCreate *>(o);
        if (!c)
            throw EInvalidArgument(
                QStringLiteral("TfrProcessoAtencao.setListaObj: o segundo parâmetro não é um TOnComponentCreate!"));
        aoCriar = c->Invoke;
    }
    // valida reads the members, so the new parameters must be in place before it runs; the old
    // ones are kept for the way back.
    const QJsonObject anteriores = std::exchange(FObjParams, json->objeto);
    const bool tinha = std::exchange(m_temParametros, true);
    try {
        valida();
    } catch (...) {
        FObjParams = anteriores;
        m_temParametros = tinha;
        throw;
    }
    FOnComponentCreate = std::move(aoCriar);
}

int TfrProcessoAtencao::larguraTela() const
{
    // A width given through defineLarguraTela wins over the real screen.
    if (m_larguraTela > 0) return m_larguraTela;
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without a screen the answer is 2694, whose half is exactly the limit used by larguraMaxima.
    return s ? s->geometry().width() : 2 * kLarguraLimite;
}

// A 1920-pixel screen gives 960; from 2694 pixels upwards the result stays at 1347.
int TfrProcessoAtencao::larguraMaxima() const { return qMin(larguraTela() / 2, kLarguraLimite); }

int TfrProcessoAtencao::larguraBotao(const QString &legenda) const
{
    // Text 30 pixels wide gives a 60-pixel button, text of 29 gives the minimum of 50. The measure
    // uses the dialog's font, so valida can call this before any button exists.
    const int texto = fontMetrics().horizontalAdvance(legenda);
    return texto >= 30 ? texto + 30 : 50;
}

// Raises on the first wrong parameter and changes nothing. It runs when the list is handed over
// and again at the start of constroi, which also covers a dialog that never received a list.
void TfrProcessoAtencao::valida() const
{
    if (!m_temParametros) throw EAssertionFailed(QString::fromUtf8(kSemParametros));
    const QJsonValue linhas = FObjParams.value("Linhas");
    // When "Linhas" is absent or not an array, this block is skipped and the dialog simply has no
    // lines.
    if (linhas.isArray()) {
        const QJsonArray lista = linhas.toArray();
        for (const QJsonValue &l : lista)
            if (!l.isString()) throw EInvalidArgument(QStringLiteral("Tipo de linha informado não é um JSONString!"));
        if (lista.size() > kMaximoLinhas)
            throw EInvalidArgument(QStringLiteral("O diálogo de atenção aceita no máximo %1 linhas; foram informadas %2.")
                                       .arg(kMaximoLinhas)
                                       .arg(lista.size()));
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (const qsizetype n = lista.at(i).toString().size(); n > kMaximoCaracteresLinha)
                throw EInvalidArgument(
                    QStringLiteral("A linha %1 do diálogo de atenção tem %2 caracteres; o máximo é %3 por linha.")
                        .arg(i + 1)
                        .arg(n)
                        .arg(kMaximoCaracteresLinha));
    }
    // Button captions and names are looked at only when the option is on.
    if (!verdadeiro(FObjParams, "OptBotoes")) return;

    const QJsonValue botoes = FObjParams.value("Botoes");
    const QJsonValue nomes = FObjParams.value("BotoesNomes");
    // Captions and names are paired by position, so the two arrays must have the same length.
    if (!botoes.isArray() || !nomes.isArray() || botoes.toArray().size() != nomes.toArray().size())
        throw EAssertionFailed(QString::fromUtf8(kSemNomesBotoes));
    const QJsonArray legendas = botoes.toArray();
    if (legendas.size() > kMaximoBotoes)
        throw EInvalidArgument(QStringLiteral("O diálogo de atenção aceita no máximo %1 botões; foram informados %2.")
                                   .arg(kMaximoBotoes)
                                   .arg(legendas.size()));
    // The row is sized by its widest button: three buttons with a widest of 90 need 3 * (90 + 10)
    // + 40 = 340 pixels. constroiBotoes uses the same sum, so a row accepted here also fits there.
    int maior = 0;
    for (qsizetype j = 0; j < legendas.size(); ++j) {
        if (!legendas.at(j).isString())
            throw EInvalidArgument(QStringLiteral("Tipo de botão informado não é um JSONString!"));
        if (!nomes.toArray().at(j).isString())
            throw EInvalidArgument(QStringLiteral("Nome de botão informado não é um JSONString!"));
        maior = qMax(maior, larguraBotao(legendas.at(j).toString()));
    }
    // Each button sits in a column of its own: the row must fit on the screen.
    if (legendas.size() * (maior + kFolgaColuna) + 40 > larguraTela())
        throw EInvalidArgument(QStringLiteral("Os botões informados não cabem na largura do diálogo de atenção."));
}

QLabel *TfrProcessoAtencao::criaRotulo(const QString &texto, int pontos, int top, int largura,
                                       Qt::Alignment alinhamento)
{
    auto *l = new QLabel(texto, this);
    // The font is set before the size hint is read, because the label's height comes from it.
    l->setFont(fonte(font(), pontos));
    l->setAlignment(alinhamento);
    l->setGeometry(0, top, largura, l->sizeHint().height());
    return l;
}

void TfrProcessoAtencao::constroi()
{
    if (m_construido) return;
    valida(); // nothing is created when a parameter is wrong
    // Set only after the check, so a failed call can be repeated with other parameters, while
    // later calls after a successful check create nothing twice.
    m_construido = true;
    // T is the top of the next control; each step adds the height it used.
    int T = 20;
    m_largura = larguraMaxima();

    FHeader = new QLabel(QStringLiteral("ATENÇÃO"), this);
    FHeader->setObjectName("FHeader");
    FHeader->setFont(fonte(font(), 16, true));
    QPalette vermelho = FHeader->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    FHeader->setPalette(vermelho);
    FHeader->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FHeader->setGeometry(0, T, m_largura, FHeader->sizeHint().height());
    T += FHeader->height();
    // These labels span the whole dialog. Its width is known only after the lines and buttons, so
    // they are collected here and resized at the end.
    QList<QLabel *> larguraToda{FHeader};
    // A label holding one space serves as a blank row.
    larguraToda << criaRotulo(" ", 10, T, m_largura, Qt::AlignHCenter | Qt::AlignTop);
    T += larguraToda.last()->height();

    if (const QJsonValue c = FObjParams.value("Caption"); c.isString()) setWindowTitle(c.toString());

    int maisLarga = 0;
    if (const QJsonValue linhas = FObjParams.value("Linhas"); linhas.isArray()) {
        for (const QJsonValue &v : linhas.toArray()) {
            FLinhasParam.append(RLinhas{v.toString()});
            auto *l = new QLabel(this);
            // A line is text as the plug-in or the service wrote it, never markup (nor a link).
            l->setTextFormat(Qt::PlainText);
            l->setText(v.toString());
            l->setObjectName(QStringLiteral("lbLinha%1").arg(FLinhas.size() + 1));
            l->setFont(fonte(font(), 8));
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            const int largura = m_largura - 40;
            // Needs the word wrap and font set above: the height is that of the text wrapped at
            // the starting width less 20 pixels on each side.
            l->setGeometry(20, T, largura, l->heightForWidth(largura));
            T += l->height();
            // Measures the text unwrapped, to see below whether the dialog can be narrower.
            maisLarga = qMax(maisLarga, l->fontMetrics().horizontalAdvance(l->text()));
            FLinhas.append(l);
        }
    }
    // The width only shrinks here. If the widest line takes 400 pixels the dialog becomes 450: 20
    // to the left of the text and 30 to its right. The line labels keep their wider geometry, and
    // their text stays in view because it is left-aligned.
    if (maisLarga + 50 < m_largura) {
        m_largura = maisLarga + 50;
        FHeader->resize(m_largura, FHeader->height());
    }
    larguraToda << criaRotulo(" ", 10, T, m_largura, Qt::AlignHCenter | Qt::AlignTop);
    T += larguraToda.last()->height();

    // Buttons win when both options are on; with neither, the dialog shows only its lines.
    if (verdadeiro(FObjParams, "OptBotoes")) constroiBotoes(T);
    else if (verdadeiro(FObjParams, "OptLogin")) constroiLogin(T);

    // Comes after the buttons, since a wide row may have enlarged m_largura.
    for (QLabel *l : std::as_const(larguraToda)) l->resize(m_largura, l->height());
    // May lower T, so it has to run before the size is fixed; posiciona in turn needs that final
    // size.
    rolaLinhasSeNaoCouber(T);
    setFixedSize(m_largura, T + 20);
    posiciona();
}

QRect TfrProcessoAtencao::areaDisponivel() const
{
    // m_sobre turns null if its window is destroyed, and the dialog's own screen is used then.
    QScreen *s = m_sobre ? m_sobre->screen() : screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 2 * kLarguraLimite, 2 * kLarguraLimite);
}

void TfrProcessoAtencao::rolaLinhasSeNaoCouber(int &T)
{
    // Room for the title bar besides the client area.
    const int alturaMaxima = areaDisponivel().height() - 40;
    // T + 20 is the full client height, the last 20 being the bottom margin.
    if (FLinhas.isEmpty() || T + 20 <= alturaMaxima) return;
    const int topo = FLinhas.first()->y();
    const int fim = FLinhas.last()->geometry().bottom() + 1;
    // Only the lines give up height. With 800 pixels of lines, a dialog of 1000 and a limit of
    // 700, the excess is 300, so 500 stay visible and what lies below moves up 300. At least 60
    // pixels are kept, even if the dialog then exceeds the limit.
    const int visivel = qMax(60, (fim - topo) - (T + 20 - alturaMaxima));
    const int sobe = (fim - topo) - visivel;
    // Whatever sits below the lines (spacer, buttons, login box) moves up with the cut.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->y() >= fim) w->move(w->x(), w->y() - sobe);

    auto *area = new QScrollArea(this);
    area->setObjectName("scLinhas");
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *conteudo = new QWidget;
    for (QLabel *l : std::as_const(FLinhas)) {
        l->setParent(conteudo);
        // Positions are now relative to the scrolled content, so the first line moves to its top.
        l->move(l->x(), l->y() - topo);
    }
    // Leaves the vertical scroll bar's width free, as sideways scrolling is switched off.
    conteudo->resize(m_largura - area->verticalScrollBar()->sizeHint().width(), fim - topo);
    // The scroll area takes ownership of the content, which was created without a parent for that
    // reason.
    area->setWidget(conteudo);
    area->setGeometry(0, topo, m_largura, visivel);
    T -= sobe;
}

void TfrProcessoAtencao::posiciona()
{
    // Centred on the given window or on the screen, and always inside the screen's free area.
    const QRect livre = areaDisponivel();
    QPoint centro = livre.center();
    if (m_sobre) {
        QWidget *janela = m_sobre->window();
        centro = janela->mapToGlobal(janela->rect().center());
    }
    QPoint p = centro - rect().center();
    // The inner minimum pulls the dialog back from the right edge, the outer maximum from the
    // left. On a free area 1920 wide starting at 0, a 600-pixel dialog wanted at x = 1500 lands at
    // 1320. If it is larger than the area, the left and top edges win.
    p.setX(qMax(livre.left(), qMin(p.x(), livre.right() + 1 - width())));
    p.setY(qMax(livre.top(), qMin(p.y(), livre.bottom() + 1 - height())));
    move(p);
}

// Works in two passes: the buttons are created first, and placed only once the widest of them is
// known.
void TfrProcessoAtencao::constroiBotoes(int &T)
{
    const QJsonArray legendas = FObjParams.value("Botoes").toArray();
    const QJsonArray nomes = FObjParams.value("BotoesNomes").toArray();
    int maior = 0;
    for (qsizetype j = 0; j < legendas.size(); ++j) {
        auto *b = new TButton_Unificado(this);
        b->setText(legendas.at(j).toString());
        b->setObjectName(nomes.at(j).toString());
        // Numbering starts at 1, so 0 remains free to mean that no button was pressed.
        b->Tag = int(j) + 1;
        b->setGeometry(0, T, larguraBotao(b->text()), b->sizeHint().height());
        // The callback comes before the next two lines so that a handler it puts in OnClick is
        // saved in FButtonsOnClick, at the button's own index, before the shared handler replaces
        // it. The width is also read after it, in case it resized the button.
        if (FOnComponentCreate) FOnComponentCreate(tpaMensagem, b);
        FButtonsOnClick.append(b->OnClick);
        b->OnClick = [this](QObject *sender) { onButtonClick(sender); };
        FButtons.append(b);
        maior = qMax(maior, b->width());
    }
    if (FButtons.isEmpty()) return;
    // A row wider than the lines widens the dialog (up to the screen's width), so the
    // buttons never overlap.
    const int n = int(FButtons.size());
    m_largura = qMin(qMax(m_largura, n * (maior + kFolgaColuna) + 40), larguraTela());
    const double A = m_largura - 40;
    for (int k = 1; k <= n; ++k) {
        TButton_Unificado *b = FButtons.at(k - 1);
        // Centres each button in its column. For three buttons in 340 pixels, A is 300 and a
        // column 100, so the second button, 90 wide, goes to 100 + 50 - 45 + 20 = 125.
        b->move(int(A / n * (k - 1)) + int(A / n / 2) - b->width() / 2 + 20, T);
    }
    T += FButtons.first()->height();
}

void TfrProcessoAtencao::constroiLogin(int &T)
{
    auto *divisor = new QFrame(this);
    divisor->setObjectName("spLogin");
    divisor->setFrameShape(QFrame::HLine);
    divisor->setFrameShadow(QFrame::Sunken);
    divisor->setGeometry(0, T, m_largura, 3);
    T += 20;

    auto *painel = new QFrame(this);
    painel->setObjectName("pnLogin");
    painel->setFrameShape(QFrame::NoFrame);
    painel->setGeometry(0, T, 250, 250);

    auto linha = [&](const QString &legenda, int top, const QString &nome) {
        auto *l = new QLabel(legenda, painel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(25, top, 50, l->sizeHint().height());
        auto *e = new TEdit_Unificado(painel);
        e->setObjectName(nome);
        e->setMaxLength(255);
        // The field starts 4 pixels above its label to line up the text, and 5 pixels to its
        // right.
        e->setGeometry(l->x() + l->width() + 5, top - 4, 100, e->sizeHint().height());
        return e;
    };
    edLogin = linha(QStringLiteral("Login"), 15, QStringLiteral("edLogin"));
    if (FOnComponentCreate) FOnComponentCreate(tpaLoginIntranet, edLogin);
    edSenha = linha(QStringLiteral("Senha"), 45, QStringLiteral("edSenha"));
    // Set before the callback runs, so the callback receives a field that is already masked.
    edSenha->setEchoMode(QLineEdit::Password);
    if (FOnComponentCreate) FOnComponentCreate(tpaLoginIntranet, edSenha);

    painel->resize(250, edSenha->y() + edSenha->height() + 15);
    // Read before the panel moves into pnLoginCentro, where its y becomes 0.
    T = painel->y() + painel->height();

    auto *centro = new QFrame(this);
    centro->setObjectName("pnLoginCentro");
    centro->setFrameShape(QFrame::NoFrame);
    centro->setGeometry(0, painel->y(), m_largura, painel->height());
    painel->setParent(centro);
    painel->move(m_largura / 2 - painel->width() / 2, 0);
}

void TfrProcessoAtencao::onButtonClick(QObject *sender)
{
    auto *b = qobject_cast<TButton_Unificado *>(sender);
    if (!b) return;
    // Both values are set before the close: closeEvent turns an empty modal result into -1, and
    // the answer it emits is read from m_botaoPressionado.
    m_botaoPressionado = b->Tag;
    setModalResult(b->Tag);
    // A copy: the handler may reassign the button's handlers or close more than the dialog.
    const TNotifyERefProc proprio = FButtonsOnClick.value(FButtons.indexOf(b));
    close(); // the answer is given and the dialog freed later, however it was shown
    if (proprio) proprio(b);
}

int TfrProcessoAtencao::exibe()
{
    // Built ahead of ShowModal so that an exception from the parameters reaches the caller;
    // setVisible then finds the work done.
    constroi();
    QPointer<TfrProcessoAtencao> eu(this);
    m_botaoPressionado = 0;
    ShowModal();
    if (!eu) return 0; // freed with its owner while it was open
    return m_botaoPressionado;
}

int TfrProcessoAtencao::exibe(const QString &json, TOnComponentCreate::Funcao aoCriar, QWidget *sobre)
{
    TObjetoJSON parametros(TObjetoJSON::objetoDoTexto(json));
    TOnComponentCreate callback(std::move(aoCriar));
    QPointer<TfrProcessoAtencao> d = new TfrProcessoAtencao(nullptr);
    // Deletes the dialog on every way out, including an exception from SetListaObj. If the dialog
    // has already freed itself, the pointer is null and nothing is deleted.
    struct Libera {
        QPointer<TfrProcessoAtencao> &d;
        ~Libera() { delete d.data(); }
    } libera{d};
    // Must precede the build, because both the available area and the final position depend on it.
    d->m_sobre = sobre;
    d->SetListaObj({&parametros, callback.Invoke ? &callback : nullptr});
    return d->exibe();
}

void TfrProcessoAtencao::responde(int botao)
{
    // A normal close passes here twice, from the hide and from the close event; only the first
    // call emits.
    if (std::exchange(m_respondido, true)) return;
    emit respondido(botao);
}

void TfrProcessoAtencao::setVisible(bool visivel)
{
    if (visivel && !m_construido) {
        // Built before it shows, so that every control shows with it. Opened by name
        // without parameters: the user is told and the dialog closes unseen.
        try {
            constroi();
        } catch (const Exception &erro) {
            Dialogos::mostra(TMsgDlgType::mtError, QStringLiteral("Atenção"), erro.Message(), {"OK"});
            // Closing waits for the event loop, so the call that tried to show the dialog finishes
            // first. The close event then answers 0 and frees it.
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
    }
    // Read before the base call changes it, so hiding a dialog that was never visible gives no
    // answer.
    const bool estavaVisivel = isVisible();
    TForm::setVisible(visivel);
    if (!visivel && estavaVisivel) {
        // Hidden at the end of a modal run or by its close: done for good.
        responde(m_botaoPressionado);
        deleteLater();
    }
}

void TfrProcessoAtencao::closeEvent(QCloseEvent *e)
{
    // Closed without a button: an answer that is no button's number.
    if (isModalShowing() && ModalResult() == mrNone) setModalResult(-1);
    TForm::closeEvent(e);
    // A refused close leaves the dialog open and unanswered. This branch also serves a dialog
    // closed before it became visible, for which setVisible does nothing.
    if (e->isAccepted()) {
        responde(m_botaoPressionado);
        deleteLater();
    }
}

void TfrProcessoAtencao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Esc ends like any other close without a button.
        close();
        return;
    }
    TForm::keyPressEvent(e);
}

TAVEX_REGISTRA_CLASSE(TfrProcessoAtencao)

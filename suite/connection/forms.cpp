#include "forms.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include "automacao.h"

namespace {
QPointer<QMdiArea> g_area;
QList<TForm *> g_ordem; // most recently activated first
}

bool TUtilForms_QTX::Desacoplado = false;

QList<TForm *> TUtilForms_QTX::ChildrenForms()
{
    QList<TForm *> abertos;
    for (TForm *f : std::as_const(g_ordem))
        if (moldura(f)->isVisible()) abertos.append(f);
    return abertos;
}

QWidget *TUtilForms_QTX::moldura(TForm *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget())) return sub;
    return form;
}

void TUtilForms_QTX::encerra(TForm *form, int resultado)
{
    if (form->isModalShowing()) {
        form->setModalResult(resultado);
        return;
    }
    QWidget *frame = moldura(form);
    if (frame != form) {
        frame->close(); // the screen's frame inside the main window goes with it
        return;
    }
    form->close();
    form->deleteLater();
}

void TUtilForms_QTX::ativado(TForm *form)
{
    g_ordem.removeOne(form);
    g_ordem.prepend(form);
}

void TUtilForms_QTX::removido(TForm *form) { g_ordem.removeOne(form); }

TForm::TForm(QObject *owner, TFormStyle style)
    : QWidget(nullptr), m_style(style), m_owner(owner)
{
    // The owner frees the form; a QWidget parent would also embed it, which a form
    // is not, so ownership is tied through the destroyed signal.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
}

TForm::~TForm()
{
    TUtilForms_QTX::removido(this);
    if (m_loop)
        m_loop->exit(mrCancel);
}

void TForm::setAreaMDI(QMdiArea *area) { g_area = area; }
QMdiArea *TForm::areaMDI() { return g_area; }

void TForm::Show()
{
    TUtilForms_QTX::ativado(this);
    if (m_style == TFormStyle::fsMDIChild && g_area && !TUtilForms_QTX::Desacoplado) {
        QMdiSubWindow *sub = nullptr;
        for (QMdiSubWindow *w : g_area->subWindowList())
            if (w->widget() == this) sub = w;
        if (!sub) {
            const QSize desejado = size();
            sub = g_area->addSubWindow(this);
            sub->adjustSize();
            sub->resize(sub->size().expandedTo(desejado + (sub->size() - sub->widget()->size())));
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowTitle(windowTitle());
        }
        sub->show();
        g_area->setActiveSubWindow(sub);
    } else {
        show();
        raise();
    }
    emit mostrado();
    TAutomacaoDialogos::instancia().formularioMostrado(this);
}

bool TForm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) TUtilForms_QTX::ativado(this);
    return QWidget::event(e);
}

int TForm::ShowModal()
{
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    emit mostrado();
    TAutomacaoDialogos::instancia().formularioMostrado(this);
    QEventLoop loop;
    m_loop = &loop;
    QPointer<TForm> eu(this);
    if (m_modalResult == mrNone)
        loop.exec(QEventLoop::DialogExec);
    if (!eu) return mrCancel; // freed with its owner while it was open
    m_loop = nullptr;
    hide();
    if (m_modalResult == mrNone) m_modalResult = mrCancel;
    return m_modalResult;
}

void TForm::setModalResult(int r)
{
    m_modalResult = r;
    if (r != mrNone && m_loop)
        m_loop->exit(r);
}

QLabel *TForm::criaLinhaErro(const QString &nome)
{
    auto *l = new QLabel(this);
    l->setObjectName(nome);
    l->setStyleSheet("color: #b00020");
    l->setWordWrap(true);
    return l;
}

QPushButton *TForm::criaBotoesOkCancelar(QBoxLayout *destino, const QString &legendaOk, std::function<void()> aoConfirmar)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *ok = new QPushButton(legendaOk, this);
    ok->setObjectName("btOK");
    ok->setDefault(true);
    auto *cancela = new QPushButton("&Cancelar", this);
    cancela->setObjectName("btCancelar");
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    destino->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, std::move(aoConfirmar));
    // However the form is shown (waited for, or free), Cancel ends it.
    connect(cancela, &QPushButton::clicked, this, [this] { TUtilForms_QTX::encerra(this, mrCancel); });
    return ok;
}

void TForm::closeEvent(QCloseEvent *e)
{
    if (m_loop && m_modalResult == mrNone)
        setModalResult(mrCancel);
    QWidget::closeEvent(e);
}

TGauge::TGauge(QWidget *parent) : QWidget(parent) { setMinimumHeight(3); }

void TGauge::setProgress(int v)
{
    m_progress = qBound(0, v, qMax(0, m_max));
    update();
}

void TGauge::setMaxValue(int v)
{
    m_max = qMax(0, v);
    m_progress = qMin(m_progress, m_max);
    update();
}

void TGauge::setCores(const QColor &frente, const QColor &fundo)
{
    m_frente = frente;
    m_fundo = fundo;
    update();
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fundo);
    if (m_max > 0)
        p.fillRect(QRect(0, 0, width() * m_progress / m_max, height()), m_frente);
}

TImageList::TImageList(QObject *owner, int largura, int altura) : QObject(owner), m_largura(largura), m_altura(altura) {}

QImage TImageList::mascarada(const QImage &imagem, const QColor &transparente)
{
    QImage img = imagem.convertToFormat(QImage::Format_ARGB32);
    const QRgb chave = transparente.rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((linha[x] & 0xFFFFFF) == chave) linha[x] = 0;
    }
    return img;
}

int TImageList::AddMasked(const QImage &imagem, const QColor &transparente)
{
    QImage img = mascarada(imagem, transparente);
    if (img.size() != QSize(m_largura, m_altura))
        img = img.scaled(m_largura, m_altura, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imagens.append(QPixmap::fromImage(img));
    if (!m_atualizando) emit alterada();
    return int(m_imagens.size()) - 1;
}

void TImageList::EndUpdate()
{
    if (m_atualizando > 0 && --m_atualizando == 0) emit alterada();
}

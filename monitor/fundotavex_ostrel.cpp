// The BI chat picture in the corner of the work area, and the chat window it opens.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QtDebug>
#include <memory>

#include "forms.h"
#include "fundotavex.h"
#include "navegadorweb.h"
#include "packagesutil.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "tavex.h"

namespace {
// -1: as the build has it; 0 or 1: set by a test.
int g_navegador = -1;
// The same name serves to load the form and to recognise it through inherits(), so the class
// itself need not be included here.
const char *kClasseChat = "TfrChatOstrelWeb";
constexpr int kMargem = 24;

bool chatAberto()
{
    // A minimised chat is not hidden in Qt's sense, so it still counts as open.
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits(kClasseChat) && !w->isHidden())
            return true;
    return false;
}
}

bool TFundoTavex::navegadorInstalado()
{
    if (g_navegador >= 0) return g_navegador == 1;
    return navegadorWebInstalado();
}

void TFundoTavex::defineNavegadorInstalado(int instalado) { g_navegador = instalado; }

// The picture is made the first time it is wanted and from then on only shown or hidden. When the
// image or the work area is missing the pointer stays null, so the next call tries again.
void TFundoTavex::AtualizaImagemOstrelBI()
{
    const bool quer = m_janela->TypeSistema() == tsBI && !WP_USUARIO_ROBO;
    if (quer && !FImagemOstrelBI) {
        QImage imagem;
        QString erro;
        if (TResources_QTX *r = FTavexResource()) imagem = r->png(QStringLiteral("ostrel"));
        if (imagem.isNull()) erro = QStringLiteral("recurso não encontrado");
        if (!erro.isEmpty()) {
            qDebug().noquote() << "QTX: erro ao carregar a imagem ostrel da DllPadroes: " + erro;
            return;
        }
        QMdiArea *area = m_janela->areaMDI();
        if (!area) return;
        // On the work area's background, under the child windows.
        auto *img = new QLabel(area->viewport());
        img->setObjectName("imOstrelBI");
        img->hide();
        img->setAttribute(Qt::WA_TranslucentBackground);
        img->setStyleSheet(QStringLiteral("background: transparent;"));
        img->setCursor(Qt::PointingHandCursor);
        img->setPixmap(QPixmap::fromImage(imagem));
        img->adjustSize();
        // Mouse releases on the label reach eventFilter, which turns them into
        // ImagemOstrelBIClick.
        img->installEventFilter(this);
        // The viewport owns the label; the QPointer turns null by itself if the label goes with
        // it.
        FImagemOstrelBI = img;
    }
    if (FImagemOstrelBI) {
        FImagemOstrelBI->setVisible(quer);
        PosicionaImagemOstrelBI();
    }
}

void TFundoTavex::PosicionaImagemOstrelBI()
{
    QMdiArea *area = m_janela->areaMDI();
    if (!FImagemOstrelBI || !area) return;
    const QRect r = area->viewport()->rect();
    // In a viewport of 1000x600 a picture of 100x80 goes to x = 1000 - 100 - 24 = 876 and y = 600
    // - 80 - 24 = 496.
    FImagemOstrelBI->move(r.x() + r.width() - FImagemOstrelBI->width() - kMargem,
                          r.y() + r.height() - FImagemOstrelBI->height() - kMargem);
    poeSobAsJanelas(FImagemOstrelBI);
    area->viewport()->update();
}

void TFundoTavex::ImagemOstrelBIClick() { AbreOstrel(false); }

void TFundoTavex::AbreOstrel(bool prAutomatico)
{
    if (WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO) return;
    // Only an automatic opening gives up quietly without the browser; a click goes on to load the
    // form.
    if (prAutomatico && !navegadorInstalado()) return;
    if (chatAberto()) return;
    // The chat docks on the right: one string list with POSICAO=DIREITA, kept by the form.
    auto parametros = std::make_unique<QObject>();
    parametros->setObjectName("TStringList");
    parametros->setProperty("POSICAO", QStringLiteral("DIREITA"));
    // The unique_ptr lets go of the parameters only when a form came back, which then owns them as
    // their parent; otherwise they are freed here.
    if (TForm *chat = TPackagesUtil::CarregaFormParamsObj(QLatin1String(kClasseChat), m_janela, {parametros.get()}))
        parametros.release()->setParent(chat);
}

// The notices' toasts as the user sees them, the clicks on them, and the addresses they use.
#include <QLabel>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QRegularExpression>

#include "aplicacao.h"
#include "avisosweb.h"
#include "centralajuda.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "excecoes.h"
#include "gestornotificacoes.h"
#include "gravalog.h"
#include "instrucoesweb.h"
#include "ini.h"
#include "notificacaopadrao.h"
#include "packagesutil.h"
#include "politicalinks.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "tavex.h"
#include "webgetsql.h"

namespace {
const QColor kVermelho(Qt::red);
const QColor kAzulLink(0, 0, 238);
const QColor kAzulBotao(93, 176, 226);

// Changes one role on a copy of the widget's palette, so the other colours stay as they are.
void poeCor(QWidget *w, QPalette::ColorRole papel, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(papel, cor);
    w->setPalette(p);
}

// A picture of the suite's bitmap library on a label (left empty when it has none).
void poeBitmap(QLabel *rotulo, const QString &nome)
{
    const TResources_QTX *r = FTavexResource();
    const QImage bitmap = r ? r->bitmap(nome) : QImage();
    if (!bitmap.isNull()) rotulo->setPixmap(QPixmap::fromImage(TResources_QTX::glifo(bitmap)));
}

void abreLink(const QString &link)
{
    // The link policy decides first, and nothing is opened when it returns an empty address.
    const QUrl url = TPoliticaLinks::confere(link, QStringLiteral("avisos"));
    if (!url.isEmpty()) TCentralAjuda::abre(url, QStringLiteral("avisos"));
}
}

QString ExtractYouTubeID(const QString &url)
{
    // Parameters before the id are skipped: "watch?t=5&v=abcdefghijk" gives "abcdefghijk". Case is
    // ignored while matching, but the captured id keeps its own, which matters because these ids
    // are case-sensitive.
    static const QRegularExpression re(
        QStringLiteral(R"((?:https?://)?(?:www\.|m\.)?(?:youtube\.com/(?:watch\?(?:[^#\s]*&)?v=|embed/|live/)|)"
                       R"(youtu\.be/)([A-Za-z0-9_-]{11}))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(url);
    return m.hasMatch() ? m.captured(1) : QString();
}

QUrl enderecoWebValido(const QString &link)
{
    // Strict mode makes a malformed address invalid instead of letting Qt repair it. Which
    // addresses are accepted is decided by TPoliticaLinks.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return TPoliticaLinks::permitido(url) ? url : QUrl();
}

QUrl TAvisosWeb::paginaVideo(const QString &link)
{
    // Trailing slashes are removed before the fixed path is added, so "site//" and "site" lead to
    // the same page.
    QString base =
        TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Edicao", "SiteVideos").trimmed();
    while (base.endsWith('/')) base.chop(1);
    // A missing setting ends here as well, and entregaAoVivo then falls back to the text body.
    if (!enderecoWebValido(base).isValid()) return {};
    return QUrl(base + "/loginTavex/youtube/" + ExtractYouTubeID(link));
}

QDate TAvisosWeb::dataVersaoInstalada()
{
    const QString arquivo = TApplicationUtil::CaminhoEXEComBarra() + "tavex.ver";
    const QDate data = QDate::fromString(TIniQTX::le(arquivo, "Version", "Data").trimmed(), Qt::ISODate);
    if (data.isValid()) return data;
    // Accepts a one- or two-digit month: "2024.3" gives 1 March 2024. "2024.13" matches the
    // pattern, but QDate rejects month 13 and the result is invalid.
    static const QRegularExpression anoMes(QStringLiteral(R"(^\s*(\d{4})\.(\d{1,2})\b)"));
    const QRegularExpressionMatch m = anoMes.match(TIniQTX::le(arquivo, "Version", "Version"));
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
}

// Takes over the toast: it goes to the manager or, when the window has none, is deleted here.
// Callers must therefore finish setting it up first and not use the pointer afterwards.
void TAvisosWeb::entrega(const QString &tipo, TfrNotificacaoPadrao *toast, int segundos)
{
    // Runs before the hand-over, while the toast certainly exists. The hook should not keep the
    // pointer, which may be deleted right after.
    if (FAoEntregar) FAoEntregar(tipo, toast, segundos);
    if (TGestorDeNotificacoes *gestor = TGestorDeNotificacoes::de(m_janela))
        gestor->AddNotificacao(tipo, toast, segundos);
    else
        delete toast;
}

// A toast of a heading, a line of text and a large icon.
void TAvisosWeb::entregaSimples(const QString &titulo, const QString &corpo, const char *bitmap, const QString &tipo,
                                int segundos)
{
    auto *toast = new TfrNotificacaoPadrao(m_janela);
    toast->lbTitulo->setText(titulo);
    toast->lbCorpo->setText(corpo);
    // Used wherever a toast has no page or video to load, so that its text serves as the body.
    toast->MostraCorpoSemNavegador();
    poeBitmap(toast->Image1, bitmap);
    toast->Image1->show();
    entrega(tipo, toast, segundos);
}

// Builds the common base of the live and informative toasts and does not deliver it; the caller
// completes it and passes it to entrega.
TfrNotificacaoPadrao *TAvisosWeb::novaNotificacaoVideo(const QString &tituloBarra)
{
    auto *toast = new TfrNotificacaoPadrao(m_janela);
    toast->lbTituloBarra->setText(tituloBarra);
    poeCor(toast->lbTituloBarra, QPalette::WindowText, kVermelho);
    QLabel *corpo = toast->lbCorpo;
    corpo->setText("Clique aqui para assistir!");
    poeCor(corpo, QPalette::WindowText, kAzulLink);
    QFont fonte = corpo->font();
    fonte.setUnderline(true);
    corpo->setFont(fonte);
    corpo->setCursor(Qt::PointingHandCursor);
    corpo->setAlignment(Qt::AlignCenter);
    // The text stays hidden behind the web view; callers with nothing to play switch to it through
    // MostraCorpoSemNavegador.
    corpo->hide();
    toast->Panel4->hide();
    toast->resize(320, 200);
    toast->FPodeMoverNotificacao = true;
    toast->WVWindowParent1->show();
    toast->Image1->hide();
    poeBitmap(toast->Image2, "spQTX16px");
    toast->pnTituloVideo->hide(); // until a caption is given
    toast->btAcao->hide();
    return toast;
}

void TAvisosWeb::entregaAoVivo(const QString &link, const QString &titulo, int segundos, bool curso)
{
    TfrNotificacaoPadrao *toast = novaNotificacaoVideo("Estamos ao vivo");
    const QUrl pagina = paginaVideo(link);
    if (pagina.isValid())
        toast->EnderecoPadrao = pagina;
    else
        toast->MostraCorpoSemNavegador();
    if (!titulo.trimmed().isEmpty()) toast->ConfiguraPanelInfomacoesAdicional(titulo, QString());
    // The click handlers do not capture the link: they read it from the window, where aplicaAoVivo
    // stored it before calling this method. For a course, the first click on the video also enrols
    // the user.
    if (curso) {
        toast->FOnFirstClickVideo = [this](QObject *) { OnClickCursoInscricao(); };
        toast->OnClickCorpo = [this](QObject *) { OnCursoClick(); };
    } else {
        toast->OnClickCorpo = [this](QObject *) { QTXTalkClick(); };
    }
    // The period may end just as the database is asked, giving for example -3 seconds, which is
    // passed on as 0.
    entrega("QTX Talk", toast, qMax(0, segundos));
}

void TAvisosWeb::entregaInformativo(const QString &link, const QString &titulo)
{
    TfrNotificacaoPadrao *toast = novaNotificacaoVideo("Informativos QTX");
    QLabel *corpo = toast->lbCorpo;
    // The label itself is passed as sender, because OnClickInformativos tells the body from the
    // button by it.
    toast->OnClickCorpo = [this, corpo](QObject *) { OnClickInformativos(corpo); };
    toast->FIniciarVideoPausado = true;
    toast->FFecharAutomaticoConformeTempoVideo = true;
    toast->ConfiguraPanelInfomacoesAdicional(titulo, QString());
    // The toast and its caption strip both grow by 15 pixels to make room for the button.
    toast->resize(toast->width(), toast->height() + 15);
    QWidget *faixa = toast->pnTituloVideo;
    faixa->resize(faixa->width(), faixa->height() + 15);

    QLabel *botao = toast->btAcao;
    // Centres a button 100 pixels wide: a strip of 320 gives margins of 110. A strip of 80 gives
    // margin 0 and a button of 80, and the minimum of 1 keeps the width positive.
    const int margem = qMax(0, (faixa->width() - 100) / 2);
    botao->setGeometry(margem, faixa->height() - 2 - 20, qMax(1, faixa->width() - 2 * margem), 20);
    botao->setText("Mostrar todos");
    botao->setAlignment(Qt::AlignCenter);
    botao->setAutoFillBackground(true);
    poeCor(botao, QPalette::Window, kAzulBotao);
    poeCor(botao, QPalette::WindowText, Qt::white);
    QFont negrito = botao->font();
    negrito.setBold(true);
    botao->setFont(negrito);
    botao->setCursor(Qt::PointingHandCursor);
    QPainterPath cantos;
    cantos.addRoundedRect(QRectF(0, 0, botao->width() + 1, botao->height() + 1), 2.5, 2.5);
    // The mask is cut for the button's present size, so it has to be rebuilt if the geometry above
    // changes.
    botao->setMask(QRegion(cantos.toFillPolygon().toPolygon()));
    toast->OnClickBotaoAcao = [this, botao](QObject *) { OnClickInformativos(botao); };
    botao->show();

    // Only a web address is played; anything else leaves the plain label as the body.
    const QUrl video = enderecoWebValido(link);
    if (video.isValid())
        toast->FURLLoadVideoVimeoSemControles = video.toString(QUrl::FullyEncoded);
    else
        toast->MostraCorpoSemNavegador();
    // Allows 1800 seconds, which is half an hour, since the video's length is not known here.
    entrega("Informativos", toast, 1800);
}

// Opens the link stored at the moment of the click, so after a newer broadcast an older toast
// leads to the newer one.
void TAvisosWeb::QTXTalkClick() { abreLink(m_janela->FUltimoLinkPodcast); }

void TAvisosWeb::OnCursoClick() { abreLink(m_janela->FUltimoLinkCurso); }

void TAvisosWeb::OnClickInformativos(QObject *Sender)
{
    // Only the body label opens the video; any other sender, including null, leads to the screen
    // with all of them.
    if (Sender && qobject_cast<QLabel *>(Sender) && Sender->objectName() == "lbCorpo") {
        abreLink(m_janela->FUltimoLinkInformativos);
        return;
    }
    const QString classe = QStringLiteral("TfrInformativosqtx");
    // The screen is looked up by class name and may not be part of this installation, so it is
    // checked before loading.
    if (!TClassesTavexBase::GetClass(classe, true)) {
        MsgOK("Esta opção não está disponível nesta instalação.");
        return;
    }
    TPackagesUtil::CarregaForm(m_janela, classe);
}

void TAvisosWeb::OnClickCursoInscricao()
{
    // The page reports every click; only the first one of the run enrols.
    if (m_janela->FJaSeIncreveuCurso) return;
    // Set before the request is sent, so a second click while the answer is pending does not enrol
    // again. It stays set whatever the answer is.
    m_janela->FJaSeIncreveuCurso = true;
    const QString login = WP_NOMEUSUARIO;
    const QString agora = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // Sent without waiting; the notices' owner (not the toast, which may fold away first)
    // hears the answer, and a failure leaves a line in the log.
    const int curso = m_janela->FCursoIdRodando;
    // The course id was copied beforehand and is captured by value, so the log names the course
    // that was sent even if another one starts before the answer arrives.
    TWebGetSqlQTX::ExecSQLAsync(QString::fromUtf8(InstrucoesWeb::InscreveCurso),
                                {{"curso", curso},
                                 {"cliente", WP_PERSONALIZACAO_CODIGO},
                                 {"login", login},
                                 {"datahora", agora},
                                 {"loginInscricao", login}},
                                this, [curso](const TWebGetSql &r) {
                                    if (!r.Sucesso)
                                        TGravaLogArquivoTXT::setLog(
                                            QStringLiteral("Inscrição no curso %1 não enviada: %2").arg(curso).arg(r.Erro));
                                });
}

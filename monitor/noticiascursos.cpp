/*
 * Opens the news and courses windows, on a timer tick or on a click of their tool bar buttons. All
 * three ways end in TimerNoticiasTimer, which tells them apart by the sender and puts stricter
 * conditions on the timer. When the news file is missing, the news button first has the server
 * fetch it and then takes the same path. Once the windows have been handled, the day is stored and
 * the timer is stopped.
 */
#include "noticiascursos.h"

#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include "aplicacao.h"
#include "classtemporizador.h"
#include "cursostreinamentos.h"
#include "dialogos.h"
#include "excecoes.h"
#include "gravalog.h"
#include "importacaoconcorrentes.h"
#include "inittavex.h"
#include "metodosclient.h"
#include "noticias.h"
#include "noticiasarquivo.h"
#include "publicas.h"
#include "tavex.h"
#include "trabalhoservidor.h"

TNoticiasCursos::TNoticiasCursos(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    setObjectName("NoticiasCursos");
    if (QTimer *t = janela->timer("TimerNoticias"))
        connect(t, &QTimer::timeout, this, [this, t] { TimerNoticiasTimer(t); });
    if (QToolButton *b = janela->botao("barra_noticiasqtx"))
        connect(b, &QToolButton::clicked, this, &TNoticiasCursos::barra_noticiasqtx_1Click);
    if (QToolButton *b = janela->botao("barra_cursos"))
        connect(b, &QToolButton::clicked, this, &TNoticiasCursos::ToolButton6Click);
}

TNoticiasCursos *TNoticiasCursos::de(const QObject *janela)
{
    return janela ? janela->findChild<TNoticiasCursos *>("NoticiasCursos", Qt::FindDirectChildrenOnly) : nullptr;
}

QDate TNoticiasCursos::ultimoDia()
{
    // With nothing stored this is an invalid date, which never equals today, so it doesn't hold
    // back the first opening.
    return QSettings("Quarvel", "tavex").value("News").toDate();
}

void TNoticiasCursos::gravaUltimoDia(const QDate &dia)
{
    QSettings("Quarvel", "tavex").setValue("News", dia);
}

QDate TNoticiasCursos::dataDoArquivo(const QString &linha)
{
    const QString t = linha.trimmed();
    // Day first, then ISO: "05/03/2030" is 5 March. A line in neither form gives an invalid date,
    // and the caller then opens nothing.
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    return d;
}

void TNoticiasCursos::barra_noticiasqtx_1Click()
{
    // Set while a fetch is running, so that a second call doesn't start another one.
    if (m_buscando) return;
    TClassTemporizador::acaoDoUsuario(m_janela, "barra_noticiasqtx");
    QToolButton *botao = m_janela->botao("barra_noticiasqtx");
    if (QFile::exists(TfrNoticias::caminhoArquivo())) {
        TimerNoticiasTimer(botao);
        return;
    }
    // Missing news: the server fetches them at once, on a connection of its own; the
    // button waits for the files, and the window opens when they are there.
    m_buscando = true;
    if (botao) botao->setEnabled(false);
    // Both outcomes of the fetch run this, or the button would stay disabled. It looks the button
    // up again and returns it, so that the success path can pass it on as the sender and count as
    // a click.
    auto fim = [this] {
        m_buscando = false;
        QToolButton *b = m_janela->botao("barra_noticiasqtx");
        if (b) b->setEnabled(true);
        return b;
    };
    TTrabalhoServidor::roda(
        this, [] { TQTXMetodosClient::CreateConexaoPropria("Noticias")->rodaAgoraNoticias(); },
        [this, fim] { TimerNoticiasTimer(fim()); },
        [fim](std::exception_ptr falha) {
            fim();
            TGravaLogArquivoTXT::setLog("As notícias não foram buscadas: " + mensagemExcecao(falha));
        });
}

void TNoticiasCursos::ToolButton6Click()
{
    TClassTemporizador::acaoDoUsuario(m_janela, "barra_cursos");
    TimerNoticiasTimer(m_janela->botao("barra_cursos"));
}

void TNoticiasCursos::TimerNoticiasTimer(QObject *sender)
{
    noticias = nullptr;
    cursos = nullptr;
    const QString nome = sender ? sender->objectName() : QString();
    // A sender that is neither button, null included, is treated as the timer.
    const bool botaoNoticias = qobject_cast<QToolButton *>(sender) && nome == QLatin1String("barra_noticiasqtx");
    const bool botaoCursos = qobject_cast<QToolButton *>(sender) && nome == QLatin1String("barra_cursos");
    const bool botao = botaoNoticias || botaoCursos;
    if (WP_PERSONALIZACAO_CODIGO == 50 && !botao) return;
    if (!QFile::exists(TfrNoticias::caminhoArquivo()) || Uutilglobal::EstaImportandoConcorrentes() ||
        TInitPacotes::ChamadoPorGeradorTestesCarga())
        return;

    const QDate hoje = QDate::currentDate();
    // The stored day is also written after a click, so opening a window by hand keeps the timer
    // from opening them again that day.
    if (!botao && ultimoDia() == hoje) return;
    const std::optional<QStringList> linhasNoticias = TArquivoNoticias::le(TfrNoticias::caminhoArquivo());
    if (!linhasNoticias) return;
    // Three lines or fewer count as no news; the fourth line is what lets the file through.
    if (linhasNoticias->size() <= 3) return;
    const QDate data = dataDoArquivo(linhasNoticias->first());
    if (!data.isValid()) return;
    // The timer needs a file dated tomorrow: one dated the 10th opens on the 9th alone. It also
    // holds back while any child form is open. A click skips both conditions.
    if (!botao && (hoje != data.addDays(-1) || !TUtilForms_QTX::ChildrenForms().isEmpty())) return;
    // The courses file is read only when the windows are about to open.
    std::optional<QStringList> linhasCursos;
    // A missing courses file merely leaves that window out, but one that exists and can't be read
    // stops the news window too.
    if (!botaoNoticias && QFile::exists(TfrCursosTreinamentos::caminhoArquivo())) {
        linhasCursos = TArquivoNoticias::le(TfrCursosTreinamentos::caminhoArquivo());
        if (!linhasCursos) return;
    }

    // The timer may open both windows, while each button opens just its own.
    if (!botaoCursos) {
        noticias = new TfrNoticias(m_janela);
        noticias->mostra();
    }
    if (!botaoNoticias && linhasCursos && !linhasCursos->isEmpty()) {
        cursos = new TfrCursosTreinamentos(m_janela);
        cursos->mostra();
        if (noticias) {
            // The frames are placed, not the forms inside them: news at x = 100 and 400 wide puts
            // the courses at x = 505, at the same height. This needs the news window to exist,
            // which is so only on the timer's path.
            QWidget *n = TUtilForms_QTX::moldura(noticias);
            TUtilForms_QTX::moldura(cursos)->move(n->x() + n->width() + 5, n->y());
        }
    }
    gravaUltimoDia(hoje);
    // Once opened, the news wait for the next start of the shell.
    if (QTimer *t = m_janela->timer("TimerNoticias")) {
        t->stop();
        // Cutting the connection as well means that a restart of the timer no longer reaches this
        // object.
        disconnect(t, &QTimer::timeout, this, nullptr);
    }
}

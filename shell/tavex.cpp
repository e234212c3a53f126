#include "tavex.h"

#include "avisosweb.h"
#include "fundotavex.h"
#include "gestornotificacoes.h"
#include "linkstavex.h"
#include "noticiascursos.h"
#include "saudeservidor.h"
#include "tarefas.h"
#include "tratadoraplicacao.h"
#include "vigiaconexao.h"
#include "vigiainatividade.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "aplicacao.h"
#include "faqsprincipal.h"
#include "forms.h"
#include "inittavex.h"
#include "leituraarquivo.h"
#include "menus.h"
#include "publicas.h"
#include "rastreio.h"

TfrTavex *frTavex = nullptr;
QString FVersaoTavex;
QString wpWallpaperPersonalizado;
QString CLASSE_FINANCEIRO;
bool FTransacoesAutomaticasLigadoMsg = false;
int wpTavexTipo = 0, wpTavexBrasao = 0;
int CodClienteMAP = 0;
QString NomClienteMAP, VersaoSisMAP, UserNameMAP;
bool InsideAccessViolation = false;
QString UltimoErroMonitorado;
QDateTime DataUltErroMonitorado;
QString cPasswordMonitoramento;

namespace {
// State of the main-window unit: set when the library loads, cleared when it unloads.
struct EstadoDaUnidade {
    EstadoDaUnidade()
    {
        TCapturaPilhas::inicia(); // call stacks of raised exceptions from here on
        InsideAccessViolation = false;
        UltimoErroMonitorado.clear();
        UserNameMAP.clear();
    }
    ~EstadoDaUnidade()
    {
        cPasswordMonitoramento.clear();
        NomClienteMAP.clear();
        VersaoSisMAP.clear();
        UserNameMAP.clear();
        UltimoErroMonitorado.clear();
        CLASSE_FINANCEIRO.clear();
        wpWallpaperPersonalizado.clear();
    }
} g_estado;
}

TfrTavex::TfrTavex()
{
    criaComponentes();
    new TFAQsPrincipal(this);
    new TGestorDeNotificacoes(this); // the toasts
    new TAvisosWeb(this);            // the maker's notices raised as toasts
    new TNoticiasCursos(this);       // the news and course windows and their timer
    new TLinksTavex(this);           // the maker's pages, WhatsApp lines, usage export, shortcut
    new TTarefas(this);              // the pending-work poll and its pop-up
    new TVigiaConexao(this);         // ends the shell once the lost server stops answering
    new TVigiaInatividade(this, areaMDI()); // ends a shell left idle for two hours at night
    new TSaudeServidor(this);        // server health checks and the push-service watch
    new TTratadorAplicacao(this);    // exceptions that reach the event loop
    new TFundoTavex(this);           // background, banner, watermarks, wallpaper menu, BI picture
    FormCreate();
}

TfrTavex::~TfrTavex()
{
    FormDestroy();
    if (frTavex == this) frTavex = nullptr;
}

QMenuBar *TfrTavex::barraMenu() const { return menuBar(); }
TMainMenu *TfrTavex::menuPrincipal(const QString &nome) const { return findChild<TMainMenu *>(nome); }
QMenu *TfrTavex::popup(const QString &nome) const { return findChild<QMenu *>(nome); }
QToolButton *TfrTavex::botao(const QString &nome) const { return findChild<QToolButton *>(nome); }
QTimer *TfrTavex::timer(const QString &nome) const { return findChild<QTimer *>(nome); }
TImageList *TfrTavex::imagens(const QString &nome) const { return findChild<TImageList *>(nome); }

void TfrTavex::setMenu(TMainMenu *menu)
{
    m_menu = menu;
    renderizaMenu();
}

void TfrTavex::StartDetoursVCL() {}

QString TfrTavex::getWallpaperPersonalizado()
{
    QByteArray dados;
    if (TLeituraArquivo::le(TFundoTavex::arquivoWallpaperPersonalizado(), &dados, {64 * 1024}) != TLeituraArquivo::Lido)
        return {};
    return QString::fromUtf8(dados).trimmed().toUpper();
}

// Only the maker's own installations have a special wallpaper.
bool TfrTavex::isWallpaperPersonalizado()
{
    return Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) &&
           QFileInfo::exists(TFundoTavex::arquivoWallpaperPersonalizado());
}

bool AtivaMonitoramentosFiscal()
{
    return WP_SISTEMA == 3 && QFileInfo::exists(TApplicationUtil::CaminhoEXEComBarra() + "AtivaMonitoramentosFiscal.qtx");
}

// Creation and first show of the main window.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "aplicacao.h"
#include "configuracaoservidor.h"
#include "dialogos.h"
#include "encerramento.h"
#include "excecoesinicio.h"
#include "externalutils.h"
#include "forms.h"
#include "formatos.h"
#include "gravalog.h"
#include "ini.h"
#include "inittavex.h"
#include "nomesistema.h"
#include "publicas.h"
#include "tavex.h"

TfrTavex::TfrTavex()
{
    setObjectName("frTavex");
    setWindowTitle("#SISTEMA#");
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("ClientArea");
    m_mdi->setBackground(QColor(0xe8, 0xee, 0xf4));
    setCentralWidget(m_mdi);
    TForm::setAreaMDI(m_mdi);
    statusBar()->setObjectName("sbPrincipal");
    menuBar()->setObjectName("mmPrinc");
    menuBar()->addMenu("#SISTEMA#")->setObjectName("N1");
    montaBarraFerramentas();
    FormCreate();
}

void TfrTavex::montaBarraFerramentas()
{
    m_barra = addToolBar("Ferramentas");
    m_barra->setObjectName("ToolBar1");
    m_barra->setMovable(false);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(m_barra);
        b->setObjectName(nome);
        b->setText(texto);
        b->setToolTip(dica);
        m_barra->addWidget(b);
        return b;
    };
    botao("barra_empresas", "Nenhuma empresa selecionada", "Empresa padrão");
    botao("barra_calendario", "00/00/0000 MMMMM", "Competência do sistema");
    auto *login = botao("barra_login", "Trocar de usuário...", "Trocar de usuário...");
    connect(login, &QToolButton::clicked, this, [this] {
        FechaTelas();
        LoadSenhaUsuario();
    });
    auto *sair = botao("barra_desligar", "Sair", "Sair do tavex.");
    connect(sair, &QToolButton::clicked, this, &QWidget::close);
}

void TfrTavex::FormCreate()
{
    TControleNomeSistema::substituiSistemaEmComponente(this);
    FTransacoesAutomaticasLigadoMsg = false;
    {
        QFile f(TConfiguracaoServidor::caminhoArquivo());
        if (f.open(QIODevice::ReadOnly))
            FTransacoesAutomaticasLigadoMsg = QString::fromUtf8(f.read(1 << 20)).toLower().contains("transacoesautomaticas");
    }
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    try {
        TGravaLogArquivoTXT::PastaPadrao = pasta + "Temp/Logs/";
        QFile::remove(pasta + "debug.qtx");
        FInitTavex = std::make_unique<TInitPacotes>();
        try {
            FInitTavex->FormCreateEvent();
        } catch (const ExceptionSemPermissaoGravacaoLeitura &e) {
            TEncerraTavex::encerra(4, e.Message());
        } catch (const ExceptionFormatoHoraErrado &e) {
            TEncerraTavex::encerra(5, e.Message());
        }
        QFile::remove(pasta + "ajuda.pak");
        FVersaoTavex = TIniQTX::le(pasta + "tavex.ver", "Version", "Version");
        FVersaoBranch = TIniQTX::le(pasta + "tavex.ver", "Version", "Branch");
        if (FVersaoBranch == "proxima") FVersaoBranch = "próxima";
        frTavex = this;
        const QString hoje = DateToStr(QDate::currentDate());
        if (DateToStr(QDate(1982, 8, 7)) != "07/08/1982" || hoje.size() != 10 || !hoje.contains('/'))
            TEncerraTavex::encerra(6, "Suas configurações de data e/ou hora no Windows estão incorretas. "
                                      "Altere e entre novamente no sistema.");
    } catch (const Exception &e) {
        TEncerraTavex::encerra(TEncerramento{
            10, "Houve um erro ao inicializar o sistema (FormCreate) e portanto este será finalizado.\rErro: " +
                    e.Message(),
            QString(), true});
    }
}

void TfrTavex::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!FJaEntrouFormShow) {
        FJaEntrouFormShow = true;
        FormShow();
    }
}

void TfrTavex::FormShow()
{
    try {
        TPublicas::setPersonalizacao(this);
        TInitPacotes::CriaArquivoConexaoComServidor(this);
    } catch (const Exception &e) {
        TEncerraTavex::encerra(TEncerramento{
            10, "Houve um erro ao inicializar o sistema (FormShow) e portanto este será finalizado.\rErro: " +
                    e.Message(),
            QString(), true});
    }
    // Maximised; without a window manager the work area is taken explicitly.
    if (QScreen *tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#"));
    ExternalUtils::SetEmpresaControl(findChild<QToolButton *>("barra_empresas"));
}

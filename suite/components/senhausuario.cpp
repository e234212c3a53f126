#include "senhausuario.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "classestavexbase.h"
#include "excecoes.h"
#include "gravalog.h"
#include "nomesistema.h"
#include "publicas.h"
#include "segredos.h"
#include "senha.h"
#include "sqlmgr.h"
#include "tentativasentrada.h"

TAVEX_REGISTRA_CLASSE(TfrSenhaUsuario)

namespace {
constexpr int kMaxTentativas = 5;
}

TfrSenhaUsuario::TfrSenhaUsuario(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frSenhaUsuario");
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("Acesso ao #SISTEMA#"));
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(TControleNomeSistema::getTextoSubstituindoSistema("<b>#SISTEMAAC#</b>"));
    titulo->setObjectName("lbTitulo");
    lay->addWidget(titulo);
    auto *form = new QFormLayout;
    m_usuario = new QLineEdit;
    m_usuario->setObjectName("edUsuario");
    m_usuario->setMaxLength(60);
    m_senha = new QLineEdit;
    m_senha->setObjectName("edSenha");
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setMaxLength(128);
    form->addRow("&Usuário:", m_usuario);
    form->addRow("&Senha:", m_senha);
    lay->addLayout(form);
    m_mensagem = criaLinhaErro();
    lay->addWidget(m_mensagem);
    m_ok = criaBotoesOkCancelar(lay, "&Entrar", [this] { confirma(); });
    connect(m_senha, &QLineEdit::returnPressed, this, &TfrSenhaUsuario::confirma);
    m_espera = new QTimer(this);
    m_espera->setInterval(1000);
    connect(m_espera, &QTimer::timeout, this, &TfrSenhaUsuario::atualizaEspera);
    connect(m_usuario, &QLineEdit::textChanged, this, &TfrSenhaUsuario::atualizaEspera);
    setFixedSize(360, 180);
}

void TfrSenhaUsuario::atualizaEspera()
{
    const int segundos = TTentativasEntrada::instancia().espera(m_usuario->text(), QDateTime::currentDateTime());
    m_ok->setEnabled(segundos == 0);
    if (segundos == 0) {
        m_espera->stop();
        m_mensagem->setText(m_ultimoErro);
        return;
    }
    m_mensagem->setText(QStringLiteral("Muitas tentativas sem sucesso. Aguarde %1 s para tentar novamente.").arg(segundos));
    if (!m_espera->isActive()) m_espera->start();
}

int TfrSenhaUsuario::autentica(const QString &usuario, const QString &senha, QString *erro)
{
    TSegredos::registra(senha);
    const QString nome = usuario.trimmed();
    if (nome.isEmpty() || senha.isEmpty()) {
        *erro = "Informe o usuário e a senha.";
        return 0;
    }
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCODUSU, BDSENUSU, BDCONTDESATIVOUSU FROM TUSUARIO WHERE UPPER(BDNOMUSU) = UPPER(:nome)");
    q->bind("nome", nome);
    q->Open();
    const QString guardada = q->IsEmpty() ? QString() : q->FN("BDSENUSU").toString();
    const int codigo = q->IsEmpty() ? 0 : q->FN("BDCODUSU").toInt();
    // The same answer, and the same hashing time, whether the user or the password is wrong.
    bool confere = false;
    if (q->IsEmpty()) {
        TSenhaQTX::gastaComoConferencia(senha);
    } else if (TSenhaQTX::danificada(guardada)) {
        TSenhaQTX::gastaComoConferencia(senha);
        TGravaLogArquivoTXT::setLog(
            QStringLiteral("A senha guardada do usuário de código %1 está danificada; a entrada foi recusada").arg(codigo));
    } else {
        confere = TSenhaQTX::confere(senha, guardada);
    }
    if (!confere) {
        *erro = "Usuário ou senha inválidos.";
        return 0;
    }
    if (q->FN("BDCONTDESATIVOUSU").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0) {
        *erro = "Este usuário está desativado. Procure o administrador do sistema.";
        return 0;
    }
    if (TSenhaQTX::precisaRefazer(guardada)) {
        // A hash of an older, lower cost is replaced by one of today's cost.
        TSQLMGRDoPool u;
        u->setSQL("UPDATE TUSUARIO SET BDSENUSU = :senha WHERE BDCODUSU = :codigo");
        u->bind("senha", TSenhaQTX::gera(senha));
        u->bind("codigo", codigo);
        u->ExecSQL();
    }
    return codigo;
}

void TfrSenhaUsuario::confirma()
{
    if (TTentativasEntrada::instancia().espera(m_usuario->text(), QDateTime::currentDateTime()) > 0) {
        atualizaEspera();
        return;
    }
    QString erro;
    int codigo = 0;
    bool semConexao = false;
    try {
        codigo = autentica(m_usuario->text(), m_senha->text(), &erro);
    } catch (const EConexaoPerdida &e) {
        erro = e.Message();
        semConexao = true;
    } catch (const Exception &e) {
        erro = "Não foi possível verificar o usuário: " + e.Message();
    }
    m_senha->clear();
    if (!codigo) {
        // A lost server is no refusal: it is logged as what it is and costs no attempt.
        if (semConexao) {
            TGravaLogArquivoTXT::setLog("Entrada não verificada: " + erro);
            m_mensagem->setText(erro);
            return;
        }
        // The typed name is not logged: people type their password there by mistake.
        TGravaLogArquivoTXT::setLog("Acesso recusado na tela de entrada");
        TTentativasEntrada::instancia().falhou(m_usuario->text(), QDateTime::currentDateTime());
        if (++m_tentativas >= kMaxTentativas) {
            setModalResult(mrCancel);
            return;
        }
        m_ultimoErro = erro;
        m_mensagem->setText(erro);
        atualizaEspera();
        m_senha->setFocus();
        return;
    }
    TTentativasEntrada::instancia().entrou(m_usuario->text());
    TPublicas::limpaUsuario();
    TPublicas::SetCodigoUsuario(this, codigo);
    TPublicas::setPersonalizacao(this);
    WP_DATA_ATUAL = QDate::currentDate().toString("dd/MM/yyyy");
    if (WP_REFERENCIA == 0) WP_REFERENCIA = QDate::currentDate().year() * 100 + QDate::currentDate().month();
    setModalResult(mrOk);
}

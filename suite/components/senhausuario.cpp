#include "senhausuario.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "classestavexbase.h"
#include "excecoes.h"
#include "gravalog.h"
#include "nomesistema.h"
#include "publicas.h"
#include "senha.h"
#include "sqlmgr.h"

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
    setFixedSize(360, 180);
}

int TfrSenhaUsuario::autentica(const QString &usuario, const QString &senha, QString *erro)
{
    const QString nome = usuario.trimmed();
    if (nome.isEmpty() || senha.isEmpty()) {
        *erro = "Informe o usuário e a senha.";
        return 0;
    }
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCODUSU, BDSENUSU, BDCONTDESATIVOUSU FROM TUSUARIO WHERE UPPER(BDNOMUSU) = UPPER(:nome)");
    q->bind("nome", nome);
    q->Open();
    // The same answer whether the user or the password is wrong.
    if (q->IsEmpty() || !TSenhaQTX::confere(senha, q->FN("BDSENUSU").toString())) {
        *erro = "Usuário ou senha inválidos.";
        return 0;
    }
    if (q->FN("BDCONTDESATIVOUSU").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0) {
        *erro = "Este usuário está desativado. Procure o administrador do sistema.";
        return 0;
    }
    return q->FN("BDCODUSU").toInt();
}

void TfrSenhaUsuario::confirma()
{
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
        TGravaLogArquivoTXT::setLog("Acesso recusado para o usuário " + m_usuario->text().trimmed());
        if (++m_tentativas >= kMaxTentativas) {
            setModalResult(mrCancel);
            return;
        }
        m_mensagem->setText(erro);
        m_senha->setFocus();
        return;
    }
    TPublicas::limpaUsuario();
    TPublicas::SetCodigoUsuario(this, codigo);
    TPublicas::setPersonalizacao(this);
    WP_DATA_ATUAL = QDate::currentDate().toString("dd/MM/yyyy");
    if (WP_REFERENCIA == 0) WP_REFERENCIA = QDate::currentDate().year() * 100 + QDate::currentDate().month();
    setModalResult(mrOk);
}

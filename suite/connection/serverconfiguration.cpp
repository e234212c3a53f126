/*
 * Builds the server dialog in code and saves what it holds. The OK button leads to confirma(),
 * which checks the host, writes through TConfiguracaoServidor and closes with mrOk only after a
 * successful write. A refusal or a failed write shows its reason in m_erro and leaves the dialog
 * open for another try.
 */
#include "serverconfiguration.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "configuracaoservidor.h"
#include "nomesistema.h"

// The constructor does not set this pointer; it stays null until whoever creates the dialog
// assigns it.
TfrServerConficuration *frServerConficuration = nullptr;

TfrServerConficuration::TfrServerConficuration(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frServerConficuration");
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("Configuração do servidor - #SISTEMA#"));
    auto *lay = new QVBoxLayout(this);
    auto *intro = new QLabel("Informe o servidor de banco de dados desta instalação.\n"
                             "Use \"local\" para o banco de dados desta própria instalação.");
    intro->setWordWrap(true);
    lay->addWidget(intro);
    if (TConfiguracaoServidor::estado() == TConfiguracaoServidor::Estado::Danificado) {
        auto *aviso = new QLabel("O arquivo de configuração do servidor estava ilegível e será substituído.");
        aviso->setObjectName("lbArquivoIlegivel");
        aviso->setWordWrap(true);
        lay->addWidget(aviso);
    }
    auto *form = new QFormLayout;
    m_host = new QLineEdit("local");
    m_host->setObjectName("edServidor");
    m_banco = new QLineEdit;
    m_banco->setObjectName("edBanco");
    // Only a hint: a field left blank passes an empty text to grava().
    m_banco->setPlaceholderText("padrão da instalação");
    form->addRow("&Servidor:", m_host);
    form->addRow("&Banco de dados:", m_banco);
    lay->addLayout(form);
    m_erro = criaLinhaErro("lbErro");
    lay->addWidget(m_erro);
    criaBotoesOkCancelar(lay, "&OK", [this] { confirma(); });
    resize(420, 200);
}

void TfrServerConficuration::confirma()
{
    const QString host = m_host->text().trimmed();
    // Outer blanks are already trimmed, so " srv01 " passes as "srv01", while "srv 01", a
    // semicolon or a quote is refused.
    if (host.isEmpty() || host.contains(QRegularExpression("[\\s;'\"]"))) {
        m_erro->setText("Informe um endereço de servidor válido, ou \"local\".");
        return;
    }
    QString erro;
    if (!TConfiguracaoServidor::grava(host, m_banco->text(), &erro)) {
        m_erro->setText("Não foi possível gravar a configuração: " + erro);
        return;
    }
    setModalResult(mrOk);
}

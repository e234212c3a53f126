#include "dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "automacao.h"
#include "qtxtypes.h"
#include "textoexterno.h"

namespace {
bool g_suprimidos = false;

QString nomeTipo(TMsgDlgType t)
{
    switch (t) {
    case TMsgDlgType::mtInformation: return "informacao";
    case TMsgDlgType::mtWarning: return "atencao";
    case TMsgDlgType::mtError: return "erro";
    case TMsgDlgType::mtConfirmation: return "confirmacao";
    default: return "mensagem";
    }
}

QMessageBox::Icon icone(TMsgDlgType t)
{
    switch (t) {
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QString semAtalho(QString s) { return s.remove('&'); }
}

void Dialogos::setSuprimidos(bool s) { g_suprimidos = s; }
bool Dialogos::suprimidos() { return g_suprimidos; }

int Dialogos::mostra(TMsgDlgType tipo, const QString &titulo, const QString &textoRecebido,
                     const QStringList &botoes, int padrao)
{
    // Texts often carry what a service or the database answered: never more than a box can
    // hold, and always shown as they are, never read as markup.
    const QString texto = TTextoExterno::limita(textoRecebido, kMaximoTexto);
    auto &aut = TAutomacaoDialogos::instancia();
    if (g_suprimidos) {
        aut.registra(nomeTipo(tipo), titulo, texto, botoes, "suprimido");
        return padrao;
    }
    // Without a GUI there is nobody to ask: answer the default.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        aut.registra(nomeTipo(tipo), titulo, texto, botoes, botoes.value(padrao));
        return padrao;
    }
    // Over the active window, unless that is a transient tool window (a toast), which may
    // go while the box is open and would take the box with it.
    QWidget *pai = QApplication::activeModalWidget();
    if (!pai) pai = QApplication::activeWindow();
    if (pai && pai->windowType() == Qt::Tool) pai = pai->parentWidget() ? pai->parentWidget()->window() : nullptr;
    // On the heap and watched: should its parent still go meanwhile, the box goes with it
    // and counts as closed without a choice.
    QPointer<QMessageBox> box = new QMessageBox(icone(tipo), titulo, texto, QMessageBox::NoButton, pai);
    box->setObjectName("MessageDlgQTX");
    box->setTextFormat(Qt::PlainText);
    QList<QAbstractButton *> bs;
    for (int i = 0; i < botoes.size(); ++i)
        bs.append(box->addButton(botoes[i], i == padrao ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (padrao >= 0 && padrao < bs.size())
        box->setDefaultButton(qobject_cast<QPushButton *>(bs[padrao]));
    int escolhido = -1;
    if (aut.ativa()) {
        const auto resposta = aut.respostaPara(nomeTipo(tipo), texto);
        int alvo = padrao;
        if (resposta && *resposta == "-") alvo = -1; // scripted: nobody answers
        else if (resposta) {
            for (int i = 0; i < botoes.size(); ++i)
                if (semAtalho(botoes[i]).compare(semAtalho(*resposta), Qt::CaseInsensitive) == 0) alvo = i;
        }
        QMessageBox *caixa = box.data();
        QTimer::singleShot(0, caixa, [caixa, &aut] { aut.captura(caixa, "dialogo"); });
        QTimer::singleShot(200, caixa, [&bs, alvo] { if (alvo >= 0 && alvo < bs.size()) bs[alvo]->click(); });
    }
    // Recorded as shown first: the process may end while the box is still open.
    aut.registra(nomeTipo(tipo), titulo, texto, botoes, "(mostrado)");
    box->exec();
    if (box) {
        escolhido = bs.indexOf(box->clickedButton());
        delete box.data();
    }
    aut.registra(nomeTipo(tipo), titulo, texto, botoes, botoes.value(escolhido));
    return escolhido;
}

void MsgOK(const QString &texto)
{
    Dialogos::mostra(TMsgDlgType::mtInformation, QApplication::applicationDisplayName(), texto, {"OK"});
}

void MessageDlgInformation(const QString &texto)
{
    Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", texto, {"OK"});
}

int MessageDlgQTXGlobal(const QString &texto, TMsgDlgType tipo, const QList<int> &botoes,
                        const QStringList &legendas)
{
    static const QHash<int, QString> nomes{{mrOk, "OK"}, {mrCancel, "Cancelar"}, {mrYes, "&Sim"},
                                            {mrNo, "&Não"}, {mrAbort, "Abortar"}, {mrRetry, "Repetir"},
                                            {mrIgnore, "Ignorar"}};
    QStringList caps = legendas;
    if (caps.isEmpty())
        for (int b : botoes) caps << nomes.value(b, "OK");
    const QString titulo = tipo == TMsgDlgType::mtConfirmation ? "Confirmação" : "Informação!";
    const int i = Dialogos::mostra(tipo, titulo, texto, caps);
    if (i < 0) return mrCancel;
    if (!legendas.isEmpty()) return i < botoes.size() ? botoes[i] : 100 + i;
    return botoes.value(i, mrCancel);
}

bool IsServicoTavexConsole()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().compare(
               "ServicoTavexConsole", Qt::CaseInsensitive) == 0;
}

#pragma once
// The "ATENÇÃO" dialog the plug-ins describe in JSON: a title, lines of text and either a
// row of buttons or a login box. Its answer is the number (from 1) of the button pressed.
#include <QJsonObject>
#include <QList>
#include <functional>

#include "button_unificado.h"
#include "forms.h"
#include "simples_qtx.h"

class QLabel;
class TEdit_Unificado;

enum TTipoProcessoAtencao { tpaMensagem, tpaLoginIntranet };

struct RLinhas {
    QString FTexto;
};

// The dialog's parameters as the first entry of its parameter list.
class Q_DECL_EXPORT TObjetoJSON : public QObject {
    Q_OBJECT
public:
    explicit TObjetoJSON(const QJsonObject &objeto = {}, QObject *parent = nullptr);
    // The object written in the text; raises EInvalidArgument when the text is not one.
    static QJsonObject objetoDoTexto(const QString &texto);

    QJsonObject objeto;
};

// The second entry of the parameter list: called once for each button or edit the dialog
// creates, before it is used.
class Q_DECL_EXPORT TOnComponentCreate : public QObject {
    Q_OBJECT
public:
    using Funcao = std::function<void(TTipoProcessoAtencao tipo, QWidget *controle)>;
    explicit TOnComponentCreate(Funcao funcao, QObject *parent = nullptr);

    Funcao Invoke;
};

// The dialog frees itself once it closes, however it was shown (exibe, ShowModal or opened
// by class name): create it with new and hold it with a QPointer. Opened by class name it is
// application-modal but the opener does not wait; the answer comes with respondido(). The
// data captured by the callback and by the buttons' closures must outlive the dialog.
class Q_DECL_EXPORT TfrProcessoAtencao : public TForm, public IFormComSetaListaObj {
    Q_OBJECT
public:
    explicit TfrProcessoAtencao(QObject *owner = nullptr);

    // Entry 0: a TObjetoJSON; entry 1: a TOnComponentCreate or null. Every parameter is
    // checked here, so a wrong one raises to whoever hands the list over.
    void SetListaObj(const TListaObj &prListaObj) override;
    // Builds the dialog (bad parameters raise to the caller before anything is shown),
    // shows it modally and answers the number of the button pressed, 0 when the dialog
    // was closed without one (Esc; ShowModal answers -1 then, never a button's number)
    // or when its owner went meanwhile.
    int exibe();
    // The same in one call, with the parameters as JSON text. The dialog has no owner:
    // the window given only places it.
    static int exibe(const QString &json, TOnComponentCreate::Funcao aoCriar = {}, QWidget *sobre = nullptr);

    // Checks every parameter, then creates the controls; done once.
    void constroi();
    // The buttons' shared click handler: the answer first, then the button's own handler.
    void onButtonClick(QObject *sender);
    // The screen width the dialog's width derives from (0: the dialog's own screen).
    void defineLarguraTela(int largura) { m_larguraTela = largura; }
    int botaoPressionado() const { return m_botaoPressionado; }

    static constexpr int kMaximoBotoes = 20;
    static constexpr int kMaximoLinhas = 100;
    static constexpr int kMaximoCaracteresLinha = 2000;

    QLabel *FHeader = nullptr;
    QList<QLabel *> FLinhas;
    QList<RLinhas> FLinhasParam;
    QList<TButton_Unificado *> FButtons;
    QList<TNotifyERefProc> FButtonsOnClick;
    TEdit_Unificado *edLogin = nullptr;
    TEdit_Unificado *edSenha = nullptr;

signals:
    // The answer as the dialog closes: the button's number, or 0 without one.
    void respondido(int botao);

protected:
    void setVisible(bool visivel) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int larguraTela() const;
    int larguraMaxima() const;
    int larguraBotao(const QString &legenda) const;
    void valida() const;
    QLabel *criaRotulo(const QString &texto, int pontos, int top, int largura, Qt::Alignment alinhamento);
    void constroiBotoes(int &top);
    void constroiLogin(int &top);
    QRect areaDisponivel() const;
    void rolaLinhasSeNaoCouber(int &top);
    void posiciona();
    void responde(int botao);

    QJsonObject FObjParams;
    bool m_temParametros = false;
    TOnComponentCreate::Funcao FOnComponentCreate;
    int m_larguraTela = 0;
    int m_largura = 0;
    int m_botaoPressionado = 0;
    bool m_construido = false;
    bool m_respondido = false;
    QPointer<QWidget> m_sobre; // the window the dialog is centred on
};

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

class Q_DECL_EXPORT TfrProcessoAtencao : public TForm, public IFormComSetaListaObj {
    Q_OBJECT
public:
    explicit TfrProcessoAtencao(QObject *owner = nullptr);

    // Entry 0: a TObjetoJSON; entry 1: a TOnComponentCreate or null.
    void SetListaObj(const TListaObj &prListaObj) override;
    // Builds the dialog (bad parameters raise to the caller before anything is shown),
    // shows it modally and answers the number of the button pressed, 0 when the dialog
    // was closed without one (Esc; ShowModal answers -1 then, never a button's number).
    int exibe();
    // The same in one call, with the parameters as JSON text.
    static int exibe(const QString &json, TOnComponentCreate::Funcao aoCriar = {}, QObject *owner = nullptr);

    // Checks every parameter, then creates the controls; done once.
    void constroi();
    // The buttons' shared click handler: the answer first, then the button's own handler.
    void onButtonClick(QObject *sender);
    // The screen width the dialog's width derives from (0: the dialog's own screen).
    void defineLarguraTela(int largura) { m_larguraTela = largura; }
    int botaoPressionado() const { return m_botaoPressionado; }

    static constexpr int kMaximoBotoes = 20;

    QLabel *FHeader = nullptr;
    QList<QLabel *> FLinhas;
    QList<RLinhas> FLinhasParam;
    QList<TButton_Unificado *> FButtons;
    QList<TNotifyERefProc> FButtonsOnClick;
    TEdit_Unificado *edLogin = nullptr;
    TEdit_Unificado *edSenha = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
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

    QJsonObject FObjParams;
    bool m_temParametros = false;
    TOnComponentCreate::Funcao FOnComponentCreate;
    int m_larguraTela = 0;
    int m_largura = 0;
    int m_botaoPressionado = 0;
    bool m_construido = false;
    bool m_emExibe = false;
};

#pragma once
// Automation of the host's dialogs for unattended runs and end-to-end tests.
// Switched on only by the environment:
//   TAVEX_AUTOMACAO    a script of answers (see README "Automação de diálogos")
//   TAVEX_TRANSCRICAO  file that receives one line per dialog shown and answered
//   TAVEX_CAPTURAS     folder that receives a PNG of every form shown
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class Q_DECL_EXPORT TAutomacaoDialogos {
public:
    static TAutomacaoDialogos &instancia();

    bool ativa() const { return m_ativa; }
    // Answer scripted for a message dialog whose text matches, if any.
    std::optional<QString> respostaPara(const QString &tipo, const QString &texto);
    // One line of the transcript: kind, title, text, buttons and the answer given.
    void registra(const QString &tipo, const QString &titulo, const QString &texto,
                  const QStringList &botoes, const QString &resposta);
    // Called whenever a form is shown: saves a capture and plays the form's script.
    void formularioMostrado(QWidget *form);
    // Saves a PNG of the widget under the captures folder (no-op when not set).
    void captura(QWidget *w, const QString &nome);
    // Saves a PNG of the whole screen (pop-ups included).
    void capturaTela(const QString &nome);
    // Tool buttons whose pop-up an unattended run opens after sign-in, for a picture.
    QStringList popupsAposEntrada() const { return m_popups; }
    QString pastaCapturas() const { return m_capturas; }
    // Milliseconds after sign-in at which an unattended run closes the main window (-1: never).
    int atrasoEncerramento() const { return m_encerra; }
    // The steps an unattended run takes after sign-in, in order, each a script line
    // ("aciona <entry>", "tecla <keys>", "sistema <entry>", "botao <button>", "estado").
    QStringList acoesAposEntrada() const { return m_acoes; }
    // Reloads the environment (tests change it between cases).
    void recarrega();

private:
    TAutomacaoDialogos();
    struct RegraDialogo { QRegularExpression padrao; QString resposta; };
    struct PassoForm { QString acao; QString alvo; QString valor; };
    bool m_ativa = false;
    int m_encerra = -1;
    QStringList m_acoes;
    QStringList m_popups;
    QString m_transcricao;
    QString m_capturas;
    QList<RegraDialogo> m_dialogos;
    QHash<QString, QList<PassoForm>> m_forms;
    QHash<QString, int> m_capturasPorNome;
    QHash<QString, int> m_mostrados; // showings of each form class so far
};

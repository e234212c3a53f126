#include "automacao.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {
constexpr qint64 kMaximo = INT_MAX; // the longest wait a timer takes
}

TAutomacaoDialogos &TAutomacaoDialogos::instancia()
{
    static TAutomacaoDialogos a;
    return a;
}

TAutomacaoDialogos::TAutomacaoDialogos() { recarrega(); }

// Script lines:
//   dialogo <regular expression> => <answer>      answer: a button caption or OK, Sim, Não, Cancelar
//   form <ClassName> preenche <widget>=<text>     types into a line edit of that form, or picks that entry of a list
//   form <ClassName> clica <button>               clicks a button of that form
//   form <ClassName> espera <ms>                  pauses before the next step
//   form <ClassName> captura <name>               saves a PNG of the form as it is now
//   form <ClassName>#<n> ...                      the same, only for the n-th showing of that form
//   aciona <menu entry>                           clicks that menu entry after sign-in
//   abre <ClassName>                              asks the screen loader for that screen after sign-in
//   tecla <keys>                                  presses the keys on the main window (Ctrl+1, Ctrl+Alt)
//   sistema <systems pop-up entry>                clicks that entry of the systems pop-up
//   botao <tool button>                           clicks that tool button of the main window
//   estado                                        writes the window caption and user panel to the transcript
//   digita <text>                                 types the text into the focused control, key by key
//   captura <name>                                saves a PNG of the whole screen as it is now
//   espera <ms>                                   waits that long before the next step
//   texto <control>                               writes that control's text (a list's rows) to the transcript
//   pendencias                                    writes the notification button's state to the transcript
//   clica <control>                               a left click on that control of the main window
//   menutela                                      opens the window menu of the active screen
//   escolhe <entry>                               picks that entry (by name) of the pop-up menu open now
//   janela <action>                               clicks that entry of the active screen's window menu
//   aguarda <file>                                waits until that file exists (60 s at most)
//   (aciona, abre, tecla, sistema, botao, digita, captura, espera, estado and the seven above
//    run in their order, once, after the first sign-in)
//   popup <tool button>                           opens that button's pop-up after sign-in (screen picture)
//   encerra <ms>                                  closes the main window that long after sign-in
void TAutomacaoDialogos::recarrega()
{
    m_dialogos.clear();
    m_forms.clear();
    m_encerra = -1;
    m_acoes.clear();
    m_popups.clear();
    m_mostrados.clear();
    const QString script = qEnvironmentVariable("TAVEX_AUTOMACAO");
    m_transcricao = qEnvironmentVariable("TAVEX_TRANSCRICAO");
    m_capturas = qEnvironmentVariable("TAVEX_CAPTURAS");
    m_ativa = !script.isEmpty() || !m_transcricao.isEmpty();
    if (script.isEmpty()) return;
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    for (QString linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith('#')) continue;
        if (linha.startsWith("popup ")) {
            m_popups << linha.mid(6).trimmed();
        } else if (linha.startsWith("aciona ") || linha.startsWith("abre ") || linha.startsWith("tecla ") ||
                   linha.startsWith("sistema ") || linha.startsWith("botao ") || linha.startsWith("digita ") ||
                   linha.startsWith("captura ") || linha.startsWith("espera ") || linha == QLatin1String("estado") ||
                   linha.startsWith("texto ") || linha == QLatin1String("pendencias") ||
                   linha.startsWith("clica ") || linha == QLatin1String("menutela") ||
                   linha.startsWith("escolhe ") || linha.startsWith("janela ") || linha.startsWith("aguarda ")) {
            m_acoes << linha;
        } else if (linha.startsWith("encerra ")) {
            m_encerra = linha.mid(8).trimmed().toInt();
        } else if (linha.startsWith("dialogo ")) {
            const int seta = linha.lastIndexOf("=>");
            if (seta < 0) continue;
            m_dialogos.append({QRegularExpression(linha.mid(8, seta - 8).trimmed(),
                                                  QRegularExpression::DotMatchesEverythingOption),
                               linha.mid(seta + 2).trimmed()});
        } else if (linha.startsWith("form ")) {
            const QStringList p = linha.mid(5).split(' ', Qt::SkipEmptyParts);
            if (p.size() < 3) continue;
            const QString resto = p.mid(2).join(' ');
            PassoForm passo{p[1], resto, {}};
            const int igual = resto.indexOf('=');
            if (p[1] == "preenche" && igual > 0)
                passo = {p[1], resto.left(igual), resto.mid(igual + 1)};
            m_forms[p[0]].append(passo);
        }
    }
}

std::optional<QString> TAutomacaoDialogos::respostaPara(const QString &tipo, const QString &texto)
{
    for (const auto &r : std::as_const(m_dialogos))
        if (r.padrao.match(texto).hasMatch() || r.padrao.match(tipo).hasMatch())
            return r.resposta;
    return std::nullopt;
}

void TAutomacaoDialogos::registra(const QString &tipo, const QString &titulo, const QString &texto,
                                  const QStringList &botoes, const QString &resposta)
{
    if (m_transcricao.isEmpty()) return;
    QFile f(m_transcricao);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    auto umaLinha = [](QString s) { return s.replace('\r', "\\r").replace('\n', "\\n"); };
    const QString linha = QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                              .arg(tipo, umaLinha(titulo), umaLinha(texto), botoes.join('|'), resposta);
    f.write(linha.toUtf8());
}

void TAutomacaoDialogos::captura(QWidget *w, const QString &nome)
{
    if (m_capturas.isEmpty() || !w) return;
    QDir().mkpath(m_capturas);
    const int n = ++m_capturasPorNome[nome];
    const QString arq = QDir(m_capturas).filePath(n == 1 ? nome + ".png"
                                                          : QStringLiteral("%1-%2.png").arg(nome).arg(n));
    w->grab().save(arq);
}

void TAutomacaoDialogos::capturaTela(const QString &nome)
{
    if (m_capturas.isEmpty()) return;
    QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    QDir().mkpath(m_capturas);
    tela->grabWindow(0).save(QDir(m_capturas).filePath(nome + ".png"));
}

void TAutomacaoDialogos::formularioMostrado(QWidget *form)
{
    if (!form) return;
    const QString classe = QString::fromLatin1(form->metaObject()->className());
    if (!m_capturas.isEmpty())
        QTimer::singleShot(150, form, [this, form, classe] { captura(form, classe); });
    const QString daVez = classe + "#" + QString::number(++m_mostrados[classe]);
    const QString chave = m_forms.contains(daVez) ? daVez : classe;
    if (!m_forms.contains(chave)) return;
    registra("form", classe, form->windowTitle(), {}, "automacao");
    // Waits add up without overflowing: a step too far away never comes.
    qint64 atraso = 0;
    auto adia = [&atraso](qint64 ms) { atraso = std::min(atraso + std::clamp(ms, qint64(0), kMaximo), kMaximo); };
    for (const PassoForm &p : std::as_const(m_forms[chave])) {
        if (p.acao == "espera") {
            adia(p.alvo.toLongLong());
            continue;
        }
        if (atraso >= kMaximo) break;
        QTimer::singleShot(int(atraso), form, [form, p] {
            if (p.acao == "preenche") {
                if (auto *e = form->findChild<QLineEdit *>(p.alvo)) e->setText(p.valor);
                // In a list, the entry with that text becomes the current one.
                if (auto *l = form->findChild<QListWidget *>(p.alvo))
                    if (const auto achados = l->findItems(p.valor, Qt::MatchExactly); !achados.isEmpty())
                        l->setCurrentItem(achados.first());
            } else if (p.acao == "captura") {
                TAutomacaoDialogos::instancia().captura(form, p.alvo);
            } else if (p.acao == "clica") {
                if (auto *b = form->findChild<QAbstractButton *>(p.alvo)) b->click();
            }
        });
        adia(50);
    }
}

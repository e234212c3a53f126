/*
 * Keeps the user's favourite screens, the marks on new menu entries, the muted notifications and a
 * table of menu click actions. Favourites live in TUSUARIO_FAVORITOS with a copy in m_favoritos,
 * and m_usuario tells whose copy it is, so readers reload after a change of user. Adding or
 * removing one writes the database first, then goes through AtualizarFavoritos, which reloads and
 * calls the one registered listener unless updates are suspended.
 */
#include "favoritos.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <algorithm>

#include "alteracoesbanco.h"
#include "configuracaotela.h"
#include "excecoes.h"
#include "gravalog.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "transacao.h"

TControlaFavoritos *TControlaFavoritos::Instancia()
{
    static TControlaFavoritos i;
    return &i;
}

// What stays marked is the parameter's comma-separated list less the entries this user has already
// opened, which ClicarMenuNovo stores under the screen MenuNovo. Both sides are trimmed and
// upper-cased so that they compare equal.
void TControlaFavoritos::carregaNovos()
{
    m_novos.clear();
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = 'MENUSNOVOS'");
    q->Open();
    for (const QString &n : q->FN("BDVALORSTR").toString().split(',', Qt::SkipEmptyParts))
        m_novos.insert(n.trimmed().toUpper());
    q->setSQL("SELECT BDCOMPNAME FROM TUSUARIO_ITEMSTELA_CONFIG WHERE BDCODUSU = :u AND BDTELA = 'MenuNovo'");
    q->bind("u", WP_CODIGOUSUARIO);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) m_novos.remove(q->FN("BDCOMPNAME").toString().trimmed().toUpper());
}

void TControlaFavoritos::defineNovos(const QStringList &nomes)
{
    m_novos.clear();
    for (const QString &n : nomes) m_novos.insert(n.toUpper());
}

bool TControlaFavoritos::MenuNovo(const QString &nome) const { return m_novos.contains(nome.toUpper()); }

void TControlaFavoritos::ClicarMenuNovo(const QString &nome)
{
    // remove comes first: it clears the mark even with nobody signed in, and its false answer for
    // an unmarked entry spares a database write on later clicks.
    if (!m_novos.remove(nome.toUpper()) || WP_CODIGOUSUARIO <= 0) return;
    try {
        TScreenUserConfig::SalvarParaUsuario_Estatico("MenuNovo", nome.toUpper(), "TRUE");
    } catch (const std::exception &e) {
        // Remembering the use is a convenience; the mark is gone for this session anyway.
        TGravaLogArquivoTXT::setLog("Não foi possível lembrar a tela nova aberta " + nome + ": " + mensagemExcecao(e));
    }
}

namespace {
const QList<const char *> kTabelaFavoritos{"TUSUARIO_FAVORITOS"};
}

void TControlaFavoritos::carregaFavoritos()
{
    m_favoritos.clear();
    // Taken before the rows are read: if it moves during the read, the next
    // AtualizarFavoritosDaSessao sees a difference and loads again.
    m_marca = TAlteracoesBanco::marca(kTabelaFavoritos);
    m_usuario = WP_CODIGOUSUARIO;
    if (m_usuario <= 0) return;
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE FROM TUSUARIO_FAVORITOS "
              "WHERE BDCODUSU = :u ORDER BY BDINDICE, BDCLASSETELA");
    q->bind("u", m_usuario);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        TMenuFavorito f;
        f.ClasseTela = q->FN("BDCLASSETELA").toString();
        f.Caption = q->FN("BDCAPTION").toString();
        f.Caminho = q->FN("BDCAMINHO").toString();
        f.Sistema = q->FN("BDCODSIS").toInt();
        f.Index = q->FN("BDINDICE").toInt();
        m_favoritos << f;
    }
}

QList<TMenuFavorito> TControlaFavoritos::getTelasFavoritas()
{
    if (m_usuario != WP_CODIGOUSUARIO) ReloadOrdenacao();
    if (!m_porModulos) return m_favoritos;
    const int atual = TPublicas::GetSistema(TTypeSistema(WP_SISTEMA));
    QList<TMenuFavorito> doSistema;
    for (const TMenuFavorito &f : std::as_const(m_favoritos))
        if (f.Sistema == atual) doSistema << f;
    return doSistema;
}

// The copy changes only after the UPDATE succeeds, and it is not sorted again: the new order shows
// after a reload.
void TControlaFavoritos::UpdateIndexFavorito(const QString &classeTela, int indice)
{
    TSQLMGRDoPool q;
    q->setSQL("UPDATE TUSUARIO_FAVORITOS SET BDINDICE = :i WHERE BDCODUSU = :u AND BDCLASSETELA = :c");
    q->bind("i", indice);
    q->bind("u", WP_CODIGOUSUARIO);
    q->bind("c", classeTela);
    q->ExecSQL();
    for (TMenuFavorito &f : m_favoritos)
        if (f.ClasseTela == classeTela) f.Index = indice;
}

void TControlaFavoritos::GravaOrdemFavoritos(const QList<std::pair<QString, int>> &indices)
{
    TTransacao t;
    for (const auto &[classeTela, indice] : indices) UpdateIndexFavorito(classeTela, indice);
    t.commit();
}

void TControlaFavoritos::ReloadOrdenacao()
{
    try {
        carregaFavoritos();
    } catch (const std::exception &e) {
        // Favourites are a convenience: without the database the list is only empty.
        m_favoritos.clear();
        m_usuario = -1; // read again next time
        TGravaLogArquivoTXT::setLog("Não foi possível ler os favoritos do usuário: " + mensagemExcecao(e));
    }
}

// Requests during a suspension are only noted; however many came, the final resume reloads and
// notifies once.
void TControlaFavoritos::AtualizarFavoritos()
{
    if (m_suspensoes > 0) {
        m_pendente = true;
        return;
    }
    m_pendente = false;
    ReloadOrdenacao();
    notifica();
}

void TControlaFavoritos::AtualizarFavoritosDaSessao()
{
    // Spares the query when neither the user nor the table's mark has changed; the listener is
    // still called.
    if (m_usuario != WP_CODIGOUSUARIO || m_marca != TAlteracoesBanco::marca(kTabelaFavoritos)) {
        AtualizarFavoritos();
        return;
    }
    if (m_suspensoes > 0) {
        m_pendente = true;
        return;
    }
    notifica();
}

void TControlaFavoritos::SuspenderAtualizarFavoritos() { ++m_suspensoes; }

void TControlaFavoritos::RetomarAtualizarFavoritos()
{
    // An unmatched resume is ignored, so the count never goes below zero. Suspensions nest: after
    // two, the first resume leaves 1 and nothing runs, the second reaches 0 and runs the noted
    // update.
    if (m_suspensoes <= 0) return;
    if (--m_suspensoes == 0 && m_pendente) AtualizarFavoritos();
}

// There is a single listener: a new one replaces the last, and a null owner removes it.
void TControlaFavoritos::setOnNotify(QObject *dono, std::function<void()> aoMudar)
{
    m_dono = dono;
    m_aoMudar = dono ? std::move(aoMudar) : std::function<void()>();
}

void TControlaFavoritos::notifica()
{
    if (!m_dono) m_aoMudar = nullptr; // its owner is gone
    if (m_aoMudar) m_aoMudar();
}

bool TControlaFavoritos::AdicionarFavorito(const TMenuFavorito &favorito)
{
    if (WP_CODIGOUSUARIO <= 0 || favorito.ClasseTela.isEmpty() || EhFavorito(favorito.ClasseTela)) return false;
    TSQLMGRDoPool q;
    // A new favourite goes to the end: indexes 1, 2 and 5 give 6, and a user without favourites
    // gets 1.
    q->setSQL("SELECT COALESCE(MAX(BDINDICE), 0) + 1 AS PROXIMO FROM TUSUARIO_FAVORITOS WHERE BDCODUSU = :u");
    q->bind("u", WP_CODIGOUSUARIO);
    q->Open();
    const int indice = q->FN("PROXIMO").toInt();
    q->setSQL("INSERT INTO TUSUARIO_FAVORITOS (BDCODUSU, BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE) "
              "VALUES (:u, :c, :t, :p, :s, :i)");
    q->bind("u", WP_CODIGOUSUARIO);
    q->bind("c", favorito.ClasseTela);
    q->bind("t", favorito.Caption.left(200));
    q->bind("p", favorito.Caminho.left(500));
    q->bind("s", favorito.Sistema);
    q->bind("i", indice);
    q->ExecSQL();
    AtualizarFavoritos();
    return true;
}

bool TControlaFavoritos::RemoverFavorito(const QString &classeTela)
{
    TSQLMGRDoPool q;
    q->setSQL("DELETE FROM TUSUARIO_FAVORITOS WHERE BDCODUSU = :u AND BDCLASSETELA = :c");
    q->bind("u", WP_CODIGOUSUARIO);
    q->bind("c", classeTela);
    const bool removido = q->ExecSQL() > 0;
    if (removido) AtualizarFavoritos();
    return removido;
}

// Class names compare with case, unlike the menu entry names, which are upper-cased first.
bool TControlaFavoritos::EhFavorito(const QString &classeTela)
{
    if (m_usuario != WP_CODIGOUSUARIO) ReloadOrdenacao();
    return std::any_of(m_favoritos.cbegin(), m_favoritos.cend(),
                       [&](const TMenuFavorito &f) { return f.ClasseTela == classeTela; });
}

namespace {
const char *const kTelaSilenciadas = "NotificacaoSilenciada";
}

// Without a valid stored day, which includes a failed read, the kind is shown. Muted on 10
// January, it stores 10 April: hidden through 9 April, shown from the 10th.
bool TControlaFavoritos::NotificacaoHabilitada(const QString &tipo)
{
    // The stored value is the first day on which the kind shows again.
    const QDate volta = QDate::fromString(
        TScreenUserConfig::CarregarDoUsuario_Estatico(kTelaSilenciadas, tipo.left(100)), Qt::ISODate);
    return !volta.isValid() || QDate::currentDate() >= volta;
}

void TControlaFavoritos::DesabilitarNotificacao(const QString &tipo)
{
    // The same cut to 100 characters as in the reader keeps the keys equal. addMonths falls back
    // to the month's last day, so 30 November gives the end of February.
    TScreenUserConfig::SalvarParaUsuario_Estatico(kTelaSilenciadas, tipo.left(100),
                                                  QDate::currentDate().addMonths(3).toString(Qt::ISODate));
}

namespace {
QHash<QString, std::function<void()>> &cliques()
{
    // Built on first use, so entries can be registered even during static initialisation.
    static QHash<QString, std::function<void()>> c;
    return c;
}
}

void TMenuClick::registra(const QString &nomeEntrada, std::function<void()> acao) { cliques()[nomeEntrada.toUpper()] = std::move(acao); }
void TMenuClick::remove(const QString &nomeEntrada) { cliques().remove(nomeEntrada.toUpper()); }

// False means that no action is registered under the name; on true the action has already run.
bool TMenuClick::getOnClick(const QString &nomeEntrada)
{
    auto it = cliques().constFind(nomeEntrada.toUpper());
    if (it == cliques().cend()) return false;
    (*it)();
    return true;
}

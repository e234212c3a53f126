#include "favoritos.h"

#include <QHash>

#include "publicas.h"
#include "sqlmgr.h"

TControlaFavoritos *TControlaFavoritos::Instancia()
{
    static TControlaFavoritos i;
    return &i;
}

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
    if (!m_novos.remove(nome.toUpper()) || WP_CODIGOUSUARIO <= 0) return;
    try {
        TSQLMGRDoPool q;
        q->setSQL("UPDATE OR INSERT INTO TUSUARIO_ITEMSTELA_CONFIG (BDCODUSU, BDTELA, BDCOMPNAME, BDCOMPVALUE) "
                  "VALUES (:u, 'MenuNovo', :n, 'TRUE') MATCHING (BDCODUSU, BDTELA, BDCOMPNAME)");
        q->bind("u", WP_CODIGOUSUARIO);
        q->bind("n", nome.toUpper());
        q->ExecSQL();
    } catch (...) {
        // Remembering the use is a convenience; the mark is gone for this session anyway.
    }
}

namespace {
QHash<QString, std::function<void()>> &cliques()
{
    static QHash<QString, std::function<void()>> c;
    return c;
}
}

void TMenuClick::registra(const QString &nomeEntrada, std::function<void()> acao) { cliques()[nomeEntrada.toUpper()] = std::move(acao); }
void TMenuClick::remove(const QString &nomeEntrada) { cliques().remove(nomeEntrada.toUpper()); }

bool TMenuClick::getOnClick(const QString &nomeEntrada)
{
    auto it = cliques().constFind(nomeEntrada.toUpper());
    if (it == cliques().cend()) return false;
    (*it)();
    return true;
}

/*
 * Loads the screen catalogue into memory and answers searches from it without going back to the
 * database. carrega must run first: it stores each menu row with a system index, rule bits and
 * folded text, in vectors that share the row's index. busca takes the candidates from casamTexto,
 * or all rows when no text is typed, and in one pass counts matches per system and collects the
 * listed rows. casamTexto remembers its last result to narrow the next one, so a search changes
 * state even though it is const.
 */
#include "catalogobusca.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "excecoes.h"

namespace {
bool naFaixa(int codigo) { return codigo >= 80000 && codigo <= 89999; }

// The codes listed when all systems are searched.
bool naListaGeral(int codsis)
{
    return (codsis >= 2 && codsis <= 11) || (codsis >= 13 && codsis <= 19);
}

// Calls f for every code point of the text (an unpaired surrogate counts as itself).
template <typename F>
void porCodigo(QStringView texto, F f)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < n && texto[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, texto[i + 1]));
            // Steps over the low half, which was already used in the pair.
            ++i;
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

void acrescenta(QString &destino, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        destino += QChar(QChar::highSurrogate(c));
        destino += QChar(QChar::lowSurrogate(c));
    } else {
        destino += QChar(char16_t(c));
    }
}

// The order matters: upper-casing first, then dropping a lone mark, then decomposing. "ç" becomes
// "Ç", which splits into "C" and a cedilla, and the cedilla is dropped. Characters with no
// decomposition, or just a compatibility one such as "ﬁ", are added whole.
void dobraLento(QString &destino, char32_t c)
{
    const char32_t u = QChar::toUpper(c);
    if (QChar::category(u) == QChar::Mark_NonSpacing) return;
    if (QChar::decompositionTag(u) != QChar::Canonical) {
        acrescenta(destino, u);
        return;
    }
    const QString decomposto = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_D);
    porCodigo(decomposto, [&](char32_t d) {
        if (QChar::category(d) != QChar::Mark_NonSpacing) acrescenta(destino, d);
    });
}

// The folds of the Latin letters, worked out once: they are almost every letter typed.
constexpr char32_t fimLatino = 0x250;
const QString *tabelaLatina()
{
    // Filled on the first call and never changed afterwards, so the pointer returned stays valid
    // for the rest of the run.
    static const QList<QString> tabela = [] {
        QList<QString> t(fimLatino);
        for (char32_t c = 0; c < fimLatino; ++c) dobraLento(t[c], c);
        return t;
    }();
    return tabela.constData();
}

// Appends without clearing destino, which lets carrega fold row after row into one buffer. ASCII
// is handled by arithmetic ('a' is 97, less 32 is 65, 'A'), other letters below fimLatino by the
// table, and the rest by dobraLento.
void dobraEm(QString &destino, QStringView texto)
{
    const QString *latina = tabelaLatina();
    porCodigo(texto, [&](char32_t c) {
        if (c < 0x80) {
            destino += QChar(char16_t(c >= 'a' && c <= 'z' ? c - 32 : c));
            return;
        }
        if (c < fimLatino) {
            destino += latina[c];
            return;
        }
        dobraLento(destino, c);
    });
}

// Upper-cased letter by letter, without the trailing blanks that an equality ignores.
QString chaveDescricao(const QString &texto)
{
    // Accents are kept here, unlike in dobra: "São " gives "SÃO", which does not equal "SAO".
    QString r;
    r.reserve(texto.size());
    porCodigo(texto, [&](char32_t c) { acrescenta(r, QChar::toUpper(c)); });
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}
} // namespace

bool TCatalogoBusca::temTexto(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

QString TCatalogoBusca::dobra(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    dobraEm(r, texto);
    return r;
}

TMenuLinha TMenuLinha::daConsulta(const QSqlQuery &q)
{
    TMenuLinha l;
    l.MenuItem = q.value(0).toString();
    l.MenuDir = q.value(1).toString();
    l.MenuName = q.value(2).toString();
    // Kept apart from the code because a null read with toInt would look the same as a real code
    // 0.
    l.SemSistema = q.value(3).isNull();
    l.CodSis = l.SemSistema ? 0 : q.value(3).toInt();
    l.Tag = q.value(4).toInt();
    return l;
}

// The reset also drops the remembered matches, which are row indexes and would point at the wrong
// rows after a reload. As it comes before the queries, a failed one does not leave the former
// catalogue in place.
void TCatalogoBusca::carrega(QSqlDatabase db)
{
    *this = TCatalogoBusca();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const auto abre = [&q](const char *sql) {
        if (!q.exec(QLatin1String(sql)))
            throw EDatabaseError(QStringLiteral("Não foi possível ler o catálogo de telas: ") + q.lastError().text());
    };

    QHash<int, Sistema> cadastro;
    abre("SELECT BDCODSIS, BDDESCSIS, BDORDEMQTX FROM TSISTEMA ORDER BY BDCODSIS");
    while (q.next()) {
        Sistema s;
        s.codsis = q.value(0).toInt();
        s.descricao = q.value(1).toString();
        s.ordemNula = q.value(2).isNull();
        s.ordem = q.value(2).toInt();
        cadastro.insert(s.codsis, s);
        m_descricoes.append({chaveDescricao(s.descricao), s.codsis});
        m_temSistemas = true;
    }

    abre("SELECT BDCODREP, BDCHAVEQTX FROM TREPOSITORIO");
    while (q.next()) m_chaves.insert(q.value(0).toInt(), q.value(1).toInt());

    // The search's own order; rows the collation ties keep the order the database gave.
    abre("SELECT BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS, BDTAG FROM TMENU "
         "ORDER BY BDMENUITEM, BDMENUDIR, BDCODSIS");
    QHash<int, int> indiceSistema; // code -> index into m_sistemas; the null code is -1
    while (q.next()) {
        const TMenuLinha l = TMenuLinha::daConsulta(q);

        const int chave = l.SemSistema ? -1 : l.CodSis;
        auto it = indiceSistema.find(chave);
        if (it == indiceSistema.end()) {
            Sistema s;
            if (l.SemSistema) {
                s.nulo = true;
                s.descricao = QStringLiteral("Padrão");
            } else if (cadastro.contains(l.CodSis)) {
                s = cadastro.value(l.CodSis);
            } else {
                // A code used in the menu but absent from TSISTEMA still gets an entry, with no
                // description and a null order.
                s.codsis = l.CodSis;
                s.ordemNula = true;
            }
            it = indiceSistema.insert(chave, int(m_sistemas.size()));
            m_sistemas.append(s);
        }
        m_sistemaDaLinha.append(*it);

        // These rules depend on the row alone, so they are worked out once here and busca just
        // tests bits.
        quint8 regras = 0;
        if (l.SemSistema) regras |= SemSistema;
        else if (naListaGeral(l.CodSis)) regras |= NaListaGeral;
        if (!l.SemSistema && l.CodSis == 2 && l.MenuName.size() >= 2 && QChar::toUpper(l.MenuName[0].unicode()) == 'N' &&
            QChar::toUpper(l.MenuName[1].unicode()) == 'S')
            regras |= FolhaNS;
        if (l.Tag == -7991 || l.Tag == -799 || l.Tag == 799) regras |= TagIntranet;
        if (l.Tag == -1) regras |= TagPersonalizacao;
        m_regras.append(regras);

        // A null caption or path never matches: ' ' || NULL is NULL.
        const auto guarda = [this](const QString &texto, bool comEspaco) {
            if (texto.isNull()) {
                // Null texts still take their two places, because casamTexto finds row i at 4 * i.
                m_pos << -1 << -1;
                return;
            }
            // For a first row with caption "Férias" and path "Folha" the buffer holds "
            // FERIASFOLHA" and the positions are 0, 7, 7, 12.
            m_pos << int(m_textos.size());
            if (comEspaco) m_textos += QLatin1Char(' ');
            dobraEm(m_textos, texto);
            m_pos << int(m_textos.size());
        };
        guarda(l.MenuItem, true);
        guarda(l.MenuDir, false);
        m_linhas.append(std::move(l));
    }
    m_textos.squeeze();
}

QVector<int> TCatalogoBusca::casamTexto(const QString &texto) const
{
    const QString naVia = dobra(texto);
    // The leading blank ties a caption match to the start of a word: "fer" finds " EMITIR FERIAS"
    // but not " TRANSFERIR". The path is searched without it, so there a match may begin anywhere.
    const QString noItem = QLatin1Char(' ') + naVia;
    const QChar *base = m_textos.constData();
    const int *pos = m_pos.constData();
    const auto casa = [&](int i) {
        const int *p = pos + 4 * i;
        // Each view ends at its own text's limit, so a match cannot run from a caption into the
        // path stored next to it.
        return (p[0] >= 0 && QStringView(base + p[0], p[1] - p[0]).contains(noItem)) ||
               (p[2] >= 0 && QStringView(base + p[2], p[3] - p[2]).contains(naVia));
    };
    QVector<int> r;
    // A text that extends the last one can only match rows the last one matched.
    if (m_temUltima && naVia.startsWith(m_ultimaDobra)) {
        r.reserve(m_ultimasCasadas.size());
        for (int i : std::as_const(m_ultimasCasadas))
            if (casa(i)) r.append(i);
    } else {
        const int n = int(m_linhas.size());
        for (int i = 0; i < n; ++i)
            if (casa(i)) r.append(i);
    }
    // Going from "FE" to "FER" tests just the remembered rows; going back to "FE" scans them all
    // again. Both ways keep rows in ascending order, which is the caption order. Since these
    // members are written by a const method, two searches on one catalogue must not overlap.
    m_ultimaDobra = naVia;
    m_ultimasCasadas = r;
    m_temUltima = true;
    return r;
}

TResultadoBusca TCatalogoBusca::busca(const TCriterioBusca &c) const
{
    TResultadoBusca r;
    const bool comTexto = temTexto(c.texto);
    const QVector<int> casadas = comTexto ? casamTexto(c.texto) : QVector<int>();
    const int total = comTexto ? int(casadas.size()) : int(m_linhas.size());

    // The two flags differ when all systems are searched: with codsis -1 the "NS" payroll rows are
    // kept out of the items but still counted in the filter.
    const bool folhaNoFiltro = c.codsis == 0 || c.codsis == 2;
    const bool folhaNosItens = c.codsis < 1 || c.codsis == 2;
    quint8 ocultas = 0;
    // A code within 80000 to 89999 keeps the rows with its tag visible; any other, such as the
    // default 0, adds the tag to the mask that hides them.
    if (!naFaixa(c.usuarioIntranet)) ocultas |= TagIntranet;
    if (!naFaixa(c.personalizacao)) ocultas |= TagPersonalizacao;

    QVector<int> contagem(m_sistemas.size(), 0);
    r.itens.reserve(total);
    for (int k = 0; k < total; ++k) {
        const int i = comTexto ? casadas[k] : k;
        const quint8 g = m_regras[i];
        const bool nulo = g & SemSistema;
        bool doSistema = true;
        // With codsis 5, apenasModulo leaves the rows of system 5 alone, and without it the rows
        // with no system join them. With 0 just the latter pass, and with a negative code
        // doSistema stays true for each row.
        if (c.codsis > 0)
            doSistema = c.apenasModulo ? (!nulo && m_linhas[i].CodSis == c.codsis) : (nulo || m_linhas[i].CodSis == c.codsis);
        else if (c.codsis == 0)
            doSistema = nulo;
        const bool folhaNS = g & FolhaNS;
        // The count does not look at ocultas or at the general list, so a system's Total may
        // exceed the number of its rows in itens.
        if (doSistema && !(folhaNoFiltro && folhaNS)) ++contagem[m_sistemaDaLinha[i]];
        const bool listado = c.codsis < 0 ? (nulo ? !c.apenasModulo : bool(g & NaListaGeral)) : doSistema;
        if (listado && !(folhaNosItens && folhaNS) && !(g & ocultas)) r.itens.append(i);
    }

    // The filter list, by display order; a null order comes first, as the database sorts it.
    struct Linha {
        bool ordemNula;
        int ordem, prioridade, codsis;
        TFiltroLinha linha;
    };
    QList<Linha> linhas;
    // Order -1 puts the back row ahead of "Padrão" at 0 and of systems with positive orders;
    // systems with a null order still come before it.
    if (c.codsis >= 0 && m_temSistemas) linhas.append({false, -1, 0, -1, {-1, -1, QStringLiteral("voltar"), -1}});
    for (int s = 0; s < m_sistemas.size(); ++s) {
        if (contagem[s] == 0) continue;
        const Sistema &sis = m_sistemas[s];
        const int ordem = sis.nulo ? 0 : sis.ordem;
        linhas.append({!sis.nulo && sis.ordemNula, ordem, 1, sis.codsis,
                       {sis.codsis, sis.ordemNula ? 0 : ordem, sis.descricao, contagem[s]}});
    }
    // Null orders sort first, then the order, the priority and the code. "Padrão" has order 0 and
    // code 0, so it precedes a system of order 0 with a higher code.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        if (a.ordemNula != b.ordemNula) return a.ordemNula;
        if (a.ordem != b.ordem) return a.ordem < b.ordem;
        if (a.prioridade != b.prioridade) return a.prioridade < b.prioridade;
        return a.codsis < b.codsis;
    });
    r.filtro.reserve(linhas.size());
    for (const Linha &l : std::as_const(linhas)) r.filtro.append(l.linha);
    return r;
}

int TCatalogoBusca::codSisDaDescricao(const QString &descricao) const
{
    const QString chave = chaveDescricao(descricao);
    // The list was read by ascending code, so when two systems share a description the lower code
    // is returned.
    for (const auto &d : m_descricoes)
        if (d.first == chave) return d.second;
    return -1;
}

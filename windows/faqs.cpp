#include "faqs.h"

#include <QLabel>
#include <QUrl>

#include "catalogo.h"
#include "gravalog.h"
#include "politicalinks.h"
#include "textoexterno.h"
#include "publicas.h"
#include "sqlmgr.h"

namespace {
// Font colour of the links (6634533 as the suite stores colours: blue, green, red).
const QColor kCorLink(0x25, 0x3C, 0x65);

const char *const kColunas = "F.BDID, F.BDFAQID, F.BDNOMEFAQ, F.BDORDEM, F.BDCODSIS, F.BDLINK, O.BDID AS BDOCULTADO";

// The system's highlights, and the common highlights in positions the system leaves free.
const QString kDestaques = QStringLiteral(
    "select first 4 %1 from ("
    " select A.BDID, A.BDFAQID, A.BDNOMEFAQ, A.BDORDEM, A.BDCODSIS, A.BDLINK from TFAQ_WEB A"
    " where A.BDCODSIS = :sistema and A.BDORDEM > 0"
    " union"
    " select C.BDID, C.BDFAQID, C.BDNOMEFAQ, C.BDORDEM, C.BDCODSIS, C.BDLINK from TFAQ_WEB C"
    " where C.BDCODSIS = 50 and C.BDORDEM > 0 and not exists"
    " (select 1 from TFAQ_WEB D where D.BDCODSIS = :sistemaPosicao and D.BDORDEM = C.BDORDEM)"
    ") F left join TFAQ_WEB_OCULTADOS O"
    " on (O.BDCODSIS = :sistemaOculto and O.BDCODUSU = :usuario and O.BDID = F.BDID)")
    .arg(QLatin1String(kColunas));

// Articles that are not highlighted: the system's first ones, with the first common one
// when asked for; the system's own come first for a system whose code is above 50.
QString sqlNaoDestacados(bool comComum)
{
    QString interna = QStringLiteral("select first :quantidade A.BDID, A.BDFAQID, A.BDNOMEFAQ, A.BDORDEM, A.BDCODSIS, "
                                     "A.BDLINK from TFAQ_WEB A where A.BDCODSIS = :sistema and A.BDORDEM = 0");
    if (comComum)
        interna += QStringLiteral(" union select first 1 C.BDID, C.BDFAQID, C.BDNOMEFAQ, C.BDORDEM, C.BDCODSIS, "
                                  "C.BDLINK from TFAQ_WEB C where C.BDCODSIS = 50 and C.BDORDEM = 0");
    return QStringLiteral("select first 4 %1 from (%2) F left join TFAQ_WEB_OCULTADOS O"
                          " on (O.BDCODSIS = :sistemaOculto and O.BDCODUSU = :usuario and O.BDID = F.BDID)"
                          " order by F.BDCODSIS desc")
        .arg(QLatin1String(kColunas), interna);
}

// The time clock shows the payroll's articles that are not highlighted.
int sistemaNaoDestacados(int sistemaWeb) { return sistemaWeb == 60 ? 52 : sistemaWeb; }

// The current row as a record; false (with a line in the log) when its address is unusable.
bool le(const TSQLMGR *q, TRegistroFAQ &r)
{
    r.Id = q->FN("BDID").toInt();
    r.FaqId = q->FN("BDFAQID").toInt();
    r.NomeFAQ = q->FN("BDNOMEFAQ").toString();
    r.Ordem = q->FN("BDORDEM").toInt();
    r.Link = q->FN("BDLINK").toString().trimmed();
    r.Oculto = q->FN("BDOCULTADO").toInt() > 0;
    if (TUtil_FAQs::linkValido(r.Link)) return true;
    const QString bruto = q->FN("BDLINK").toString();
    const QString link = TTextoExterno::paraLog(TTextoExterno::semCredenciais(bruto, QUrl(bruto.trimmed())), 200);
    TGravaLogArquivoTXT::setLog(QStringLiteral("FAQ %1 (BDID %2) ignorado: endereço %3")
                                    .arg(r.FaqId)
                                    .arg(r.Id)
                                    .arg(link.trimmed().isEmpty() ? QStringLiteral("vazio")
                                                                  : "inválido \"" + link + '"'));
    return false;
}

void abre(TSQLMGR *q, const QString &sql, const QList<std::pair<const char *, int>> &valores)
{
    q->setSQL(sql);
    for (const auto &[nome, valor] : valores) q->bind(QLatin1String(nome), valor);
    q->Open();
}
}

int TUtil_FAQs::GetSistemaWeb(TTypeSistema sistema)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(sistema);
    return s ? s->idWeb : 0;
}

bool TUtil_FAQs::linkValido(const QString &link)
{
    return TPoliticaLinks::permitido(QUrl(link.trimmed(), QUrl::StrictMode));
}

QList<TRegistroFAQ> TUtil_FAQs::getFAQs(TTypeSistema prCodSis)
{
    const int sistema = GetSistemaWeb(prCodSis);
    QList<TRegistroFAQ> resultado(4);
    int retornados = 0;
    bool temPosicao4 = false;
    TSQLMGRDoPool q;
    abre(q.get(), kDestaques,
         {{"sistema", sistema}, {"sistemaPosicao", sistema}, {"sistemaOculto", sistema}, {"usuario", WP_CODIGOUSUARIO}});
    for (bool ha = q->First(); ha; ha = q->Next()) {
        TRegistroFAQ r;
        if (!le(q.get(), r)) continue;
        ++retornados;
        temPosicao4 = temPosicao4 || r.Ordem == 4;
        if (r.Ordem >= 1 && r.Ordem <= 4) resultado[r.Ordem - 1] = r;
    }
    if (retornados >= 4) return resultado;

    int quantidade = 4 - retornados;
    const bool comComum = !temPosicao4;
    if (comComum) --quantidade;
    const int sistemaLivres = sistemaNaoDestacados(sistema);
    abre(q.get(), sqlNaoDestacados(comComum),
         {{"quantidade", quantidade}, {"sistema", sistemaLivres}, {"sistemaOculto", sistemaLivres},
          {"usuario", WP_CODIGOUSUARIO}});
    for (bool ha = q->First(); ha; ha = q->Next()) {
        TRegistroFAQ r;
        if (!le(q.get(), r)) continue;
        for (TRegistroFAQ &livre : resultado)
            if (livre.FaqId == 0) {
                livre = r;
                break;
            }
    }
    return resultado;
}

void TUtil_FAQs::addFAQsLabel(const QList<QLabel *> &prArrayLabel, const QList<TRegistroFAQ> &prArrayRegistros)
{
    for (QLabel *l : prArrayLabel) {
        // Titles and addresses come from the help centre's copy in the database: text, never markup.
        l->setTextFormat(Qt::PlainText);
        l->clear();
        l->setToolTip(QString());
        l->setProperty("Tag", 0);
        l->hide();
    }
    for (int i = 0; i < prArrayRegistros.size(); ++i) {
        const TRegistroFAQ &r = prArrayRegistros[i];
        if (r.Oculto || r.Id <= 0) continue;
        for (QLabel *l : prArrayLabel) {
            if (!l->text().isEmpty()) continue;
            l->setText(QStringLiteral("FAQ %1 - %2").arg(r.FaqId).arg(r.NomeFAQ));
            l->setToolTip(r.Link); // an address the link policy allows: no markup in it
            l->setProperty("Tag", i);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, kCorLink);
            l->setPalette(p);
            l->show();
            break;
        }
    }
}

void TUtil_FAQs::ocultarFAQ(int prCodUsuario, const TRegistroFAQ &prRegistroFAQ)
{
    // Recorded under the code the slot's hidden test reads: the system's own for a
    // highlight, the one its other articles come from for an article that is not.
    const int sistema = GetSistemaWeb(TTypeSistema(WP_SISTEMA));
    TSQLMGRDoPool q;
    // A row already hidden is not recorded twice (the list has no key of its own).
    q->setSQL("INSERT INTO TFAQ_WEB_OCULTADOS (BDID, BDCODUSU, BDCODSIS) SELECT CAST(:id AS INTEGER), "
              "CAST(:usuario AS INTEGER), CAST(:sistema AS INTEGER) "
              "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TFAQ_WEB_OCULTADOS X "
              "WHERE X.BDID = :idExiste AND X.BDCODUSU = :usuarioExiste AND X.BDCODSIS = :sistemaExiste)");
    const int codigo = prRegistroFAQ.Ordem > 0 ? sistema : sistemaNaoDestacados(sistema);
    for (const auto &[nome, valor] : {std::pair{"id", prRegistroFAQ.Id}, {"usuario", prCodUsuario}, {"sistema", codigo},
                                      {"idExiste", prRegistroFAQ.Id}, {"usuarioExiste", prCodUsuario},
                                      {"sistemaExiste", codigo}})
        q->bind(QLatin1String(nome), valor);
    q->ExecSQL();
}

void TUtil_FAQs::mostraFAQsOcultados(int prCodUsuario)
{
    TSQLMGRDoPool q;
    q->setSQL("DELETE FROM TFAQ_WEB_OCULTADOS WHERE BDCODUSU = :usuario");
    q->bind("usuario", prCodUsuario);
    q->ExecSQL();
}

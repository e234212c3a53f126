#pragma once
// The statements the suite sends to the maker's web database, word for word. The web
// service runs only these (compared without regard to blanks and case), with the
// values bound to their ":name" parameters.
namespace InstrucoesWeb {
// "Novo Servidor": this computer's server reported as the installation's current one.
inline constexpr const char *InsereServidorNovo =
    "INSERT INTO wsmultiwebdebug_tavex_srvnovo (PESSOAID, SISTEMAID, NUMEROHD, DATASRVNOVO) "
    "VALUES (:pessoa, 50, :hd, CURRENT_DATE)";

// The FAQ highlights editor.
inline constexpr const char *ListaDestaques =
    "select d.id, d.faqid, f.pergunta, d.dataInicial, d.dataFinal, d.ordem, d.QuemDestacou, p.nomeCompleto "
    "from ws_faq_destacado d join faq f on (f.faqId = d.faqId) left join pessoa p on (p.pessoaID = d.QuemDestacou) "
    "where d.codsis = :codsis and d.ordem > 0 and d.dataFinal >= :hoje order by d.ordem, d.id";
inline constexpr const char *PerguntaPublicada =
    "select pergunta from faq where faqId = :faqid and situacao = 'Publicada' and publicarPara = 'Ambos'";
inline constexpr const char *PerguntaFAQ = "select pergunta from faq where faqId = :faqid";
inline constexpr const char *ContaDestaquesNoPeriodo =
    "select count(*) from ws_faq_destacado where codsis = :codsis and ordem = :ordem "
    "and dataInicial <= :inicio and dataFinal >= :fim";
inline constexpr const char *InsereDestaque =
    "insert into ws_faq_destacado (faqId, dataInicial, dataFinal, ordem, codsis, QuemDestacou) "
    "values (:faqid, :inicio, :fim, :ordem, :codsis, :quem)";
inline constexpr const char *ExcluiDestaque = "delete from ws_faq_destacado where faqId = :faqid and id = :id";

// Course enrolment: a second enrolment of the same user in the same course updates it.
inline constexpr const char *InscreveCurso =
    "insert into cursoinscricoes (cursoId, clienteId, usuarioAdicionalACSLogin, fichaOK, filaEspera, "
    "dataHoraInscricao, loginInscricao) values (:curso, :cliente, :login, 1, 0, :datahora, :loginInscricao) "
    "on conflict (cursoId, clienteId, usuarioAdicionalACSLogin) do update set fichaOK = excluded.fichaOK, "
    "filaEspera = excluded.filaEspera, dataHoraInscricao = excluded.dataHoraInscricao, "
    "loginInscricao = excluded.loginInscricao";

// Usage counters of an installation: the latest total of each option replaces the last one sent.
inline constexpr const char *GravaRecursoUtilizado =
    "insert into recursosutilizados (clienteId, recurso, sistema, quantidade, ultimoUso, dataEnvio) "
    "values (:cliente, :recurso, :sistema, :quantidade, :ultimouso, :envio) "
    "on conflict (clienteId, recurso, sistema) do update set quantidade = excluded.quantidade, "
    "ultimoUso = excluded.ultimoUso, dataEnvio = excluded.dataEnvio";

inline constexpr const char *Todas[] = {InsereServidorNovo, ListaDestaques,          PerguntaPublicada,
                                        PerguntaFAQ,        ContaDestaquesNoPeriodo, InsereDestaque,
                                        ExcluiDestaque,     InscreveCurso,           GravaRecursoUtilizado};
}

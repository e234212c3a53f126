// The window's owner-drawn menus: one style for the systems' menus and the pending-work
// pop-up, fed with the window's image lists and its pending-work state.
#include <QMenu>

#include "desenhomenu.h"
#include "forms.h"
#include "publicas.h"
#include "tavex.h"

// This may be called again: the style is created and tied to the pop-up once, while the image
// lists and the picture index are assigned at every call. A change of FNewReleaseImagem therefore
// needs another call to reach the style.
void TfrTavex::configuraDesenhoMenus()
{
    if (!m_estiloMenus) {
        m_estiloMenus = new TEstiloMenuTavex(this);
        // The callback reads the window's flags at the moment it is asked, so a change in the
        // pending work needs no new style.
        m_estiloMenus->tarefas.IsNegrito = [this](const QString &nome) { return IsNegrito(nome); };
        // setStyle() does not take ownership, so the style must live as long as the pop-up uses
        // it.
        if (QMenu *tarefas = popup("pmTarefas")) tarefas->setStyle(m_estiloMenus);
    }
    m_estiloMenus->menus.imagens = imagens("imMenu");
    m_estiloMenus->menus.imagemNovo = FNewReleaseImagem;
    m_estiloMenus->tarefas.imagens = imagens("imTarefas");
}

bool TfrTavex::IsNegrito(const QString &nome) const
{
    struct Regra {
        const char *entrada;
        bool negrito;
    };
    // The table is built at each call and so holds the current values: FNotasErro at 3 makes
    // "barra_buscaPush" bold, at 0 it does not. The two texts compared with "0" count as pending
    // for any other content, an empty text included.
    const Regra tabela[] = {
        {"barra_Pirex", FPreviaRescPirex},
        {"barra_TRV", FExtratosTRV},
        {"barra_cartaocredito", FExtratosCartaoCredito},
        {"barra_arquivamento", FArquivamentosNovos},
        {"barra_speds", FValidacoesSpedsNovas},
        {"barra_eSocial", FEventoseSocial},
        {"barra_participantes", FParticipantesErro > 0},
        {"barra_buscaPush", FNotasErro > 0},
        {"barra_statusPush", FProcessoPush > 0},
        {"barra_tarefasAutomaticas", FTarefasAutomaticas},
        {"barra_ambienteFenda", FProcessosFenda},
        {"barra_dashboard", FDashboard},
        {"barra_depreciacao", FDepreciacaoAutomatica},
        {"barra_Computadorescomconfiguraoregionalincorreta1", !FPendenciasConfigRegionais.isEmpty()},
        {"barra_CertificadosVencidos", FQtdCertificadosVencidos != 0},
        {"barra_DCTFWeb", FTemDCTFWebNaoIntegrada},
        {"barra_EmailFinanceiroVencendo", FEmailFinanceiroVencendo},
        {"barra_PirexSocial_Erros", FArquivosPirexErros},
        {"barra_TarefasUsuarioTreeView", FTarefasUsuario},
        {"barra_mirant", FNotasMirant != QLatin1String("0")},
        {"barra_MirantDirect", FNotasMirantDirect != QLatin1String("0")},
        {"barra_PirexSocial_Importacao", FArquivosImpPirex},
        {"barra_AuditorFolha", FAuditorFolha},
        {"barra_parcelatributos", FParcelasTributosAtrasadas},
        {"barra_reinf", FEvtReinf},
        {"barra_AtendimentoWEB", FAtendimentoWeb},
        {"barra_Omie", !WP_RETORNO_OMIE.isEmpty()},
    };
    for (const Regra &r : tabela)
        if (nome == QLatin1String(r.entrada)) return r.negrito;
    // Names are compared exactly, case included; an entry that is not in the table is never bold.
    return false;
}

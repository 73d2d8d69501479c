// S-1000, employer information, from ES_1000 and the company record.
#include "builders/RegistroBuilders.h"
#include "builders/TraducoesCodigos.h"
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

void GeraS1000(TContextoBuilder& ctx, const TLinhaFonte& es) {
    ctx.eMostraMsgAguarde = true;
    TevtInfoEmpregador& e =
        Inicia<TevtInfoEmpregador>(ctx, TTipoEvento::teS1000, es, "Empresa Raiz:" + es.Texto("NO_REG"));
    Cabecalho(ctx, e);
    Validade(ctx, es, "INIVALID", "FIMVALID", e.infoEmpregador.idePeriodo.IniValid,
             e.infoEmpregador.idePeriodo.FimValid);

    TInfoCadastro& info = e.infoEmpregador.infoCadastro;
    // Three cases set the name and tax class. Normally they are the run's company name and the
    // class translated from CLASSTRIB. With excluirS1000 in restricted production they are the
    // removal marker and ct00. With excluirS1000 in production neither is set here.
    if (!ctx.excluirS1000) {
        info.NmRazao = ctx.nomeEmpresa;
        info.ClassTrib = BuscaClassTrib(ctx.validacoes, es.Texto("CLASSTRIB"));
    } else if (ctx.ambienteHomologacao) {
        // Removal of the employer from the restricted production base. This event's operation was
        // already taken; the reset acts on the events built after it.
        ctx.operacao = 0;
        ctx.grupo = 0;
        info.NmRazao = "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita";
        info.ClassTrib = TpClassTrib::ct00;
        if (ctx.linhaAguarde) ctx.linhaAguarde("Esta operação pode falhar se tiver Consulta de Protocolo Pendentes");
    }
    // In production the removal leaves the name empty: its validation line stops the batch.

    info.NatJurid = es.Texto("NATJURID");
    // INDCOOP "0" to "3" maps by its position in the list to TpIndCoop, so "2" gives the third
    // value; any other text leaves IndCoop as it was.
    const int coop = Posicao(es.Texto("INDCOOP"), {"0", "1", "2", "3"});
    if (coop >= 0) info.IndCoop = static_cast<TpIndCoop>(coop);
    // Only a literal "0" means not a construction company; any other text, blank included, counts
    // as one. The two indicators below follow the same rule.
    info.IndConstr =
        es.Texto("INDCONSTR") == "0" ? TpIndConstr::iconNaoeConstrutora : TpIndConstr::iconEmpresaConstrutora;
    info.IndDesFolha =
        es.Texto("INDDESFOL") == "0" ? TpIndDesFolha::idfNaoAplicavel : TpIndDesFolha::idfEmpresaenquadradanosArt7_9;
    info.IndOptRegEletron =
        es.Texto("INDOPREGP") == "0" ? TpIndOptRegEletron::iorNaooptou : TpIndOptRegEletron::iorOptoupeloregistro;
    info.IndEntEd = SimNao(es.Texto("INDENTED"));
    const std::string ett = es.Texto("INDETT");
    info.IndEtt = SimNao(ett);
    // The ETT registration number is written only for an ETT (INDETT "S") whose company record has
    // a non-blank NRREGETT.
    if (ett == "S" && !Trim(ctx.empresa.TextoOpcional("NRREGETT")).empty()) info.nrRegEtt = es.Texto("NRREGETT");

    info.Contato.NmCtt = es.Texto("NMCTT");
    info.Contato.CpfCtt = es.Texto("CPFCTT");
    info.Contato.FoneFixo = es.Texto("FONEFIXO");
    info.Contato.FoneCel = es.Texto("FONECEL");
    info.Contato.Email = es.Texto("EMAIL");

    // Exactly one software-house entry is added, copied from the frame.
    info.SoftwareHouse.Add() = ctx.softwareHouse;

    // INDSITPJ "0" to "4" fills the PJ situation by position; the PF situation is read only when
    // INDSITPJ is blank, so a non-blank INDSITPJ outside the list fills neither.
    const std::string sitPJ = es.Texto("INDSITPJ");
    const int pj = Posicao(sitPJ, {"0", "1", "2", "3", "4"});
    if (pj >= 0) info.InfoComplementares.SituacaoPJ().IndSitPJ = static_cast<tpIndSitPJ>(pj);
    if (TextoVazio(sitPJ)) {
        const int pf = Posicao(es.Texto("INDSITPF"), {"0", "1", "2"});
        if (pf >= 0) info.InfoComplementares.SituacaoPF().IndSitPF = static_cast<tpIndSitPF>(pf);
    }

    ctx.validacoes.AdicionaValidacao("NmRazao", info.NmRazao, "");
    ctx.validacoes.AdicionaValidacao("NmCtt", info.Contato.NmCtt, "");
    ctx.validacoes.AdicionaValidacao("CpfCtt", info.Contato.CpfCtt, "");
    ctx.validacoes.AdicionaValidacao("NatJurid", info.NatJurid, "");
}

// The Individual tab's line, "name - inscription", read from optional columns so a row without
// them still gets a description.
std::string DescricaoS1000(const TLinhaFonte& l) {
    return Trim(l.TextoOpcional("NMRAZAO")) + " - " + l.TextoOpcional("NRINSC");
}

// Only the located row is read here; ctx.empresa is not consulted.
void CabecalhoS1000(const TLinhaFonte& l, TCabecalhoEmpresa& c) {
    c.nomeEmpresa = Trim(l.TextoOpcional("NMRAZAO"));
    c.classTrib = l.Texto("CLASSTRIB");
    c.natJurid = l.Texto("NATJURID");
}

} // namespace tarvex::builders

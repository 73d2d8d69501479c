/*
 * Writes the complementary groups of a worker without employment link, together with the category
 * test that decides whether natAtividade is written. GerarInfoComplementaresTSV first works out
 * which subgroups have data and returns without writing anything when none has. Otherwise it opens
 * infoComplementares and writes each present subgroup in a fixed order. The inicio flag limits
 * fgts, union officer and assigned-worker data to the start event, while position, pay and trainee
 * data can appear in either event.
 */
#include "esocial/grupos/GruposSemVinculo.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

namespace {

// Called only when VrSalFx is above zero, so this path never writes vrSalFx as zero.
void GerarRemuneracaoTSV(TGerador& g, const TRemuneracao& r) {
    TGrupoXML remuneracao(g, "remuneracao");
    g.wCampo(tcDe2, "", "vrSalFx", 1, 14, ocObrigatorio, r.VrSalFx);
    g.wCampo(tcStr, "", "undSalFixo", 1, 1, ocObrigatorio, TextoDe(r.UndSalFixo));
    g.wCampo(tcStr, "", "dscSalVar", 3, 255, ocOpcional, r.DscSalVar);
}

} // namespace

// Returns false for the five listed categories whatever natAtividade holds. Any other category
// writes the field unless the value is navNaoInformar. For example, codCateg 901 gives false, and
// codCateg 101 with any value other than navNaoInformar gives true.
bool EscreveNatAtividade(int codCateg, tpNatAtividade natAtividade) {
    for (int semNatureza : {721, 722, 305, 771, 901})
        if (codCateg == semNatureza) return false;
    return natAtividade != tpNatAtividade::navNaoInformar;
}

void GerarInfoComplementaresTSV(TGerador& g, const TinfoComplementares& c, bool inicio, TVersaoeSocial) {
    const bool cargo = Preenchido(c.cargoFuncao.codCargo);
    const bool remuneracao = c.Remuneracao.VrSalFx > Currency();
    // Outside inicio the fgts and dirigente pointers are forced to null and cedido is false. Those
    // groups then neither count toward writing the parent nor get written, even when the data
    // holds them.
    const TFGTS* fgts = inicio ? c.FgtsSe() : nullptr;
    const TinfoDirSind* dirigente = inicio ? c.infoDirSindSe() : nullptr;
    const bool cedido = inicio && TemData(c.infoTrabCedido.dtAdmCed);
    // A trainee is detected by its planned end date, a position by a filled codCargo, and pay by a
    // fixed salary above zero.
    const bool estagiario = TemData(c.infoEstagiario.dtPrevTerm);
    // With no subgroup to write, the parent is omitted, so no empty infoComplementares is
    // produced.
    if (!cargo && !remuneracao && !fgts && !dirigente && !cedido && !estagiario) return;

    TGrupoXML complementares(g, "infoComplementares");
    if (cargo) {
        TGrupoXML cargoFuncao(g, "cargoFuncao");
        g.wCampo(tcStr, "", "codCargo", 1, 30, ocObrigatorio, c.cargoFuncao.codCargo);
        g.wCampo(tcStr, "", "codFuncao", 1, 30, ocOpcional, c.cargoFuncao.codFuncao);
    }
    if (remuneracao) GerarRemuneracaoTSV(g, c.Remuneracao);
    if (fgts) {
        TGrupoXML grupo(g, "fgts");
        g.wCampo(tcStr, "", "opcFGTS", 1, 1, ocObrigatorio, TextoDe(fgts->OpcFGTS));
        g.wCampo(tcDat, "", "dtOpcFGTS", 10, 10, ocOpcional, fgts->DtOpcFGTS);
    }
    if (dirigente) {
        TGrupoXML grupo(g, "infoDirigenteSindical");
        g.wCampo(tcInt, "", "categOrig", 3, 3, ocObrigatorio, dirigente->categOrig);
        g.wCampo(tcStr, "", "cnpjOrigem", 8, 14, ocOpcional, dirigente->cnpjOrigem);
        g.wCampo(tcDat, "", "dtAdmOrig", 10, 10, ocOpcional, dirigente->dtAdmOrig);
        g.wCampo(tcStr, "", "matricOrig", 1, 30, ocOpcional, dirigente->matricOrig);
    }
    if (cedido) {
        const TinfoTrabCedido& t = c.infoTrabCedido;
        TGrupoXML grupo(g, "infoTrabCedido");
        g.wCampo(tcInt, "", "categOrig", 3, 3, ocObrigatorio, t.categOrig);
        g.wCampo(tcStr, "", "cnpjCednt", 14, 14, ocObrigatorio, t.cnpjCednt);
        g.wCampo(tcStr, "", "matricCed", 1, 30, ocObrigatorio, t.matricCed);
        g.wCampo(tcDat, "", "dtAdmCed", 10, 10, ocObrigatorio, t.dtAdmCed);
        // Both regime enums are turned into text and then back into integers because these fields
        // are written as tcInt.
        g.wCampo(tcInt, "", "tpRegTrab", 1, 1, ocObrigatorio, StrToInt(TextoDe(t.TpRegTrab)));
        g.wCampo(tcInt, "", "tpRegPrev", 1, 1, ocObrigatorio, StrToInt(TextoDe(t.TpRegPrev)));
        g.wCampo(tcStr, "", "infOnus", 1, 1, ocObrigatorio, TextoDe(t.infOnus));
    }
    if (estagiario) GerarInfoEstagiario(g, c.infoEstagiario);
}

void GerarInfoEstagiario(TGerador& g, const TinfoEstagiario& e) {
    TGrupoXML estagiario(g, "infoEstagiario");
    g.wCampo(tcStr, "", "natEstagio", 1, 1, ocObrigatorio, TextoDe(e.natEstagio));
    g.wCampo(tcStr, "", "nivEstagio", 1, 1, ocObrigatorio, TextoDe(e.nivEstagio));
    g.wCampo(tcStr, "", "areaAtuacao", 1, 50, ocOpcional, e.areaAtuacao);
    g.wCampo(tcStr, "", "nrApol", 1, 30, ocOpcional, e.nrApol);
    g.wCampo(tcDe2, "", "vlrBolsa", 1, 14, ocOpcional, e.vlrBolsa);
    g.wCampo(tcDat, "", "dtPrevTerm", 10, 10, ocObrigatorio, e.dtPrevTerm);
    {
        // Always present: the institution's CNPJ is the optional part.
        const TInstituicaoEstagio& i = e.instEnsino;
        // The enclosing braces end the lifetime of this object and of i before ageIntegracao is
        // opened, so the two groups are written as siblings.
        TGrupoXML inst(g, "instEnsino");
        g.wCampo(tcStr, "", "cnpjInstEnsino", 14, 14, ocOpcional, i.cnpj);
        g.wCampo(tcStr, "", "nmRazao", 2, 100, ocObrigatorio, i.nmRazao);
        g.wCampo(tcStr, "", "dscLograd", 1, 80, ocOpcional, i.dscLograd);
        g.wCampo(tcStr, "", "nrLograd", 1, 10, ocOpcional, i.nrLograd);
        g.wCampo(tcStr, "", "bairro", 1, 60, ocOpcional, i.bairro);
        g.wCampo(tcStr, "", "cep", 8, 8, ocOpcional, i.Cep);
        g.wCampo(tcInt, "", "codMunic", 7, 7, ocOpcional, i.codMunic);
        g.wCampo(tcStr, "", "uf", 2, 2, ocOpcional, i.Uf);
    }
    // The agent group is written only when its CNPJ is filled. Once written, most of its address
    // fields are required, unlike those of instEnsino.
    if (Preenchido(e.ageIntegracao.cnpj)) {
        const TInstituicaoEstagio& a = e.ageIntegracao;
        TGrupoXML agente(g, "ageIntegracao");
        g.wCampo(tcStr, "", "cnpjAgntInteg", 14, 14, ocObrigatorio, a.cnpj);
        g.wCampo(tcStr, "", "nmRazao", 2, 100, ocObrigatorio, a.nmRazao);
        g.wCampo(tcStr, "", "dscLograd", 1, 80, ocObrigatorio, a.dscLograd);
        g.wCampo(tcStr, "", "nrLograd", 1, 10, ocObrigatorio, a.nrLograd);
        g.wCampo(tcStr, "", "bairro", 1, 60, ocOpcional, a.bairro);
        g.wCampo(tcStr, "", "cep", 8, 8, ocObrigatorio, a.Cep);
        g.wCampo(tcInt, "", "codMunic", 7, 7, ocOpcional, a.codMunic);
        g.wCampo(tcStr, "", "uf", 2, 2, ocObrigatorio, a.Uf);
    }
    // The supervisor group depends only on the CPF, so a name given without a CPF is not written.
    if (Preenchido(e.supervisorEstagio.cpfSupervisor)) {
        TGrupoXML supervisor(g, "supervisorEstagio");
        g.wCampo(tcStr, "", "cpfSupervisor", 11, 11, ocObrigatorio, e.supervisorEstagio.cpfSupervisor);
        g.wCampo(tcStr, "", "nmSuperv", 2, 70, ocObrigatorio, e.supervisorEstagio.nmSuperv);
    }
}

} // namespace tarvex

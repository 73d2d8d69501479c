/*
 * Writes an S-2210 event: the identification callback adds the registrar group, and the body
 * writes the worker's identification followed by the cat group built in GerarCat. GerarCat writes
 * the accident's fixed fields, the location, the lists of body parts and causing agents, then the
 * optional certificate and original-report groups, each skipped when absent.
 */
#include "esocial/events/esS2210.h"

namespace tarvex {

bool TEvtCAT::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2210, IdeEmpregador,
        [this] {
            GerarIdeEvento2(IdeEvento);
            // The registrar comes before the employer.
            TGrupoXML reg(Gerador, "ideRegistrador");
            Gerador.wCampo(tcStr, "", "tpRegistrador", 1, 2, ocObrigatorio, TextoDe(IdeRegistrador.tpRegistrador));
            Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, ocOpcional, IdeRegistrador.tpInsc);
            Gerador.wCampo(tcStr, "", "nrInsc", 8, 15, ocOpcional, IdeRegistrador.nrInsc);
        },
        [this] {
            GerarIdeTrabalhador2(Gerador, IdeTrabalhador);
            GerarCat();
        });
}

void TEvtCAT::GerarCat() {
    const TCat& c = Cat;
    TGrupoXML cat(Gerador, "cat");
    Gerador.wCampo(tcDat, "", "dtAcid", 10, 10, ocObrigatorio, c.dtAcid);
    // tpAcid takes exactly six characters, and hrAcid and hrsTrabAntesAcid exactly four each.
    Gerador.wCampo(tcStr, "", "tpAcid", 6, 6, ocObrigatorio, c.tpAcid);
    Gerador.wCampo(tcStr, "", "hrAcid", 4, 4, ocObrigatorio, c.hrAcid);
    Gerador.wCampo(tcStr, "", "hrsTrabAntesAcid", 4, 4, ocObrigatorio, c.hrsTrabAntesAcid);
    Gerador.wCampo(tcStr, "", "tpCat", 1, 1, ocObrigatorio, TextoDe(c.tpCat));
    Gerador.wCampo(tcStr, "", "indCatObito", 1, 1, ocObrigatorio, TextoDe(c.indCatObito));
    // dtObito is considered only when the report says the worker died; otherwise it is never
    // written.
    if (c.indCatObito == tpSimNao::tpSim) Gerador.wCampo(tcDat, "", "dtObito", 10, 10, ocOpcional, c.dtObito);
    Gerador.wCampo(tcStr, "", "indComunPolicia", 1, 1, ocObrigatorio, TextoDe(c.indComunPolicia));
    // codSitGeradora, like codMunic and dscLesao below, uses zero or a negative value to mean
    // absent.
    if (c.codSitGeradora > 0) Gerador.wCampo(tcInt, "", "codSitGeradora", 3, 9, ocOpcional, c.codSitGeradora);
    Gerador.wCampo(tcStr, "", "iniciatCAT", 1, 1, ocObrigatorio, TextoDe(c.iniciatCAT));
    Gerador.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, c.observacao);
    {
        const TLocalAcidente& l = c.localAcidente;
        // The braces close localAcidente before the lists, so those follow it as siblings inside
        // cat.
        TGrupoXML local(Gerador, "localAcidente");
        Gerador.wCampo(tcStr, "", "tpLocal", 1, 1, ocObrigatorio, TextoDe(l.tpLocal));
        Gerador.wCampo(tcStr, "", "dscLocal", 3, 80, ocOpcional, l.dscLocal);
        Gerador.wCampo(tcStr, "", "dscLograd", 1, 80, ocOpcional, l.dscLograd);
        Gerador.wCampo(tcStr, "", "nrLograd", 1, 10, ocOpcional, l.nrLograd);
        if (l.codMunic > 0) Gerador.wCampo(tcInt, "", "codMunic", 7, 7, ocOpcional, l.codMunic);
        Gerador.wCampo(tcStr, "", "uf", 2, 2, ocOpcional, l.uf);
        Gerador.wCampo(tcStr, "", "cnpjLocalAcid", 14, 14, ocOpcional, l.cnpjLocalAcid);
        Gerador.wCampo(tcStr, "", "pais", 3, 3, ocOpcional, l.pais);
        Gerador.wCampo(tcStr, "", "codPostal", 4, 12, ocOpcional, l.codPostal);
    }
    // Up to 99 body parts, each with its code and side of the body.
    wLista(Gerador, c.parteAtingida, "parteAtingida", 99, "Lista de Partes Atingidas",
           [&](const TParteAtingidaItem& p) {
               Gerador.wCampo(tcInt, "", "codParteAting", 3, 9, ocObrigatorio, p.codParteAting);
               Gerador.wCampo(tcStr, "", "lateralidade", 1, 1, ocObrigatorio, TextoDe(p.lateralidade));
           });
    // Up to 99 causing agents, one code each.
    wLista(Gerador, c.agenteCausador, "agenteCausador", 99, "Lista de Agentes Causadores",
           [&](const TAgenteCausadorItem& a) {
               Gerador.wCampo(tcInt, "", "codAgntCausador", 3, 9, ocObrigatorio, a.codAgntCausador);
           });
    // atestado is written only when the optional group was set; its issuer group comes last, from
    // GerarEmitente.
    if (const TAtestadoCAT* a = c.atestadoSe()) {
        TGrupoXML at(Gerador, "atestado");
        Gerador.wCampo(tcStr, "", "codCNES", 1, 7, ocOpcional, a->codCNES);
        Gerador.wCampo(tcDat, "", "dtAtendimento", 10, 10, ocObrigatorio, a->dtAtendimento);
        Gerador.wCampo(tcStr, "", "hrAtendimento", 4, 4, ocObrigatorio, a->hrAtendimento);
        Gerador.wCampo(tcStr, "", "indInternacao", 1, 1, ocObrigatorio, TextoDe(a->indInternacao));
        Gerador.wCampo(tcInt, "", "durTrat", 1, 4, ocObrigatorio, a->durTrat);
        Gerador.wCampo(tcStr, "", "indAfast", 1, 1, ocObrigatorio, TextoDe(a->indAfast));
        if (a->dscLesao > 0) Gerador.wCampo(tcInt, "", "dscLesao", 1, 9, ocOpcional, a->dscLesao);
        Gerador.wCampo(tcStr, "", "dscCompLesao", 3, 200, ocOpcional, a->dscCompLesao);
        Gerador.wCampo(tcStr, "", "diagProvavel", 3, 100, ocOpcional, a->diagProvavel);
        // codCID is obligatory with three or four characters, while most description fields around
        // it are optional.
        Gerador.wCampo(tcStr, "", "codCID", 3, 4, ocObrigatorio, a->codCID);
        Gerador.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, a->observacao);
        GerarEmitente(Gerador, a->Emitente);
    }
    // The test looks only at the date part of dtCatOrig; when that part is empty the whole
    // catOrigem group, number included, is skipped.
    if (!c.catOrigem.dtCatOrig.SoData().Vazia()) {
        TGrupoXML orig(Gerador, "catOrigem");
        Gerador.wCampo(tcDat, "", "dtCatOrig", 10, 10, ocObrigatorio, c.catOrigem.dtCatOrig);
        Gerador.wCampo(tcStr, "", "nrCatOrig", 1, 40, ocOpcional, c.catOrigem.nrCatOrig);
    }
}

} // namespace tarvex

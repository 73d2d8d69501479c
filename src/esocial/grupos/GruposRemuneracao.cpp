/*
 * Writes the remuneration and payment groups shared by several events into a TGerador, each
 * function emitting one XML group or list from its data class. Lists go through wLista with a
 * per-item lambda, so nested lists such as detOper with its detPlano, or a rubric with its
 * penAlim, are written inside the item they belong to. Several writers return before opening their
 * group when the data that decides it is empty: no detOper, indSimples idsNenhum, no positive
 * vlrRemunOE, an empty dtFimQuar, blank responsible fields, a blank perApur or a blank TpLograd.
 * Callers can therefore call these writers without checking the data first. Each group is opened
 * by a TGrupoXML local declared before its fields.
 */
#include "esocial/grupos/GruposRemuneracao.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

namespace {

// Writes the fields every rubric item shares, in a fixed order: codRubr, ideTabRubr and vrRubr are
// required, while qtdRubr, fatorRubr and vrUnit are optional. Both GerarItensRemun and
// GerarRubricasComPensao call it, and TRubricaComPensaoItem derives from TRubricaItem, so either
// item type can be passed here directly.
void CamposRubrica(TGerador& g, const TRubricaItem& r) {
    g.wCampo(tcStr, "", "codRubr", 1, 30, ocObrigatorio, r.codRubr);
    g.wCampo(tcStr, "", "ideTabRubr", 1, 8, ocObrigatorio, r.ideTabRubr);
    g.wCampo(tcDe2, "", "qtdRubr", 1, 6, ocOpcional, r.qtdRubr);
    g.wCampo(tcDe2, "", "fatorRubr", 1, 5, ocOpcional, r.fatorRubr);
    g.wCampo(tcDe2, "", "vrUnit", 1, 14, ocOpcional, r.vrUnit);
    g.wCampo(tcDe2, "", "vrRubr", 1, 14, ocObrigatorio, r.vrRubr);
}

} // namespace

// The maximum comes from the caller because one writer serves lists with different limits. When
// requested, matricula is written before the rubric fields.
void GerarItensRemun(TGerador& g, const TRubricaCollection& lista, const std::string& nome, int maximo,
                     bool comMatricula) {
    wLista(g, lista, nome, maximo, "Lista de " + nome, [&](const TRubricaItem& r) {
        if (comMatricula) g.wCampo(tcStr, "", "matricula", 1, 30, ocOpcional, r.matricula);
        CamposRubrica(g, r);
    });
}

void GerarRubricasComPensao(TGerador& g, const TRubricaComPensaoCollection& lista, const std::string& nome) {
    wLista(g, lista, nome, 99, "Lista de " + nome, [&](const TRubricaComPensaoItem& r) {
        CamposRubrica(g, r);
        // penAlim is written only when the pointer is non-null, and it is nested inside the
        // current rubric item rather than after the list.
        if (const TColecao<TPenAlimItem>* p = r.penAlimSe()) GerarPenAlim(g, *p, "penAlim");
    });
}

void GerarIdeEstabLot(TGerador& g, const TColecao<TIdeEstabLotItem>& lista, bool comSaudeColet) {
    wLista(g, lista, "ideEstabLot", 24, "Lista de Identificação de Estabecimentos/Lotação",
           [&](const TIdeEstabLotItem& e) {
               // tpInsc is turned into text and then back into an integer because the field is
               // written as tcInt. For example, a text of "1" is written as 1.
               g.wCampo(tcInt, "", "tpInsc", 1, 1, ocObrigatorio, StrToInt(TextoDe(e.tpInsc)));
               g.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, e.nrInsc);
               g.wCampo(tcStr, "", "codLotacao", 1, 30, ocObrigatorio, e.codLotacao);
               // detVerbas uses the default maximum of 200 and writes no matricula.
               GerarItensRemun(g, e.detVerbas, "detVerbas");
               // When comSaudeColet is false, infoSaudeColet is suppressed even if the item holds
               // one. infoAgNocivo and infoSimples do not depend on this flag; each is written
               // only when its pointer is non-null.
               if (comSaudeColet)
                   if (const TInfoSaudeColet* s = e.infoSaudeColetSe()) GerarInfoSaudeColet(g, *s);
               if (const TInfoAgNocivo* a = e.infoAgNocivoSe()) GerarInfoAgNocivo(g, *a);
               if (const TInfoSimples* s = e.infoSimplesSe()) GerarInfoSimples(g, *s);
           });
}

void GerarInfoSaudeColet(TGerador& g, const TInfoSaudeColet& s) {
    // An operator list with no items would leave an empty infoSaudeColet, so the whole group is
    // skipped before it is opened.
    if (s.detOper.Count() == 0) return;
    TGrupoXML saude(g, "infoSaudeColet");
    wLista(g, s.detOper, "detOper", 99, "Lista de Detalhamento de valores", [&](const TDetOperItem& o) {
        g.wCampo(tcStr, "", "cnpjOper", 14, 14, ocObrigatorio, o.cnpjOper);
        g.wCampo(tcStr, "", "regANS", 6, 6, ocObrigatorio, o.regANS);
        g.wCampo(tcDe2, "", "vrPgTit", 1, 14, ocObrigatorio, o.vrPgTit);
        // detPlano is nested per operator, so each dependent's values sit inside the detOper item
        // they belong to.
        wLista(g, o.detPlano, "detPlano", 99, "Lista de Informações do Dependentes", [&](const TDetPlanoItem& p) {
            g.wCampo(tcStr, "", "tpDep", 2, 2, ocObrigatorio, TextoDe(p.tpDep));
            g.wCampo(tcStr, "", "cpfDep", 11, 11, ocOpcional, p.cpfDep);
            g.wCampo(tcStr, "", "nmDep", 2, 70, ocObrigatorio, p.nmDep);
            g.wCampo(tcDat, "", "dtNascto", 10, 10, ocObrigatorio, p.dtNascto);
            g.wCampo(tcDe2, "", "vlrPgDep", 1, 14, ocObrigatorio, p.vlrPgDep);
        });
    });
}

void GerarInfoAgNocivo(TGerador& g, const TInfoAgNocivo& a) {
    TGrupoXML nocivo(g, "infoAgNocivo");
    g.wCampo(tcStr, "", "grauExp", 1, 1, ocObrigatorio, TextoDe(a.grauExp));
}

void GerarInfoSimples(TGerador& g, const TInfoSimples& s) {
    // idsNenhum writes no group. Any other value is written as the enum's integer value.
    if (s.indSimples == tpIndSimples::idsNenhum) return;
    TGrupoXML simples(g, "infoSimples");
    g.wCampo(tcStr, "", "indSimples", 1, 1, ocObrigatorio, static_cast<int>(s.indSimples));
}

void GerarInfoMV(TGerador& g, const TInfoMV& mv) {
    const TColecao<TRemunOutrEmprItem>& lista = mv.remunOutrEmpr;
    // Looks for at least one item with a value above zero. The write loop drops items at zero or
    // below, so with none left the group would hold only indMV, and it is left out.
    bool algum = false;
    for (int i = 0; i < lista.Count(); ++i)
        algum = algum || lista.Items(i).vlrRemunOE > Currency();
    if (!algum) return;
    TGrupoXML grupo(g, "infoMV");
    g.wCampo(tcStr, "", "indMV", 1, 1, ocObrigatorio, TextoDe(mv.indMV));
    // Items of value 0 are skipped but still count toward the maximum.
    for (int i = 0; i < lista.Count(); ++i) {
        const TRemunOutrEmprItem& r = lista.Items(i);
        if (r.vlrRemunOE <= Currency()) continue;
        TGrupoXML remun(g, "remunOutrEmpr");
        g.wCampo(tcStr, "", "tpInsc", 1, 1, ocObrigatorio, TextoDe(r.tpInsc));
        g.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, r.nrInsc);
        g.wCampo(tcStr, "", "codCateg", 1, 3, ocObrigatorio, r.codCateg);
        g.wCampo(tcDe2, "", "vlrRemunOE", 1, 14, ocObrigatorio, r.vlrRemunOE);
    }
    // The limit of 10 is checked against the full count, zero items included, and the alert is
    // raised only after the items were written. For example, 12 items with 3 of them at zero write
    // 9 groups and still raise the alert.
    if (lista.Count() > 10) AlertaOcorrencias(g, "remunOutrEmpr", "Lista de Informações de Remuneração", 10);
}

void GerarProcJudTrab(TGerador& g, const TColecao<TProcJudTrabItem>& lista, TVersaoeSocial versao) {
    // Only ve02_04_01 always writes codSusp. With any other version and codSusp 0, the condition
    // on the write is false and the field is skipped; with ve02_04_01 the field is written as 0.
    const bool codSuspOpcional = versao != TVersaoeSocial::ve02_04_01;
    wLista(g, lista, "procJudTrab", 99, "Lista de Processos Judiciais", [&](const TProcJudTrabItem& p) {
        g.wCampo(tcStr, "", "tpTrib", 1, 1, ocObrigatorio, TextoDe(p.tpTrib));
        // The length limits for nrProcJud come from the version through TamanhoMinimoProcesso and
        // TamanhoMaximoProcesso.
        g.wCampo(tcStr, "", "nrProcJud", TamanhoMinimoProcesso(versao), TamanhoMaximoProcesso(versao), ocObrigatorio,
                 p.nrProcJud);
        if (!codSuspOpcional || p.codSusp != 0) g.wCampo(tcInt, "", "codSusp", 1, 14, ocObrigatorio, p.codSusp);
    });
}

void GerarQuarentena(TGerador& g, const TQuarentena& q) {
    // dtFimQuar is the group's only field, so an empty date part leaves nothing to write and the
    // group is skipped.
    if (q.dtFimQuar.SoData().Vazia()) return;
    TGrupoXML quarentena(g, "quarentena");
    g.wCampo(tcDat, "", "dtFimQuar", 10, 10, ocObrigatorio, q.dtFimQuar);
}

void GerarPenAlim(TGerador& g, const TColecao<TPenAlimItem>& lista, const std::string& nome) {
    wLista(g, lista, nome, 99, "Lista de " + nome, [&](const TPenAlimItem& p) {
        g.wCampo(tcStr, "", "cpfBenef", 11, 11, ocObrigatorio, p.cpfBenef);
        g.wCampo(tcDat, "", "dtNasctoBenef", 10, 10, ocOpcional, p.dtNasctoBenef);
        g.wCampo(tcStr, "", "nmBenefic", 2, 70, ocObrigatorio, p.nmBenefic);
        g.wCampo(tcDe2, "", "vlrPensao", 1, 14, ocObrigatorio, p.vlrPensao);
    });
}

void GerarIdePais(TGerador& g, const TIdePais& p) {
    TGrupoXML pais(g, "idePais");
    g.wCampo(tcStr, "", "codPais", 3, 3, ocObrigatorio, p.codPais);
    g.wCampo(tcStr, "", "indNIF", 1, 1, ocObrigatorio, TextoDe(p.indNIF));
    g.wCampo(tcStr, "", "nifBenef", 1, 20, ocOpcional, p.nifBenef);
}

void GerarEndExt(TGerador& g, const TEndExt& e) {
    TGrupoXML endereco(g, "endExt");
    g.wCampo(tcStr, "", "dscLograd", 1, 80, ocObrigatorio, e.dscLograd);
    g.wCampo(tcStr, "", "nrLograd", 1, 10, ocOpcional, e.nrLograd);
    g.wCampo(tcStr, "", "complem", 1, 30, ocOpcional, e.complem);
    g.wCampo(tcStr, "", "bairro", 1, 60, ocOpcional, e.bairro);
    g.wCampo(tcStr, "", "nmCid", 2, 50, ocObrigatorio, e.nmCid);
    g.wCampo(tcStr, "", "codPostal", 4, 12, ocOpcional, e.codPostal);
}

void GerarNfs(TGerador& g, const TColecao<TNfsItem>& lista, int maximo) {
    wLista(g, lista, "nfs", maximo, "Lista de Notas Fiscais", [&](const TNfsItem& n) {
        g.wCampo(tcStr, "", "serie", 1, 5, ocOpcional, n.serie);
        g.wCampo(tcStr, "", "nrDocto", 1, 20, ocObrigatorio, n.nrDocto);
        g.wCampo(tcDat, "", "dtEmisNF", 10, 10, ocObrigatorio, n.dtEmisNF);
        g.wCampo(tcDe2, "", "vlrBruto", 1, 14, ocObrigatorio, n.vlrBruto);
        g.wCampo(tcDe2, "", "vrCPDescPR", 1, 14, ocObrigatorio, n.vrCPDescPR);
        g.wCampo(tcDe2, "", "vrRatDescPR", 1, 14, ocObrigatorio, n.vrRatDescPR);
        g.wCampo(tcDe2, "", "vrSenarDesc", 1, 14, ocObrigatorio, n.vrSenarDesc);
    });
}

void GerarIdeRespInf(TGerador& g, const TIdeRespInf& r) {
    // The group is omitted only when all four fields are blank after trimming. If any one of them
    // is filled, the group is written and nmResp, cpfResp and telefone are passed as required
    // whatever they hold, so an email alone still produces the required fields.
    if (Trim(r.nmResp).empty() && Trim(r.cpfResp).empty() && Trim(r.telefone).empty() && Trim(r.email).empty()) return;
    TGrupoXML resp(g, "ideRespInf");
    g.wCampo(tcStr, "", "nmResp", 2, 70, ocObrigatorio, r.nmResp);
    g.wCampo(tcStr, "", "cpfResp", 11, 11, ocObrigatorio, r.cpfResp);
    g.wCampo(tcStr, "", "telefone", 8, 13, ocObrigatorio, r.telefone);
    g.wCampo(tcStr, "", "email", 6, 60, ocOpcional, r.email);
}

void GerarIdePgtoExt(TGerador& g, const TIdePais& p, const TEndExt& e) {
    // idePais is written before endExt inside idePgtoExt; each sub-writer opens its own child
    // group.
    TGrupoXML ext(g, "idePgtoExt");
    GerarIdePais(g, p);
    GerarEndExt(g, e);
}

void GerarIdeFolhaPagto(TGerador& g, const TIdeFolhaPagto& f) {
    // A blank period means the group was not filled, so indApuracao alone is never written.
    if (Trim(f.perApur).empty()) return;
    TGrupoXML folha(g, "ideFolhaPagto");
    g.wCampo(tcStr, "", "indApuracao", 1, 1, ocObrigatorio, TextoDe(f.indApuracao));
    g.wCampo(tcStr, "", "perApur", 4, 7, ocObrigatorio, f.perApur);
}

void GerarEmitente(TGerador& g, const TEmitente& e) {
    TGrupoXML emitente(g, "emitente");
    g.wCampo(tcStr, "", "nmEmit", 2, 70, ocObrigatorio, e.nmEmit);
    g.wCampo(tcStr, "", "ideOC", 1, 1, ocObrigatorio, TextoDe(e.ideOC));
    g.wCampo(tcStr, "", "nrOc", 3, 14, ocObrigatorio, e.nrOc);
    g.wCampo(tcStr, "", "ufOC", 2, 2, ocOpcional, e.ufOC);
}

void GerarLocalTrabInterm(TGerador& g, const TBrasil& b) {
    // A TpLograd that is blank after trimming means no address was given, and the whole group is
    // omitted. When TpLograd is filled, every required field below is written.
    if (Trim(b.TpLograd).empty()) return;
    TGrupoXML local(g, "localTrabInterm");
    g.wCampo(tcStr, "", "tpLograd", 1, 4, ocObrigatorio, b.TpLograd);
    g.wCampo(tcStr, "", "dscLograd", 1, 80, ocObrigatorio, b.DscLograd);
    g.wCampo(tcStr, "", "nrLograd", 1, 10, ocObrigatorio, b.NrLograd);
    g.wCampo(tcStr, "", "complem", 1, 30, ocOpcional, b.Complemento);
    g.wCampo(tcStr, "", "bairro", 1, 60, ocOpcional, b.Bairro);
    g.wCampo(tcStr, "", "cep", 8, 8, ocObrigatorio, b.Cep);
    g.wCampo(tcInt, "", "codMunic", 7, 7, ocObrigatorio, b.CodMunic);
    g.wCampo(tcStr, "", "uf", 2, 2, ocObrigatorio, TextoDe(b.UF));
}

} // namespace tarvex

/*
 * Writes the vinculo group and the contract groups nested in it through the TGerador. GerarVinculo
 * is the entry point: it calls the regime, contract, succession, transfer, leave and termination
 * writers in the order the schema lists them. Each optional group writer checks a key value with
 * Preenchido or TemData and returns before creating its TGrupoXML, so an empty group tag is never
 * opened. A group's contents are the fields written while its TGrupoXML is in scope, which is why
 * some writers use inner braces. The eSocial version only changes the allowed size of process
 * numbers.
 */
#include "esocial/grupos/GruposVinculo.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

namespace {

// Writes only the two inscription fields and opens no group of its own, so each caller
// (ideTomadorServ, ideEstabVinc, aprend, localTrabGeral) must already have its group open. TextoDe
// turns the enum into its code text.
void GerarInscricao(TGerador& g, const TInscricaoGrupo& i) {
    g.wCampo(tcStr, "", "tpInsc", 1, 1, ocObrigatorio, TextoDe(i.TpInsc));
    g.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, i.NrInsc);
}

void GerarTrabTemporario(TGerador& g, const TTrabTemporario& t) {
    // A hipLeg of 0 (the default) or less means the worker is not temporary, and the whole
    // trabTemporario group is left out.
    if (t.hipLeg <= 0) return;
    TGrupoXML temporario(g, "trabTemporario");
    g.wCampo(tcInt, "", "hipLeg", 1, 1, ocObrigatorio, t.hipLeg);
    g.wCampo(tcStr, "", "justContr", 3, 999, ocObrigatorio, t.justContr);
    // The enum's code text is converted to an int so that the field is written as tcInt.
    g.wCampo(tcInt, "", "tpInclContr", 1, 1, ocObrigatorio, StrToInt(TextoDe(t.tpinclContr)));
    {
        // The inner scope closes ideTomadorServ before the substituted-worker list, so the list is
        // written as a sibling of the group and not inside it.
        TGrupoXML tomador(g, "ideTomadorServ");
        GerarInscricao(g, t.IdeTomadorServ);
        // ideEstabVinc sits inside ideTomadorServ and is written only when its own NrInsc is
        // filled.
        if (Preenchido(t.IdeTomadorServ.ideEstabVinc.NrInsc)) {
            TGrupoXML estab(g, "ideEstabVinc");
            GerarInscricao(g, t.IdeTomadorServ.ideEstabVinc);
        }
    }
    // Each item becomes an ideTrabSubstituido entry holding its cpfTrabSubst; the 9 and the
    // description are passed to wLista along with the list.
    wLista(g, t.IdeTrabSubstituido, "ideTrabSubstituido", 9, "Lista de Trabalhadores Substituido",
           [&](const TIdeTrabSubstituidoItem& s) {
               g.wCampo(tcStr, "", "cpfTrabSubst", 11, 11, ocObrigatorio, s.CpfTrabSubst);
           });
}

} // namespace

// Version 02.04.01 takes process numbers of 1 to 20 characters, and every other version takes 3 to
// 21. For example, a 2-character number passes only under 02.04.01.
int TamanhoMinimoProcesso(TVersaoeSocial versao) {
    return versao == TVersaoeSocial::ve02_04_01 ? 1 : 3;
}

int TamanhoMaximoProcesso(TVersaoeSocial versao) {
    return versao == TVersaoeSocial::ve02_04_01 ? 20 : 21;
}

void GerarVinculo(TGerador& g, const TVinculo& v, TEventoTrabalhador evento, TVersaoeSocial versao) {
    TGrupoXML vinculo(g, "vinculo");
    // Only etSemVinculo (S-2206) writes the short form; etAltCadastral and etAdmissao both count
    // as complete here.
    const bool completo = evento != TEventoTrabalhador::etSemVinculo;
    if (completo) {
        g.wCampo(tcStr, "", "matricula", 1, 30, ocObrigatorio, v.Matricula);
        g.wCampo(tcStr, "", "tpRegTrab", 1, 1, ocObrigatorio, TextoDe(v.TpRegTrab));
    }
    g.wCampo(tcStr, "", "tpRegPrev", 1, 1, ocObrigatorio, TextoDe(v.TpRegPrev));
    // In the short form, vinculo holds tpRegPrev alone and closes here.
    if (!completo) return;
    // Among the complete events, only the admission carries nrRecInfPrelim.
    if (evento == TEventoTrabalhador::etAdmissao)
        g.wCampo(tcStr, "", "nrRecInfPrelim", 1, 40, ocOpcional, v.NrRecInfPrelim);
    g.wCampo(tcStr, "", "cadIni", 1, 1, ocObrigatorio, TextoDe(v.cadIni));
    GerarInfoRegimeTrab(g, v, versao);
    // Both conditions are needed because InfoCeletista always exists and defaults to
    // rjSubmetidosHorarioTrabalho. An estatutario worker would pass the regime test, so TpRegTrab
    // must be checked too. Only a CLT worker whose hours are fixed gets horContratual.
    const bool horario = v.TpRegTrab == tpTpRegTrab::trCLT &&
                         v.InfoRegimeTrab.InfoCeletista.TpRegJor == tpTpRegJor::rjSubmetidosHorarioTrabalho;
    GerarInfoContrato(g, v.InfoContrato, evento, horario, versao);
    GerarSucessaoVinc(g, v.SucessaoVinc);
    GerarTransfDom(g, v.transfDom);
    GerarAfastamento(g, v.Afastamento);
    GerarDesligamento(g, v.Desligamento);
}

void GerarInfoRegimeTrab(TGerador& g, const TVinculo& v, TVersaoeSocial versao) {
    // The schema takes exactly one regime: the worker's labour regime chooses it.
    TGrupoXML regime(g, "infoRegimeTrab");
    // Any regime other than trCLT is written as infoEstatutario.
    if (v.TpRegTrab == tpTpRegTrab::trCLT)
        GerarInfoCeletista(g, v.InfoRegimeTrab.InfoCeletista, versao);
    else
        GerarInfoEstatutario(g, v.InfoRegimeTrab.InfoEstatutario, versao);
}

void GerarInfoCeletista(TGerador& g, const TInfoCeletista& c, TVersaoeSocial) {
    TGrupoXML celetista(g, "infoCeletista");
    g.wCampo(tcDat, "", "dtAdm", 10, 10, ocObrigatorio, c.DtAdm);
    g.wCampo(tcStr, "", "tpAdmissao", 1, 1, ocObrigatorio, TextoDe(c.TpAdmissao));
    g.wCampo(tcStr, "", "indAdmissao", 1, 1, ocObrigatorio, TextoDe(c.IndAdmissao));
    g.wCampo(tcStr, "", "tpRegJor", 1, 1, ocObrigatorio, TextoDe(c.TpRegJor));
    g.wCampo(tcStr, "", "natAtividade", 1, 1, ocObrigatorio, TextoDe(c.NatAtividade));
    // dtBase is written only for a month from 1 to 12. Both 0 (none) and an out-of-range value
    // such as 13 leave the field out.
    if (c.dtBase >= 1 && c.dtBase <= 12) g.wCampo(tcInt, "", "dtBase", 1, 2, ocOpcional, c.dtBase);
    g.wCampo(tcStr, "", "cnpjSindCategProf", 14, 14, ocObrigatorio, c.cnpjSindCategProf);
    {
        TGrupoXML fgts(g, "FGTS");
        g.wCampo(tcStr, "", "opcFGTS", 1, 1, ocObrigatorio, TextoDe(c.FGTS.OpcFGTS));
        // The option date is written only for an optant. For any other choice, only opcFGTS
        // appears inside FGTS.
        if (c.FGTS.OpcFGTS == tpOpcFGTS::ofOptante)
            g.wCampo(tcDat, "", "dtOpcFGTS", 10, 10, ocOpcional, c.FGTS.DtOpcFGTS);
    }
    // Both groups come after FGTS, and each writes nothing when its key value is empty.
    GerarTrabTemporario(g, c.TrabTemporario);
    GerarAprend(g, c.aprend);
}

void GerarInfoEstatutario(TGerador& g, const TInfoEstatutario& e, TVersaoeSocial versao) {
    TGrupoXML estatutario(g, "infoEstatutario");
    g.wCampo(tcStr, "", "indProvim", 1, 1, ocObrigatorio, TextoDe(e.IndProvim));
    g.wCampo(tcStr, "", "tpProv", 1, 2, ocObrigatorio, TextoDe(e.TpProv));
    g.wCampo(tcDat, "", "dtNomeacao", 10, 10, ocObrigatorio, e.DtNomeacao);
    g.wCampo(tcDat, "", "dtPosse", 10, 10, ocObrigatorio, e.DtPosse);
    g.wCampo(tcDat, "", "dtExercicio", 10, 10, ocObrigatorio, e.DtExercicio);
    // As with tpInclContr, the code text is converted to an int for a tcInt field.
    g.wCampo(tcInt, "", "tpPlanRP", 1, 1, ocOpcional, StrToInt(TextoDe(e.tpPlanRP)));
    // The infoDecJud group exists only when a process number is filled, and its size limits follow
    // the version.
    if (Preenchido(e.infoDecJud.nrProcJud)) {
        TGrupoXML decisao(g, "infoDecJud");
        g.wCampo(tcStr, "", "nrProcJud", TamanhoMinimoProcesso(versao), TamanhoMaximoProcesso(versao), ocObrigatorio,
                 e.infoDecJud.nrProcJud);
    }
}

void GerarAprend(TGerador& g, const TAprend& a) {
    // The aprend group is keyed on the inscription number.
    if (!Preenchido(a.NrInsc)) return;
    TGrupoXML aprend(g, "aprend");
    GerarInscricao(g, a);
}

void GerarInfoContrato(TGerador& g, const TInfoContrato& c, TEventoTrabalhador evento, bool horContratual,
                       TVersaoeSocial versao) {
    // This wraps the field writer in the infoContrato tag. Events that append their own groups
    // call GerarCamposInfoContrato inside their own open group instead.
    TGrupoXML contrato(g, "infoContrato");
    GerarCamposInfoContrato(g, c, evento, horContratual, versao);
}

void GerarCamposInfoContrato(TGerador& g, const TInfoContrato& c, TEventoTrabalhador evento, bool horContratual,
                             TVersaoeSocial versao) {
    g.wCampo(tcStr, "", "codCargo", 1, 30, ocOpcional, c.CodCargo);
    g.wCampo(tcStr, "", "codFuncao", 1, 30, ocOpcional, c.CodFuncao);
    // codCateg is always written, as a required 3-digit integer.
    g.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, c.CodCateg);
    g.wCampo(tcStr, "", "codCarreira", 1, 30, ocOpcional, c.codCarreira);
    g.wCampo(tcDat, "", "dtIngrCarr", 10, 10, ocOpcional, c.dtIngrCarr);
    GerarRemuneracao(g, c.Remuneracao);
    GerarDuracao(g, c.Duracao, evento);
    GerarLocalTrabalho(g, c.LocalTrabalho);
    // Whether horContratual is written is decided by the caller (see GerarVinculo), not by the
    // data in h.
    if (horContratual) GerarHorContratual(g, c.HorContratual);
    GerarFiliacaoSindical(g, c.FiliacaoSindical);
    GerarAlvaraJudicial(g, c.AlvaraJudicial, versao);
    GerarObservacoes(g, c.observacoes);
}

void GerarRemuneracao(TGerador& g, const TRemuneracao& r) {
    TGrupoXML remuneracao(g, "remuneracao");
    g.wCampo(tcDe2, "", "vrSalFx", 1, 14, ocObrigatorio, r.VrSalFx);
    g.wCampo(tcStr, "", "undSalFixo", 1, 1, ocObrigatorio, TextoDe(r.UndSalFixo));
    // A free description of a variable salary is written only when the fixed-salary unit is "not
    // applicable".
    if (r.UndSalFixo == tpUndSalFixo::sfNaoaplicavel) g.wCampo(tcStr, "", "dscSalVar", 3, 255, ocOpcional, r.DscSalVar);
}

void GerarDuracao(TGerador& g, const TDuracao& d, TEventoTrabalhador evento) {
    TGrupoXML duracao(g, "duracao");
    g.wCampo(tcStr, "", "tpContr", 1, 1, ocObrigatorio, TextoDe(d.TpContr));
    // An indeterminate contract stops after tpContr. A fixed-term one adds dtTerm, and adds
    // clauAssec too except for S-2206.
    if (d.TpContr != tpTpContr::PrazoDeterminado) return;
    g.wCampo(tcDat, "", "dtTerm", 10, 10, ocOpcional, d.dtTerm);
    if (evento != TEventoTrabalhador::etSemVinculo)
        g.wCampo(tcStr, "", "clauAssec", 1, 1, ocOpcional, TextoDe(d.clauAssec));
}

void GerarLocalTrabalho(TGerador& g, const TLocalTrabalho& l) {
    // localTrabalho is always opened. Each of its children is written only when its key is filled,
    // so it can hold both children, one, or none.
    TGrupoXML local(g, "localTrabalho");
    if (Preenchido(l.LocalTrabGeral.NrInsc)) {
        TGrupoXML geral(g, "localTrabGeral");
        GerarInscricao(g, l.LocalTrabGeral);
        g.wCampo(tcStr, "", "descComp", 1, 80, ocOpcional, l.LocalTrabGeral.DescComp);
    }
    // The domestic workplace reuses the Brazilian address writer under the localTrabDom tag, and
    // is keyed on TpLograd.
    if (Preenchido(l.LocalTrabDom.TpLograd)) GerarEnderecoBrasil(g, l.LocalTrabDom, "localTrabDom");
}

void GerarHorContratual(TGerador& g, const THorContratual& h) {
    TGrupoXML horario(g, "horContratual");
    g.wCampo(tcDe2, "", "qtdHrsSem", 1, 4, ocOpcional, h.QtdHrsSem);
    g.wCampo(tcStr, "", "tpJornada", 1, 1, ocObrigatorio, TextoDe(h.TpJornada));
    // dscTpJorn describes only the "other types of working day" choice.
    if (h.TpJornada == tpTpJornada::tjDemaisTiposJornada)
        g.wCampo(tcStr, "", "dscTpJorn", 3, 100, ocOpcional, h.DscTpJorn);
    g.wCampo(tcStr, "", "tmpParc", 1, 1, ocObrigatorio, TextoDe(h.tmpParc));
    // Each daily entry becomes a horario item with its day and schedule code, with 99 passed to
    // wLista.
    wLista(g, h.horario, "horario", 99, "Lista de Diárias do Horário Contatual", [&](const THorarioItem& i) {
        g.wCampo(tcStr, "", "dia", 1, 1, ocObrigatorio, TextoDe(i.Dia));
        g.wCampo(tcStr, "", "codHorContrat", 1, 30, ocObrigatorio, i.CodHorContrat);
    });
}

void GerarFiliacaoSindical(TGerador& g, const TColecao<TFiliacaoSindicalItem>& lista) {
    // Each union CNPJ becomes a filiacaoSindical item, with 2 passed to wLista.
    wLista(g, lista, "filiacaoSindical", 2, "Lista de Filiação Sindical", [&](const TFiliacaoSindicalItem& f) {
        g.wCampo(tcStr, "", "cnpjSindTrab", 14, 14, ocObrigatorio, f.CnpjSindTrab);
    });
}

void GerarAlvaraJudicial(TGerador& g, const TAlvaraJudicial& a, TVersaoeSocial versao) {
    // With no process number, no alvaraJudicial group is written.
    if (!Preenchido(a.NrProcJud)) return;
    TGrupoXML alvara(g, "alvaraJudicial");
    g.wCampo(tcStr, "", "nrProcJud", TamanhoMinimoProcesso(versao), TamanhoMaximoProcesso(versao), ocObrigatorio,
             a.NrProcJud);
}

void GerarObservacoes(TGerador& g, const TColecao<TObservacaoItem>& lista) {
    wLista(g, lista, "observacoes", 99, "Lista de Observações",
           [&](const TObservacaoItem& o) { g.wCampo(tcStr, "", "observacao", 3, 255, ocObrigatorio, o.observacao); });
}

void GerarSucessaoVinc(TGerador& g, const TSucessaoVinc& s) {
    // The previous employer's CNPJ (8 to 14 characters) decides whether sucessaoVinc is written.
    if (!Preenchido(s.cnpjEmpregAnt)) return;
    TGrupoXML sucessao(g, "sucessaoVinc");
    g.wCampo(tcStr, "", "cnpjEmpregAnt", 8, 14, ocObrigatorio, s.cnpjEmpregAnt);
    g.wCampo(tcStr, "", "matricAnt", 1, 30, ocOpcional, s.MatricAnt);
    g.wCampo(tcDat, "", "dtTransf", 10, 10, ocObrigatorio, s.dtTransf);
    g.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, s.Observacao);
}

void GerarTransfDom(TGerador& g, const TtransfDom& t) {
    // The substituted domestic worker's CPF decides whether transfDom is written.
    if (!Preenchido(t.cpfSubstituido)) return;
    TGrupoXML transf(g, "transfDom");
    g.wCampo(tcStr, "", "cpfSubstituido", 11, 11, ocObrigatorio, t.cpfSubstituido);
    g.wCampo(tcStr, "", "matricAnt", 1, 30, ocOpcional, t.matricAnt);
    g.wCampo(tcDat, "", "dtTransf", 10, 10, ocObrigatorio, t.dtTransf);
}

void GerarAfastamento(TGerador& g, const TAfastamento& a) {
    // A DtIniAfast with no date means the worker is not on leave, so no group is written.
    if (!TemData(a.DtIniAfast)) return;
    TGrupoXML afastamento(g, "afastamento");
    g.wCampo(tcDat, "", "dtIniAfast", 10, 10, ocObrigatorio, a.DtIniAfast);
    g.wCampo(tcStr, "", "codMotAfast", 2, 2, ocObrigatorio, TextoDe(a.codMotAfast));
}

void GerarDesligamento(TGerador& g, const TDesligamento& d) {
    // A DtDeslig with no date means no termination, so no group is written.
    if (!TemData(d.DtDeslig)) return;
    TGrupoXML desligamento(g, "desligamento");
    g.wCampo(tcDat, "", "dtDeslig", 10, 10, ocObrigatorio, d.DtDeslig);
}

} // namespace tarvex

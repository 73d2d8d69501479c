/*
 * Supplies the S-1000 groups to TEventoTabela's template: the identification is infoEmpregador's
 * idePeriodo, and the data is infoCadastro with its nested groups. Each group is a TGrupoXML whose
 * scope spans its fields, and the fields go through wCampo with minimum and maximum length and
 * occurrence, in the order the event requires. Optional groups are tested through their Inst check
 * before being read, and several are written only when a key field is filled.
 */
#include "esocial/events/esS1000.h"

#include "common/Conversoes.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TevtInfoEmpregador::GerarIdentificacao() {
    GerarIdePeriodo(Gerador, infoEmpregador.idePeriodo, "idePeriodo");
}

void TevtInfoEmpregador::GerarDados() {
    GerarInfoCadastro(infoEmpregador.infoCadastro);
}

void TevtInfoEmpregador::GerarInfoCadastro(TInfoCadastro& info) {
    // Only a CNPJ employer writes natJurid, indCoop, indConstr and indEntEd.
    const bool cnpj = ideEmpregador.TpInsc == tpTpInsc::tiCNPJ;
    TGrupoXML grupoInfoCadastro(Gerador, "infoCadastro");
    Gerador.wCampo(tcStr, "", "nmRazao", 1, 100, ocObrigatorio, info.NmRazao);
    Gerador.wCampo(tcStr, "", "classTrib", 2, 2, ocObrigatorio, TextoDe(info.ClassTrib));
    if (cnpj) {
        Gerador.wCampo(tcStr, "", "natJurid", 4, 4, ocOpcional, info.NatJurid);
        Gerador.wCampo(tcStr, "", "indCoop", 1, 1, ocOpcional, TextoDe(info.IndCoop));
        Gerador.wCampo(tcStr, "", "indConstr", 1, 1, ocOpcional, TextoDe(info.IndConstr));
    }
    Gerador.wCampo(tcStr, "", "indDesFolha", 1, 1, ocObrigatorio, TextoDe(info.IndDesFolha));
    Gerador.wCampo(tcStr, "", "indOptRegEletron", 1, 1, ocObrigatorio, TextoDe(info.IndOptRegEletron));
    if (cnpj) Gerador.wCampo(tcStr, "", "indEntEd", 1, 1, ocOpcional, TextoDe(info.IndEntEd));
    Gerador.wCampo(tcStr, "", "indEtt", 1, 1, ocObrigatorio, TextoDe(info.IndEtt));
    Gerador.wCampo(tcStr, "", "nrRegEtt", 0, 30, ocOpcional, info.nrRegEtt);

    // Tested before DadosIsencao() is called, so generating the event does not create an absent
    // group.
    if (info.DadosIsencaoInst()) {
        const TDadosIsencao& d = info.DadosIsencao();
        TGrupoXML grupoDadosIsencao(Gerador, "dadosIsencao");
        Gerador.wCampo(tcStr, "", "ideMinLei", 1, 70, ocObrigatorio, d.IdeMinLei);
        Gerador.wCampo(tcStr, "", "nrCertif", 1, 40, ocObrigatorio, d.NrCertif);
        // Dates use tcDat with a fixed length of 10.
        Gerador.wCampo(tcDat, "", "dtEmisCertif", 10, 10, ocObrigatorio, d.DtEmisCertif);
        Gerador.wCampo(tcDat, "", "dtVencCertif", 10, 10, ocObrigatorio, d.DtVencCertif);
        Gerador.wCampo(tcStr, "", "nrProtRenov", 0, 40, ocOpcional, d.NrProtRenov);
        Gerador.wCampo(tcDat, "", "dtProtRenov", 10, 10, ocOpcional, d.DtProtRenov);
        Gerador.wCampo(tcDat, "", "dtDou", 10, 10, ocOpcional, d.DtDou);
        Gerador.wCampo(tcStr, "", "pagDou", 1, 5, ocOpcional, d.PagDou);
    }

    {
        // The enclosing block ends grupoContato's lifetime before infoOP is written.
        TGrupoXML grupoContato(Gerador, "contato");
        Gerador.wCampo(tcStr, "", "nmCtt", 1, 70, ocObrigatorio, info.Contato.NmCtt);
        Gerador.wCampo(tcStr, "", "cpfCtt", 11, 11, ocObrigatorio, info.Contato.CpfCtt);
        Gerador.wCampo(tcStr, "", "foneFixo", 1, 13, ocOpcional, info.Contato.FoneFixo);
        Gerador.wCampo(tcStr, "", "foneCel", 1, 13, ocOpcional, info.Contato.FoneCel);
        Gerador.wCampo(tcStr, "", "email", 1, 60, ocOpcional, info.Contato.Email);
    }

    // infoOP is written only when the group exists and nrSiafi is filled; an existing group with
    // an empty nrSiafi is skipped along with its subgroups.
    if (info.InfoOpInst() && !info.InfoOp().nrSiafi.empty()) {
        TInfoOP& op = info.InfoOp();
        TGrupoXML grupoInfoOP(Gerador, "infoOP");
        Gerador.wCampo(tcStr, "", "nrSiafi", 1, 6, ocObrigatorio, op.nrSiafi);
        // infoEFR is skipped when cnpjEFR is empty, even though cnpjEFR itself is written as
        // optional.
        if (op.infoEFRInst() && !op.infoEFR().cnpjEFR.empty()) {
            TGrupoXML grupoInfoEFR(Gerador, "infoEFR");
            Gerador.wCampo(tcStr, "", "ideEFR", 1, 1, ocObrigatorio, TextoDe(op.infoEFR().ideEFR));
            Gerador.wCampo(tcStr, "", "cnpjEFR", 14, 14, ocOpcional, op.infoEFR().cnpjEFR);
        }
        if (op.infoEnteInst() && !op.infoEnte().nmEnte.empty()) {
            const TInfoEnte& e = op.infoEnte();
            TGrupoXML grupoInfoEnte(Gerador, "infoEnte");
            Gerador.wCampo(tcStr, "", "nmEnte", 1, 100, ocObrigatorio, e.nmEnte);
            Gerador.wCampo(tcStr, "", "uf", 2, 2, ocObrigatorio, TextoDe(e.uf));
            Gerador.wCampo(tcInt, "", "codMunic", 7, 7, ocOpcional, e.codMunic);
            Gerador.wCampo(tcStr, "", "indRPPS", 1, 1, ocObrigatorio, TextoDe(e.indRPPS));
            // subteto is turned into its text and then into a number because the field is written
            // as tcInt.
            Gerador.wCampo(tcInt, "", "subteto", 1, 1, ocObrigatorio, StrToInt(TextoDe(e.subteto)));
            Gerador.wCampo(tcDe2, "", "vrSubteto", 1, 14, ocObrigatorio, e.vrSubteto);
        }
    }

    if (info.InfoOrgInternacionalInst()) {
        TGrupoXML grupoInfoOrgInternacional(Gerador, "infoOrgInternacional");
        Gerador.wCampo(tcStr, "", "indAcordoIsenMulta", 1, 1, 1,
                       TextoDe(info.InfoOrgInternacional().IndAcordoIsenMulta));
    }

    for (int i = 0; i < info.SoftwareHouse.Count(); ++i) {
        const TSoftwareHouse& s = info.SoftwareHouse.Items(i);
        TGrupoXML grupoSoftwareHouse(Gerador, "softwareHouse");
        Gerador.wCampo(tcStr, "", "cnpjSoftHouse", 14, 14, ocObrigatorio, s.CnpjSoftHouse);
        Gerador.wCampo(tcStr, "", "nmRazao", 1, 100, ocObrigatorio, s.NmRazao);
        Gerador.wCampo(tcStr, "", "nmCont", 1, 70, ocObrigatorio, s.NmCont);
        Gerador.wCampo(tcStr, "", "telefone", 1, 13, ocObrigatorio, s.Telefone);
        Gerador.wCampo(tcStr, "", "email", 1, 60, ocOpcional, s.email);
    }
    // Every item is still written; once there are 100 or more, an alert reports the limit of 99
    // occurrences.
    if (info.SoftwareHouse.Count() >= 100) AlertaOcorrencias(Gerador, "softwareHouse", "Lista de Software House", 99);

    TInfoComplementares& compl_ = info.InfoComplementares;
    // infoComplementares is always written, even when neither situation group exists.
    TGrupoXML grupoInfoComplementares(Gerador, "infoComplementares");
    if (compl_.SituacaoPJInst()) {
        TGrupoXML grupoSituacaoPJ(Gerador, "situacaoPJ");
        Gerador.wCampo(tcStr, "", "indSitPJ", 1, 1, ocObrigatorio, TextoDe(compl_.SituacaoPJ().IndSitPJ));
    }
    if (compl_.SituacaoPFInst()) {
        TGrupoXML grupoSituacaoPF(Gerador, "situacaoPF");
        Gerador.wCampo(tcStr, "", "indSitPF", 1, 1, ocObrigatorio, TextoDe(compl_.SituacaoPF().IndSitPF));
    }
}

} // namespace tarvex

#include "esocial/events/esS1000.h"

#include "common/Conversoes.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
constexpr TTipoCampo tcDat = TTipoCampo::tcDat;
constexpr TTipoCampo tcDe2 = TTipoCampo::tcDe2;
} // namespace

void TevtInfoEmpregador::GerarIdentificacao() {
    GerarIdePeriodo(infoEmpregador.idePeriodo, "idePeriodo");
}

void TevtInfoEmpregador::GerarDados() {
    GerarInfoCadastro(infoEmpregador.infoCadastro);
}

void TevtInfoEmpregador::GerarInfoCadastro(TInfoCadastro& info) {
    const bool cnpj = ideEmpregador.TpInsc == tpTpInsc::tiCNPJ;
    Gerador.wGrupo("infoCadastro");
    Gerador.wCampo(tcStr, "", "nmRazao", 1, 100, 1, info.NmRazao);
    Gerador.wCampo(tcStr, "", "classTrib", 2, 2, 1, TextoDe(info.ClassTrib));
    if (cnpj) {
        Gerador.wCampo(tcStr, "", "natJurid", 4, 4, 0, info.NatJurid);
        Gerador.wCampo(tcStr, "", "indCoop", 1, 1, 0, TextoDe(info.IndCoop));
        Gerador.wCampo(tcStr, "", "indConstr", 1, 1, 0, TextoDe(info.IndConstr));
    }
    Gerador.wCampo(tcStr, "", "indDesFolha", 1, 1, 1, TextoDe(info.IndDesFolha));
    Gerador.wCampo(tcStr, "", "indOptRegEletron", 1, 1, 1, TextoDe(info.IndOptRegEletron));
    if (cnpj) Gerador.wCampo(tcStr, "", "indEntEd", 1, 1, 0, TextoDe(info.IndEntEd));
    Gerador.wCampo(tcStr, "", "indEtt", 1, 1, 1, TextoDe(info.IndEtt));
    Gerador.wCampo(tcStr, "", "nrRegEtt", 0, 30, 0, info.nrRegEtt);

    if (info.DadosIsencaoInst()) {
        const TDadosIsencao& d = info.DadosIsencao();
        Gerador.wGrupo("dadosIsencao");
        Gerador.wCampo(tcStr, "", "ideMinLei", 1, 70, 1, d.IdeMinLei);
        Gerador.wCampo(tcStr, "", "nrCertif", 1, 40, 1, d.NrCertif);
        Gerador.wCampo(tcDat, "", "dtEmisCertif", 10, 10, 1, d.DtEmisCertif);
        Gerador.wCampo(tcDat, "", "dtVencCertif", 10, 10, 1, d.DtVencCertif);
        Gerador.wCampo(tcStr, "", "nrProtRenov", 0, 40, 0, d.NrProtRenov);
        Gerador.wCampo(tcDat, "", "dtProtRenov", 10, 10, 0, d.DtProtRenov);
        Gerador.wCampo(tcDat, "", "dtDou", 10, 10, 0, d.DtDou);
        Gerador.wCampo(tcStr, "", "pagDou", 1, 5, 0, d.PagDou);
        Gerador.wGrupo("/dadosIsencao");
    }

    Gerador.wGrupo("contato");
    Gerador.wCampo(tcStr, "", "nmCtt", 1, 70, 1, info.Contato.NmCtt);
    Gerador.wCampo(tcStr, "", "cpfCtt", 11, 11, 1, info.Contato.CpfCtt);
    Gerador.wCampo(tcStr, "", "foneFixo", 1, 13, 0, info.Contato.FoneFixo);
    Gerador.wCampo(tcStr, "", "foneCel", 1, 13, 0, info.Contato.FoneCel);
    Gerador.wCampo(tcStr, "", "email", 1, 60, 0, info.Contato.Email);
    Gerador.wGrupo("/contato");

    if (info.InfoOpInst() && !info.InfoOp().nrSiafi.empty()) {
        TInfoOP& op = info.InfoOp();
        Gerador.wGrupo("infoOP");
        Gerador.wCampo(tcStr, "", "nrSiafi", 1, 6, 1, op.nrSiafi);
        if (op.infoEFRInst() && !op.infoEFR().cnpjEFR.empty()) {
            Gerador.wGrupo("infoEFR");
            Gerador.wCampo(tcStr, "", "ideEFR", 1, 1, 1, TextoDe(op.infoEFR().ideEFR));
            Gerador.wCampo(tcStr, "", "cnpjEFR", 14, 14, 0, op.infoEFR().cnpjEFR);
            Gerador.wGrupo("/infoEFR");
        }
        if (op.infoEnteInst() && !op.infoEnte().nmEnte.empty()) {
            const TInfoEnte& e = op.infoEnte();
            Gerador.wGrupo("infoEnte");
            Gerador.wCampo(tcStr, "", "nmEnte", 1, 100, 1, e.nmEnte);
            Gerador.wCampo(tcStr, "", "uf", 2, 2, 1, TextoDe(e.uf));
            Gerador.wCampo(tcInt, "", "codMunic", 7, 7, 0, e.codMunic);
            Gerador.wCampo(tcStr, "", "indRPPS", 1, 1, 1, TextoDe(e.indRPPS));
            Gerador.wCampo(tcInt, "", "subteto", 1, 1, 1, StrToInt(TextoDe(e.subteto)));
            Gerador.wCampo(tcDe2, "", "vrSubteto", 1, 14, 1, e.vrSubteto);
            Gerador.wGrupo("/infoEnte");
        }
        Gerador.wGrupo("/infoOP");
    }

    if (info.InfoOrgInternacionalInst()) {
        Gerador.wGrupo("infoOrgInternacional");
        Gerador.wCampo(tcStr, "", "indAcordoIsenMulta", 1, 1, 1,
                       TextoDe(info.InfoOrgInternacional().IndAcordoIsenMulta));
        Gerador.wGrupo("/infoOrgInternacional");
    }

    for (int i = 0; i < info.SoftwareHouse.Count(); ++i) {
        const TSoftwareHouse& s = info.SoftwareHouse.Items(i);
        Gerador.wGrupo("softwareHouse");
        Gerador.wCampo(tcStr, "", "cnpjSoftHouse", 14, 14, 1, s.CnpjSoftHouse);
        Gerador.wCampo(tcStr, "", "nmRazao", 1, 100, 1, s.NmRazao);
        Gerador.wCampo(tcStr, "", "nmCont", 1, 70, 1, s.NmCont);
        Gerador.wCampo(tcStr, "", "telefone", 1, 13, 1, s.Telefone);
        Gerador.wCampo(tcStr, "", "email", 1, 60, 0, s.email);
        Gerador.wGrupo("/softwareHouse");
    }
    if (info.SoftwareHouse.Count() >= 100) AlertaOcorrencias("softwareHouse", "Lista de Software House", 99);

    TInfoComplementares& compl_ = info.InfoComplementares;
    Gerador.wGrupo("infoComplementares");
    if (compl_.SituacaoPJInst()) {
        Gerador.wGrupo("situacaoPJ");
        Gerador.wCampo(tcStr, "", "indSitPJ", 1, 1, 1, TextoDe(compl_.SituacaoPJ().IndSitPJ));
        Gerador.wGrupo("/situacaoPJ");
    }
    if (compl_.SituacaoPFInst()) {
        Gerador.wGrupo("situacaoPF");
        Gerador.wCampo(tcStr, "", "indSitPF", 1, 1, 1, TextoDe(compl_.SituacaoPF().IndSitPF));
        Gerador.wGrupo("/situacaoPF");
    }
    Gerador.wGrupo("/infoComplementares");

    Gerador.wGrupo("/infoCadastro");
}

} // namespace tarvex

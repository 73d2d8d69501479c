/*
 * Writes the worker identification groups. These are the trabalhador block with its personal data
 * and its birth, documents, address, foreign-worker, disability, dependents, retirement and
 * contact subgroups, plus the short ideTrabalhador and ideVinculo forms. GerarTrabalhador sets the
 * order, calling each sub-writer in sequence and passing the event kind and version so that fields
 * are switched on or off per event. Most subgroups decide for themselves whether to appear, using
 * blank-after-trim or tpSim tests on their own data. The group name is a parameter, and only the
 * name trabalhador writes cpfTrab.
 */
#include "esocial/grupos/GruposTrabalhador.h"

#include "common/eFuncoeseSocial.h"
#include "esocial/EscritaXML.h"

namespace tarvex {

namespace {

// Only these three codes make nisTrab optional; every other category makes it required.
bool CategoriaSemNIS(int codCateg) {
    return codCateg == 901 || codCateg == 903 || codCateg == 904;
}

void GerarEmissor(TGerador& g, const TDocumentoEmissor& d) {
    g.wCampo(tcStr, "", "orgaoEmissor", 3, 20, ocObrigatorio, d.OrgaoEmissor);
    g.wCampo(tcDat, "", "dtExped", 10, 10, ocOpcional, d.DtExped);
}

} // namespace

void GerarTrabalhador(TGerador& g, const TTrabalhador& t, const std::string& grupo, int codCateg,
                      TEventoTrabalhador evento, TVersaoeSocial versao) {
    TGrupoXML trabalhador(g, grupo);
    // Only the group named trabalhador carries cpfTrab. Any other name omits it, and with
    // ve02_04_01 it also omits the birth group.
    const bool comCPF = grupo == "trabalhador";
    if (comCPF) g.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, t.CpfTrab);
    // Required in the admission only: elsewhere the schema lets it out, and the alert remains.
    const int ocNIS = CategoriaSemNIS(codCateg) ? ocOpcional : ocObrigatorio;
    if (evento == TEventoTrabalhador::etAdmissao)
        g.wCampo(tcStr, "", "nisTrab", 1, 11, ocNIS, t.NisTrab);
    else
        wCampoPreenchido(g, "nisTrab", 1, 11, ocNIS, t.NisTrab);
    g.wCampo(tcStr, "", "nmTrab", 2, 70, ocObrigatorio, t.NmTrab);
    g.wCampo(tcStr, "", "sexo", 1, 1, ocObrigatorio, t.Sexo);
    g.wCampo(tcInt, "", "racaCor", 1, 1, ocObrigatorio, t.RacaCor);
    // Values outside 1 to 5 leave estCiv out. For example, 3 is written, while 0 or 6 is not.
    if (t.EstCiv >= 1 && t.EstCiv <= 5) g.wCampo(tcInt, "", "estCiv", 1, 1, ocOpcional, t.EstCiv);
    g.wCampo(tcStr, "", "grauInstr", 2, 2, ocObrigatorio, t.GrauInstr);
    // indPriEmpr is written only in the admission event.
    if (evento == TEventoTrabalhador::etAdmissao)
        g.wCampo(tcStr, "", "indPriEmpr", 1, 1, ocOpcional, TextoDe(t.IndPriEmpr));
    g.wCampo(tcStr, "", "nmSoc", 2, 70, ocOpcional, t.nmSoc);
    // Birth data is written for the trabalhador group in every version, and for other group names
    // only in versions other than ve02_04_01.
    if (comCPF || versao != TVersaoeSocial::ve02_04_01) GerarNascimento(g, t.Nascimento);
    GerarDocumentos(g, t.Documentos);
    // ExtrangeiroSN chooses between the foreign and the Brazilian address, so endereco always
    // holds exactly one of the two.
    GerarEndereco(g, t.Endereco, t.ExtrangeiroSN);
    GerarTrabEstrangeiro(g, t.TrabEstrangeiro, versao);
    GerarInfoDeficiencia(g, t.InfoDeficiencia, evento);
    GerarDependentes(g, t.Dependente);
    // Retirement is left out for events without a link and whenever TrabAposent is not tpSim, so
    // trabAposent is only ever written with the yes value.
    if (evento != TEventoTrabalhador::etSemVinculo && t.Aposentadoria.TrabAposent == tpSimNao::tpSim) {
        TGrupoXML aposentadoria(g, "aposentadoria");
        g.wCampo(tcStr, "", "trabAposent", 1, 1, ocObrigatorio, TextoDe(t.Aposentadoria.TrabAposent));
    }
    GerarContatoTrabalhador(g, t.Contato);
}

void GerarNascimento(TGerador& g, const TNascimento& n, const std::string& grupo) {
    TGrupoXML nascimento(g, grupo);
    g.wCampo(tcDat, "", "dtNascto", 10, 10, ocObrigatorio, n.dtNascto);
    g.wCampo(tcInt, "", "codMunic", 1, 7, ocOpcional, n.codMunic);
    g.wCampo(tcStr, "", "uf", 2, 2, ocOpcional, n.UF);
    g.wCampo(tcStr, "", "paisNascto", 3, 3, ocObrigatorio, n.PaisNascto);
    g.wCampo(tcStr, "", "paisNac", 3, 3, ocObrigatorio, n.PaisNac);
    g.wCampo(tcStr, "", "nmMae", 2, 70, ocOpcional, n.NmMae);
    g.wCampo(tcStr, "", "nmPai", 2, 70, ocOpcional, n.NmPai);
}

void GerarDocumentos(TGerador& g, const TDocumentos& d) {
    TGrupoXML documentos(g, "documentos");
    // Each document group appears only when its number is non-blank after trimming. The document's
    // other fields are not tested, so a number alone opens the group with all its required fields.
    if (!Trim(d.CTPS.NrCtps).empty()) {
        TGrupoXML ctps(g, "CTPS");
        g.wCampo(tcStr, "", "nrCtps", 2, 11, ocObrigatorio, d.CTPS.NrCtps);
        g.wCampo(tcStr, "", "serieCtps", 1, 5, ocObrigatorio, d.CTPS.SerieCtps);
        g.wCampo(tcStr, "", "ufCtps", 2, 2, ocObrigatorio, d.CTPS.UfCtps);
    }
    if (!Trim(d.RIC.NrRic).empty()) {
        TGrupoXML ric(g, "RIC");
        g.wCampo(tcStr, "", "nrRic", 3, 14, ocObrigatorio, d.RIC.NrRic);
        // RIC, RG, RNE and OC share the issuer fields, which GerarEmissor writes right after the
        // document number.
        GerarEmissor(g, d.RIC);
    }
    if (!Trim(d.RG.NrRg).empty()) {
        TGrupoXML rg(g, "RG");
        g.wCampo(tcStr, "", "nrRg", 3, 14, ocObrigatorio, d.RG.NrRg);
        GerarEmissor(g, d.RG);
    }
    if (!Trim(d.RNE.NrRne).empty()) {
        TGrupoXML rne(g, "RNE");
        g.wCampo(tcStr, "", "nrRne", 3, 14, ocObrigatorio, d.RNE.NrRne);
        GerarEmissor(g, d.RNE);
    }
    if (!Trim(d.OC.NrOc).empty()) {
        TGrupoXML oc(g, "OC");
        g.wCampo(tcStr, "", "nrOc", 3, 14, ocObrigatorio, d.OC.NrOc);
        GerarEmissor(g, d.OC);
        g.wCampo(tcDat, "", "dtValid", 10, 10, ocOpcional, d.OC.DtValid);
    }
    if (!Trim(d.CNH.nrRegCnh).empty()) {
        // CNH does not use GerarEmissor. It has no orgaoEmissor and writes dtExped between the
        // number and ufCnh.
        TGrupoXML cnh(g, "CNH");
        g.wCampo(tcStr, "", "nrRegCnh", 3, 12, ocObrigatorio, d.CNH.nrRegCnh);
        g.wCampo(tcDat, "", "dtExped", 10, 10, ocOpcional, d.CNH.DtExped);
        g.wCampo(tcStr, "", "ufCnh", 2, 2, ocObrigatorio, TextoDe(d.CNH.ufCnh));
        g.wCampo(tcDat, "", "dtValid", 10, 10, ocObrigatorio, d.CNH.DtValid);
        g.wCampo(tcDat, "", "dtPriHab", 10, 10, ocOpcional, d.CNH.dtPriHab);
        g.wCampo(tcStr, "", "categoriaCnh", 1, 2, ocObrigatorio, TextoDe(d.CNH.categoriaCnh));
    }
}

void GerarEndereco(TGerador& g, const TEndereco& e, bool exterior) {
    TGrupoXML endereco(g, "endereco");
    if (exterior)
        GerarEnderecoExterior(g, e.Exterior);
    else
        GerarEnderecoBrasil(g, e.Brasil);
}

void GerarEnderecoBrasil(TGerador& g, const TBrasil& b, const std::string& grupo) {
    TGrupoXML brasil(g, grupo);
    g.wCampo(tcStr, "", "tpLograd", 1, 4, ocObrigatorio, b.TpLograd);
    g.wCampo(tcStr, "", "dscLograd", 1, 80, ocObrigatorio, b.DscLograd);
    g.wCampo(tcStr, "", "nrLograd", 1, 10, ocObrigatorio, b.NrLograd);
    g.wCampo(tcStr, "", "complemento", 1, 30, ocOpcional, b.Complemento);
    g.wCampo(tcStr, "", "bairro", 1, 60, ocOpcional, b.Bairro);
    g.wCampo(tcStr, "", "cep", 8, 8, ocObrigatorio, b.Cep);
    g.wCampo(tcInt, "", "codMunic", 7, 7, ocObrigatorio, b.CodMunic);
    g.wCampo(tcStr, "", "uf", 2, 2, ocObrigatorio, TextoDe(b.UF));
}

void GerarEnderecoExterior(TGerador& g, const TExterior& e) {
    TGrupoXML exterior(g, "exterior");
    g.wCampo(tcStr, "", "paisResid", 3, 3, ocObrigatorio, e.PaisResid);
    g.wCampo(tcStr, "", "dscLograd", 1, 80, ocObrigatorio, e.DscLograd);
    g.wCampo(tcStr, "", "nrLograd", 1, 10, ocObrigatorio, e.NrLograd);
    g.wCampo(tcStr, "", "complemento", 1, 30, ocOpcional, e.Complemento);
    g.wCampo(tcStr, "", "bairro", 1, 60, ocOpcional, e.Bairro);
    g.wCampo(tcStr, "", "nmCid", 1, 50, ocObrigatorio, e.NmCid);
    g.wCampo(tcStr, "", "codPostal", 4, 12, ocOpcional, e.CodPostal);
}

void GerarTrabEstrangeiro(TGerador& g, const TTrabEstrangeiro& t, TVersaoeSocial versao) {
    // Up to 2.4.01 the arrival date is required, so it decides the group; later the date is
    // optional and the group exists whenever the worker's situation in the country was given.
    const bool temData = !t.DtChegada.SoData().Vazia();
    // A non-blank answer about either marriage or children in the country counts as data.
    const bool temDados = !Trim(t.CasadoBr).empty() || !Trim(t.FilhosBr).empty();
    // Worked cases: with ve02_04_01 and no date, the function returns. With a later version, no
    // date and CasadoBr filled, the group is written without a date value. With a date, the group
    // is written in every version.
    if (!temData && (versao == TVersaoeSocial::ve02_04_01 || !temDados)) return;
    TGrupoXML estrangeiro(g, "trabEstrangeiro");
    g.wCampo(tcDat, "", "dtChegada", 10, 10, ocOpcional, t.DtChegada);
    g.wCampo(tcStr, "", "classTrabEstrang", 1, 2, ocObrigatorio, TextoDe(t.ClassTrabEstrang));
    g.wCampo(tcStr, "", "casadoBr", 1, 1, ocObrigatorio, t.CasadoBr);
    g.wCampo(tcStr, "", "filhosBr", 1, 1, ocObrigatorio, t.FilhosBr);
}

void GerarInfoDeficiencia(TGerador& g, const TInfoDeficiencia& d, TEventoTrabalhador evento) {
    const tpSimNao sim = tpSimNao::tpSim;
    // The whole group is skipped unless at least one of the six flags is tpSim. infoCota is not
    // part of this test.
    if (d.DefFisica != sim && d.DefVisual != sim && d.DefAuditiva != sim && d.DefMental != sim &&
        d.DefIntelectual != sim && d.ReabReadap != sim)
        return;
    TGrupoXML deficiencia(g, "infoDeficiencia");
    g.wCampo(tcStr, "", "defFisica", 1, 1, ocObrigatorio, TextoDe(d.DefFisica));
    g.wCampo(tcStr, "", "defVisual", 1, 1, ocObrigatorio, TextoDe(d.DefVisual));
    g.wCampo(tcStr, "", "defAuditiva", 1, 1, ocObrigatorio, TextoDe(d.DefAuditiva));
    g.wCampo(tcStr, "", "defMental", 1, 1, ocObrigatorio, TextoDe(d.DefMental));
    g.wCampo(tcStr, "", "defIntelectual", 1, 1, ocObrigatorio, TextoDe(d.DefIntelectual));
    g.wCampo(tcStr, "", "reabReadap", 1, 1, ocObrigatorio, TextoDe(d.ReabReadap));
    // infoCota is written for every event except etSemVinculo.
    if (evento != TEventoTrabalhador::etSemVinculo)
        g.wCampo(tcStr, "", "infoCota", 1, 1, ocObrigatorio, TextoDe(d.infoCota));
    g.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, d.Observacao);
}

void GerarDependentes(TGerador& g, const TDependenteCollection& lista) {
    wLista(g, lista, "dependente", 99, "Lista de Dependentes", [&](const TDependenteCollectionItem& d) {
        g.wCampo(tcStr, "", "tpDep", 2, 2, ocObrigatorio, TextoDe(d.tpDep));
        g.wCampo(tcStr, "", "nmDep", 2, 70, ocObrigatorio, d.nmDep);
        g.wCampo(tcDat, "", "dtNascto", 10, 10, ocObrigatorio, d.dtNascto);
        g.wCampo(tcStr, "", "cpfDep", 11, 11, ocOpcional, d.cpfDep);
        g.wCampo(tcStr, "", "depIRRF", 1, 1, ocObrigatorio, TextoDe(d.depIRRF));
        g.wCampo(tcStr, "", "depSF", 1, 1, ocObrigatorio, TextoDe(d.depSF));
        g.wCampo(tcStr, "", "incTrab", 1, 1, ocObrigatorio, TextoDe(d.incTrab));
    });
}

void GerarContatoTrabalhador(TGerador& g, const TContatoTrabalhador& c) {
    TGrupoXML contato(g, "contato");
    g.wCampo(tcStr, "", "fonePrinc", 8, 13, ocOpcional, c.FonePrinc);
    g.wCampo(tcStr, "", "foneAlternat", 8, 13, ocOpcional, c.FoneAlternat);
    g.wCampo(tcStr, "", "emailPrinc", 6, 60, ocOpcional, c.EmailPrinc);
    g.wCampo(tcStr, "", "emailAlternat", 6, 60, ocOpcional, c.EmailAlternat);
}

void GerarIdeTrabalhador(TGerador& g, const TideTrabalhador& ide, bool comGrupo) {
    // With comGrupo false, only cpfTrab is written, inside whatever group the caller has open. The
    // opening and closing tags here are paired by hand rather than by a TGrupoXML object.
    if (comGrupo) g.wGrupo("ideTrabalhador");
    g.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, ide.cpfTrab);
    if (comGrupo) g.wGrupo("/ideTrabalhador");
}

void GerarIdeTrabalhador2(TGerador& g, const TideTrabalhador2& ide, bool comGrupo) {
    if (comGrupo) g.wGrupo("ideTrabalhador");
    g.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, ide.cpfTrab);
    g.wCampo(tcStr, "", "nisTrab", 1, 11, ocOpcional, ide.nisTrab);
    if (comGrupo) g.wGrupo("/ideTrabalhador");
}

void GerarIdeVinculo(TGerador& g, const TIdeVinculo& ide, TFormaIdeVinculo forma) {
    TGrupoXML vinculo(g, "ideVinculo");
    g.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, ide.cpfTrab);
    // Only fiNisObrigatorio makes nisTrab and matricula required. Only fiNisOpcionalComCateg adds
    // codCateg, so any other form writes both fields as optional and writes no category.
    const bool nisObrigatorio = forma == TFormaIdeVinculo::fiNisObrigatorio;
    wCampoPreenchido(g, "nisTrab", 1, 11, nisObrigatorio ? ocObrigatorio : ocOpcional, ide.nisTrab);
    g.wCampo(tcStr, "", "matricula", 1, 30, nisObrigatorio ? ocObrigatorio : ocOpcional, ide.matricula);
    if (forma == TFormaIdeVinculo::fiNisOpcionalComCateg)
        g.wCampo(tcInt, "", "codCateg", 1, 3, ocOpcional, ide.codCateg);
}

} // namespace tarvex

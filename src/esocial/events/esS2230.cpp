/*
 * Builds the XML of a worker's leave event: the worker's link, then an infoAfastamento group in
 * which the start, the rectification data and the end of the leave are each written only when
 * their own marker is set. GerarIniAfastamento writes the start group with its accident fields,
 * certificates, assignment and union mandate. altAfastamento is not read here.
 */
#include "esocial/events/esS2230.h"

namespace tarvex {

bool TEvtAfastTemp::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2230, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisOpcionalComCateg);
            // Every group below is written inside infoAfastamento in a fixed order: start,
            // rectification, end.
            TGrupoXML info(Gerador, "infoAfastamento");
            const TinfoAfastamento& a = infoAfastamento;
            // A date whose day text is the base date (30/12/1899) is no date.
            if (!a.iniAfastamento.DtIniAfast.SoData().Vazia()) GerarIniAfastamento();
            // A positive origRetif marks the rectification data as present, and tpProc and nrProc
            // are written only with it. nrProc's length bounds depend on the layout version.
            if (a.infoRetif.origRetif > 0) {
                TGrupoXML retif(Gerador, "infoRetif");
                Gerador.wCampo(tcInt, "", "origRetif", 1, 1, ocObrigatorio, a.infoRetif.origRetif);
                Gerador.wCampo(tcStr, "", "tpProc", 1, 1, ocOpcional, TextoDe(a.infoRetif.tpProc));
                Gerador.wCampo(tcStr, "", "nrProc", TamanhoMinimoProcesso(VersaoDF), TamanhoMaximoProcesso(VersaoDF),
                               ocOpcional, a.infoRetif.nrProc);
            }
            // The end of leave does not depend on the start, so an event can carry the end alone.
            if (!a.fimAfastamento.dtTermAfast.SoData().Vazia()) {
                TGrupoXML fim(Gerador, "fimAfastamento");
                Gerador.wCampo(tcDat, "", "dtTermAfast", 10, 10, ocObrigatorio, a.fimAfastamento.dtTermAfast);
            }
        });
}

void TEvtAfastTemp::GerarIniAfastamento() {
    const TiniAfastamento& i = infoAfastamento.iniAfastamento;
    TGrupoXML ini(Gerador, "iniAfastamento");
    Gerador.wCampo(tcDat, "", "dtIniAfast", 10, 10, ocObrigatorio, i.DtIniAfast);
    Gerador.wCampo(tcStr, "", "codMotAfast", 2, 2, ocObrigatorio, TextoDe(i.codMotAfast));
    // Only the two accident-or-illness reasons carry infoMesmoMtv and tpAcidTransito. For any
    // other reason both are left out, even when they are set.
    const bool acidente = i.codMotAfast == tpMotivosAfastamento::mtvAcidenteDoencaTrabalho ||
                          i.codMotAfast == tpMotivosAfastamento::mtvAcidenteDoencaNaoTrabalho;
    if (acidente) {
        Gerador.wCampo(tcStr, "", "infoMesmoMtv", 1, 1, ocOpcional, TextoDe(i.infoMesmoMtv));
        // tpatNao, the default, writes nothing.
        if (i.tpAcidTransito != tpTpAcidTransito::tpatNao)
            Gerador.wCampo(tcStr, "", "tpAcidTransito", 1, 1, ocOpcional, TextoDe(i.tpAcidTransito));
    }
    Gerador.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, i.Observacao);
    // The certificate list is written only when the optional group exists, with 9 as the maximum
    // handed to the list writer.
    if (const TColecao<TinfoAtestadoItem>* atestados = i.infoAtestadoSe()) {
        // Layout 2.4.01 requires the issuer of every certificate.
        const bool emitenteObrigatorio = VersaoDF == TVersaoeSocial::ve02_04_01;
        wLista(Gerador, *atestados, "infoAtestado", 9, "Lista de Informações de Atestados",
               [&](const TinfoAtestadoItem& at) {
                   Gerador.wCampo(tcStr, "", "codCID", 3, 4, ocOpcional, at.codCID);
                   Gerador.wCampo(tcInt, "", "qtdDiasAfast", 1, 3, ocObrigatorio, at.qtDiasAfast);
                   // A certificate without an issuer passes silently except under 2.4.01, where an
                   // alert is raised in place of the emitente group.
                   if (const TEmitente* e = at.EmitenteSe())
                       GerarEmitente(Gerador, *e);
                   else if (emitenteObrigatorio)
                       Gerador.wAlerta("", "emitente", "Emitente do atestado", "Nenhum valor informado");
               });
    }
    // A CNPJ that is blank or holds only spaces counts as absent, so infoCessao and infoMandSind
    // appear only when a CNPJ has text.
    if (!Trim(i.infoCessao.cnpjCess).empty()) {
        TGrupoXML cessao(Gerador, "infoCessao");
        Gerador.wCampo(tcStr, "", "cnpjCess", 14, 14, ocObrigatorio, i.infoCessao.cnpjCess);
        Gerador.wCampo(tcStr, "", "infOnus", 1, 1, ocObrigatorio, TextoDe(i.infoCessao.infOnus));
    }
    if (!Trim(i.infoMandSind.cnpjSind).empty()) {
        TGrupoXML sind(Gerador, "infoMandSind");
        Gerador.wCampo(tcStr, "", "cnpjSind", 14, 14, ocObrigatorio, i.infoMandSind.cnpjSind);
        Gerador.wCampo(tcStr, "", "infOnusRemun", 1, 1, ocObrigatorio, TextoDe(i.infoMandSind.infOnusRemun));
    }
}

} // namespace tarvex

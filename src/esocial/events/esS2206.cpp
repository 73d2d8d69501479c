/*
 * Writes the body of an S-2206 event: the employment link with the NIS required, then
 * altContratual with the change dates, the link data, exactly one of the two regime groups and the
 * contract data.
 */
#include "esocial/events/esS2206.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EscritaXML.h"

#include <stdexcept>

namespace tarvex {

bool TEvtAltContratual::GerarXML() {
    try {
        return GerarDocumento(
            TTipoEvento::teS2206, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
            [this] {
                GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisObrigatorio);
                GerarAltContratual();
            });
    } catch (const std::exception& e) {
        // The original exception type is lost; callers see a runtime_error whose text begins with
        // Id, a CR LF and a space.
        throw std::runtime_error(Id + "\r\n " + e.what());
    }
}

void TEvtAltContratual::GerarAltContratual() {
    const TAltContratual& a = AltContratual;
    TGrupoXML alt(Gerador, "altContratual");
    Gerador.wCampo(tcDat, "", "dtAlteracao", 10, 10, ocObrigatorio, a.dtALteracao);
    Gerador.wCampo(tcDat, "", "dtEf", 10, 10, ocOpcional, a.dtEf);
    Gerador.wCampo(tcStr, "", "dscAlt", 3, 150, ocOpcional, a.dscAlt);
    GerarVinculo(Gerador, a.Vinculo, TEventoTrabalhador::etSemVinculo, VersaoDF);

    const TInfoCeletista& c = a.infoRegimeTrab.InfoCeletista;
    // The CLT branch is chosen by a non-blank cnpjSindCategProf; with it blank, infoEstatutario is
    // written instead and the CLT data are ignored.
    const bool celetista = !Trim(c.cnpjSindCategProf).empty();
    {
        // The braces close infoRegimeTrab before infoContrato opens, so the two are siblings.
        TGrupoXML regime(Gerador, "infoRegimeTrab");
        if (celetista) {
            TGrupoXML grupo(Gerador, "infoCeletista");
            Gerador.wCampo(tcStr, "", "tpRegJor", 1, 1, ocObrigatorio, TextoDe(c.TpRegJor));
            Gerador.wCampo(tcStr, "", "natAtividade", 1, 1, ocObrigatorio, TextoDe(c.NatAtividade));
            // dtBase is left out at zero or below.
            if (c.dtBase > 0) Gerador.wCampo(tcInt, "", "dtBase", 1, 2, ocOpcional, c.dtBase);
            Gerador.wCampo(tcStr, "", "cnpjSindCategProf", 14, 14, ocObrigatorio, c.cnpjSindCategProf);
            // trabTemp appears only when justProrr has non-blank text.
            if (!Trim(c.TrabTemporario.justProrr).empty()) {
                TGrupoXML temp(Gerador, "trabTemp");
                Gerador.wCampo(tcStr, "", "justProrr", 3, 999, ocObrigatorio, c.TrabTemporario.justProrr);
            }
            GerarAprend(Gerador, c.aprend);
        } else {
            TGrupoXML grupo(Gerador, "infoEstatutario");
            // tpPlanRP is written as the integer parsed from the enum's text.
            Gerador.wCampo(tcInt, "", "tpPlanRP", 1, 1, ocObrigatorio,
                           StrToInt(TextoDe(a.infoRegimeTrab.InfoEstatutario.tpPlanRP)));
        }
    }

    TGrupoXML contrato(Gerador, "infoContrato");
    // Only a CLT worker subject to a work schedule sets horario, which GerarCamposInfoContrato
    // receives.
    const bool horario = celetista && c.TpRegJor == tpTpRegJor::rjSubmetidosHorarioTrabalho;
    GerarCamposInfoContrato(Gerador, a.infoContrato, TEventoTrabalhador::etSemVinculo, horario, VersaoDF);
    // servPubl is opened while infoContrato is still open, so it is written inside it.
    if (const TServPubl* s = a.infoContrato.servPublSe()) {
        TGrupoXML serv(Gerador, "servPubl");
        Gerador.wCampo(tcInt, "", "mtvAlter", 1, 1, ocObrigatorio, StrToInt(TextoDe(s->mtvAlter)));
    }
}

} // namespace tarvex

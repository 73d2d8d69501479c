/*
 * Writes S-2400 through GerarDocumento. It first writes ideBenef with the beneficiary's CPF, name
 * and a nested dadosBenef holding birth and address data. It then writes infoBeneficio with the
 * plan type and up to three benefit groups. The start and change groups share GerarDadosBeneficio.
 * Each benefit group is skipped when its date has no date part, so one event can carry any mix of
 * them.
 */
#include "esocial/events/esS2400.h"

#include "common/Conversoes.h"

namespace tarvex {

bool TEvtCdBenPrRP::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2400, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            {
                const TIdeBenefS2400& b = IdeBenef;
                TGrupoXML ide(Gerador, "ideBenef");
                Gerador.wCampo(tcStr, "", "cpfBenef", 11, 11, ocObrigatorio, b.cpfBenef);
                Gerador.wCampo(tcStr, "", "nmBenefic", 2, 70, ocObrigatorio, b.nmBenefic);
                // dadosBenef is opened while ideBenef is still in scope, so it is nested inside
                // ideBenef, and both close at the end of the block.
                TGrupoXML dados(Gerador, "dadosBenef");
                GerarNascimento(Gerador, b.dadosNasc, "dadosNasc");
                GerarEndereco(Gerador, b.endereco, b.enderecoExterior);
            }
            const TInfoBeneficio& i = InfoBeneficio;
            TGrupoXML info(Gerador, "infoBeneficio");
            // tpPlanRP is turned into its text and then into an integer, because the field is
            // numeric.
            Gerador.wCampo(tcInt, "", "tpPlanRP", 1, 1, ocObrigatorio, StrToInt(TextoDe(i.tpPlanRP)));
            GerarDadosBeneficio(i.iniBeneficio, "iniBeneficio");
            GerarDadosBeneficio(i.altBeneficio, "altBeneficio");
            const TFimBeneficio& f = i.fimBeneficio;
            if (!f.dtFimBenef.SoData().Vazia()) {
                TGrupoXML fim(Gerador, "fimBeneficio");
                Gerador.wCampo(tcInt, "", "tpBenef", 1, 2, ocObrigatorio, f.tpBenef);
                Gerador.wCampo(tcStr, "", "nrBenefic", 3, 20, ocObrigatorio, f.nrBenefic);
                Gerador.wCampo(tcDat, "", "dtFimBenef", 10, 10, ocObrigatorio, f.dtFimBenef);
                Gerador.wCampo(tcInt, "", "mtvFim", 1, 2, ocObrigatorio, f.mtvFim);
            }
        });
}

void TEvtCdBenPrRP::GerarDadosBeneficio(const TDadosBeneficio& b, const std::string& grupo) {
    if (b.dtIniBenef.SoData().Vazia()) return;
    TGrupoXML g(Gerador, grupo);
    Gerador.wCampo(tcInt, "", "tpBenef", 1, 2, ocObrigatorio, b.tpBenef);
    Gerador.wCampo(tcStr, "", "nrBenefic", 3, 20, ocObrigatorio, b.nrBenefic);
    Gerador.wCampo(tcDat, "", "dtIniBenef", 10, 10, ocObrigatorio, b.dtIniBenef);
    Gerador.wCampo(tcDe2, "", "vrBenef", 1, 14, ocObrigatorio, b.vrBenef);
    // infoPenMorte is written only when idQuota has non-blank text. cpfInst then goes out as a
    // required field whatever it holds. The S-2400 example sets both.
    if (!Trim(b.infoPenMorte.idQuota).empty()) {
        TGrupoXML pen(Gerador, "infoPenMorte");
        Gerador.wCampo(tcStr, "", "idQuota", 1, 30, ocObrigatorio, b.infoPenMorte.idQuota);
        Gerador.wCampo(tcStr, "", "cpfInst", 11, 11, ocObrigatorio, b.infoPenMorte.cpfInst);
    }
}

} // namespace tarvex

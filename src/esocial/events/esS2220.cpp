/*
 * Writes the body of an S-2220 event: the employment link with the NIS optional, then an aso group
 * holding the exam date, type and result, the list of exams and the health service. Every
 * TGrupoXML here lives until its enclosing callback returns, so ideServSaude sits inside aso,
 * medico inside ideServSaude and crm inside medico.
 */
#include "esocial/events/esS2220.h"

namespace tarvex {

bool TevtMonit::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2220, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisOpcional);
            const TAso& a = Aso;
            TGrupoXML aso(Gerador, "aso");
            Gerador.wCampo(tcDat, "", "dtAso", 10, 10, ocObrigatorio, a.dtAso);
            Gerador.wCampo(tcStr, "", "tpAso", 1, 1, ocObrigatorio, TextoDe(a.tpAso));
            Gerador.wCampo(tcStr, "", "resAso", 1, 1, ocObrigatorio, TextoDe(a.resAso));
            // Up to 99 exams; each gets its own respMonit group, closed when that item's callback
            // ends.
            wLista(Gerador, a.exame, "exame", 99, "Lista de Exames", [&](const TExameItem& x) {
                Gerador.wCampo(tcDat, "", "dtExm", 10, 10, ocObrigatorio, x.dtExm);
                // procRealizado is skipped at zero or below.
                if (x.procRealizado > 0) Gerador.wCampo(tcInt, "", "procRealizado", 1, 8, ocOpcional, x.procRealizado);
                Gerador.wCampo(tcStr, "", "obsProc", 3, 200, ocOpcional, x.obsProc);
                Gerador.wCampo(tcStr, "", "interprExm", 1, 1, ocObrigatorio, TextoDe(x.interprExm));
                Gerador.wCampo(tcStr, "", "ordExame", 1, 1, ocObrigatorio, TextoDe(x.ordExame));
                Gerador.wCampo(tcDat, "", "dtIniMonit", 10, 10, ocObrigatorio, x.dtIniMonit);
                Gerador.wCampo(tcDat, "", "dtFimMonit", 10, 10, ocOpcional, x.dtFimMonit);
                // indResult is written whenever comResultado is true, whatever its value; without
                // the flag it is left out.
                if (x.comResultado) Gerador.wCampo(tcStr, "", "indResult", 1, 1, ocOpcional, TextoDe(x.indResult));
                // Opened last, so the monitoring doctor's fields close each exam.
                TGrupoXML resp(Gerador, "respMonit");
                Gerador.wCampo(tcStr, "", "nisResp", 11, 11, ocObrigatorio, x.respMonit.nisResp);
                Gerador.wCampo(tcStr, "", "nrConsClasse", 1, 8, ocObrigatorio, x.respMonit.nrConsClasse);
                Gerador.wCampo(tcStr, "", "ufConsClasse", 2, 2, ocOpcional, x.respMonit.ufConsClasse);
            });
            const TIdeServSaude& s = a.ideServSaude;
            TGrupoXML serv(Gerador, "ideServSaude");
            Gerador.wCampo(tcStr, "", "codCNES", 1, 7, ocOpcional, s.codCNES);
            Gerador.wCampo(tcStr, "", "frmCtt", 5, 100, ocObrigatorio, s.frmCtt);
            Gerador.wCampo(tcStr, "", "email", 6, 60, ocOpcional, s.email);
            TGrupoXML medico(Gerador, "medico");
            Gerador.wCampo(tcStr, "", "nmMed", 2, 70, ocObrigatorio, s.medico.nmMed);
            TGrupoXML crm(Gerador, "crm");
            Gerador.wCampo(tcStr, "", "nrCRM", 1, 8, ocObrigatorio, s.medico.crm.nrCRM);
            // ufCRM is written from the enum's text, unlike ufConsClasse above, which is a plain
            // string.
            Gerador.wCampo(tcStr, "", "ufCRM", 2, 2, ocObrigatorio, TextoDe(s.medico.crm.ufCRM));
        });
}

} // namespace tarvex

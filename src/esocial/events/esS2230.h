/*
 * Data of a worker's leave event. TinfoAfastamento gathers the start, change, rectification and
 * end groups that TEvtAfastTemp::GerarXML walks, and each group is written only when its own
 * marker is set.
 */
#pragma once
// S-2230, a worker's leave and its end (evtAfastTemp).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"
#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

class TinfoAtestadoItem {
public:
    std::string codCID;
    int qtDiasAfast = 0;
    TARVEX_GRUPO_OPCIONAL(TEmitente, Emitente);
};

class TinfoCessao {
public:
    std::string cnpjCess;
    tpInfOnus infOnus = tpInfOnus::ocCedente;
};

class TinfoMandSind {
public:
    std::string cnpjSind;
    tpOnusRemun infOnusRemun = tpOnusRemun::orEmpregador;
};

// Start of leave. Its date and reason come from TAfastamento, and an empty date keeps the whole
// group out.
class TiniAfastamento : public TAfastamento {
public:
    tpSimNao infoMesmoMtv = tpSimNao::tpNao;
    tpTpAcidTransito tpAcidTransito = tpTpAcidTransito::tpatNao;
    std::string Observacao;
    // Exists only when the caller creates it. Without it, no infoAtestado list is written.
    TARVEX_GRUPO_OPCIONAL(TColecao<TinfoAtestadoItem>, infoAtestado);
    // Written only when cnpjCess is not blank. The same holds for infoMandSind with cnpjSind.
    TinfoCessao infoCessao;
    TinfoMandSind infoMandSind;
};

// Held for the builders; never written.
class TaltAfastamento {
public:
    TDateTime dtAltMot;
    tpMotivosAfastamento codMotAnt = tpMotivosAfastamento::mtvAcidenteDoencaTrabalho;
    tpMotivosAfastamento codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaTrabalho;
};

class TinfoRetif {
public:
    int origRetif = 0; // 0: no rectification data
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
    std::string nrProc;
};

class TfimAfastamento {
public:
    // An empty date leaves fimAfastamento out.
    TDateTime dtTermAfast;
};

class TinfoAfastamento {
public:
    TiniAfastamento iniAfastamento;
    TaltAfastamento altAfastamento;
    TinfoRetif infoRetif;
    TfimAfastamento fimAfastamento;
};

class TEvtAfastTemp : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TinfoAfastamento infoAfastamento;

    bool GerarXML() override;

private:
    void GerarIniAfastamento();
};

} // namespace tarvex

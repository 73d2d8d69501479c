/*
 * Declares the data model for an S-1030 position record. TEvtTabCargo owns a TInfoCargo: IdeCargo
 * holds the key and validity, and DadosCargo holds the name, the CBO code and the optional public
 * position details. TCargoPublico always contains a TLeiCargo, so instancing cargoPublico also
 * writes the law fields.
 */
#pragma once
// S-1030, positions (cargos, evtTabCargo).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeCargo {
public:
    std::string CodCargo;
    std::string iniValid;
    std::string fimValid;
};

class TLeiCargo {
public:
    std::string nrLei;
    // Written as a ten-character date field.
    TDateTime dtLei;
    tpSitCargo sitCargo = tpSitCargo::scCriacao;
};

class TCargoPublico {
public:
    tpAcumCargo acumCargo = tpAcumCargo::acNaoAcumulavel;
    tpContagemEsp contagemEsp = tpContagemEsp::ceNao;
    tpSimNao dedicExcl = tpSimNao::tpNao;
    // Always present inside TCargoPublico, so its fields are written whenever cargoPublico is.
    TLeiCargo leiCargo;
};

class TDadosCargo {
public:
    std::string nmCargo;
    std::string codCBO;
    // Must be instanced for the generator to write cargoPublico.
    TARVEX_GRUPO_OPCIONAL(TCargoPublico, cargoPublico);
};

class TInfoCargo {
public:
    TIdeCargo IdeCargo;
    TDadosCargo DadosCargo;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, NovaValidade);
};

class TEvtTabCargo : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoCargo InfoCargo;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1030; }
    std::string GrupoInformacao() const override { return "infoCargo"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return InfoCargo.NovaValidadeSe(); }
};

} // namespace tarvex

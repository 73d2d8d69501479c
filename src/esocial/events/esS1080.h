/*
 * Declares the data held by the port-operator event and how it plugs into TEventoTabela. The
 * identification group holds the CNPJ and its validity bounds, and the data group holds the rates.
 * The optional novaValidade period is exposed through NovaValidadeExistente. TEvtTabOperPort
 * overrides the base hooks to name its event type and its infoOperPortuario group, and to write
 * both groups.
 */
#pragma once
// S-1080, port labour operators (evtTabOperPort).
#include "common/Currency.h"
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeOperPortuario {
public:
    std::string cnpjOpPortuario;
    std::string iniValid;
    std::string fimValid;
};

class TDadosOperPortuario {
public:
    tpAliqRat aliqRat = tpAliqRat::arat1;
    Currency fap;          // 4 decimals
    Currency aliqRatAjust; // 4 decimals
};

class TInfoOperPortuario {
public:
    TIdeOperPortuario ideOperPortuario;
    TDadosOperPortuario dadosOperPortuario;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TEvtTabOperPort : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoOperPortuario InfoOperPortuario;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1080; }
    std::string GrupoInformacao() const override { return "infoOperPortuario"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    // Returns the pointer that novaValidadeSe gives, which is null when no new validity was set.
    const TIdePeriodo* NovaValidadeExistente() override { return InfoOperPortuario.novaValidadeSe(); }
};

} // namespace tarvex

/*
 * Declares the data model for an S-1060 environment record. TEvtTabAmbiente owns a TInfoAmbiente,
 * with the key in ideAmbiente. dadosAmbiente holds the description, location, inscription and the
 * risk factor list.
 */
#pragma once
// S-1060, work environments (evtTabAmbiente).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeAmbiente {
public:
    std::string codAmb;
    std::string iniValid;
    std::string fimValid;
};

class TFatorRisco {
public:
    std::string codFatRis;
};

class TDadosAmbiente {
public:
    std::string dscAmb;
    tpLocalAmb localAmb = tpLocalAmb::laEstabProprioEmpregador;
    // Uses its own inscription enum, not the tpTpInsc shared by the other events.
    tpTpInscAmbTab tpInsc = tpTpInscAmbTab::atCNPJ;
    std::string nrInsc;
    // Every factor is written. From 1000 items on, an alert is also raised.
    TColecao<TFatorRisco> fatorRisco;
};

class TInfoAmbiente {
public:
    TIdeAmbiente ideAmbiente;
    TDadosAmbiente dadosAmbiente;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TEvtTabAmbiente : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoAmbiente infoAmbiente;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1060; }
    std::string GrupoInformacao() const override { return "infoAmbiente"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return infoAmbiente.novaValidadeSe(); }
};

} // namespace tarvex

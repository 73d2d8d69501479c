/*
 * Declares the data model for an S-1050 schedule record. TEvtTabHorTur owns a TInfoHorContratual,
 * with the key in ideHorContratual and the schedule, including its list of intervals, in
 * dadosHorContratual.
 */
#pragma once
// S-1050, working schedules and shifts (evtTabHorTur).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TideHorContratual {
public:
    std::string codHorContrat;
    std::string iniValid;
    std::string fimValid;
};

class THorarioIntervalo {
public:
    tpTpIntervalo tpInterv = tpTpIntervalo::tinHorarioFixo;
    // Written as an integer of up to three digits.
    int durInterv = 0;
    // Start and end are read only when tpInterv is tinHorarioFixo.
    std::string iniInterv;  // hhmm
    std::string termInterv; // hhmm
};

class TDadosHorContratual {
public:
    std::string hrEntr;  // hhmm
    std::string hrSaida; // hhmm
    // Written as an integer of up to four digits.
    int durJornada = 0;  // minutes
    tpSimNao perHorFlexivel = tpSimNao::tpNao;
    TColecao<THorarioIntervalo> horarioIntervalo;
};

class TInfoHorContratual {
public:
    TideHorContratual ideHorContratual;
    TDadosHorContratual dadosHorContratual;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TEvtTabHorTur : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoHorContratual InfoHorContratual;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1050; }
    std::string GrupoInformacao() const override { return "infoHorContratual"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return InfoHorContratual.novaValidadeSe(); }
};

} // namespace tarvex

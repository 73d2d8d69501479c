/*
 * Declares the data model for an S-1035 career record. TEvtTabCarreira owns a TInfoCarreira, with
 * the key and validity in ideCarreira and the attributes in dadosCarreira. It gives the
 * TEventoTabela base the event type, the infoCarreira group name and the optional NovaValidade
 * group.
 */
#pragma once
// S-1035, public service careers (carreiras públicas, evtTabCarreira).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeCarreira {
public:
    std::string codCarreira;
    std::string iniValid;
    std::string fimValid;
};

class TDadosCarreira {
public:
    std::string dscCarreira;
    std::string leiCarr;
    // Written as a ten-character date field.
    TDateTime dtLeiCarr;
    // Shares the tpSitCargo enum with the S-1030 law group and defaults to scCriacao.
    tpSitCargo sitCarr = tpSitCargo::scCriacao;
};

class TInfoCarreira {
public:
    TIdeCarreira ideCarreira;
    TDadosCarreira dadosCarreira;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, NovaValidade);
};

class TEvtTabCarreira : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoCarreira InfoCarreira;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1035; }
    std::string GrupoInformacao() const override { return "infoCarreira"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return InfoCarreira.NovaValidadeSe(); }
};

} // namespace tarvex

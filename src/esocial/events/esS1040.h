/*
 * Declares the data model for an S-1040 function record. TEvtTabFuncao owns a TInfoFuncao, with
 * the key and validity in IdeFuncao and the description and CBO code in DadosFuncao. The overrides
 * give the TEventoTabela base the event type, the infoFuncao group name and the optional
 * NovaValidade group.
 */
#pragma once
// S-1040, functions and positions of trust (funções, evtTabFuncao).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeFuncao {
public:
    std::string codFuncao;
    std::string iniValid;
    std::string fimValid;
};

class TDadosFuncao {
public:
    std::string dscFuncao;
    // Written with at most six characters.
    std::string codCBO;
};

class TInfoFuncao {
public:
    TIdeFuncao IdeFuncao;
    TDadosFuncao DadosFuncao;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, NovaValidade);
};

class TEvtTabFuncao : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoFuncao InfoFuncao;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1040; }
    std::string GrupoInformacao() const override { return "infoFuncao"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return InfoFuncao.NovaValidadeSe(); }
};

} // namespace tarvex

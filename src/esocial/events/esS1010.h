/*
 * Declares the data model for an S-1010 pay item record. TEvtTabRubrica owns a TInfoRubrica, with
 * the key in ideRubrica and the attributes in DadosRubrica. The CP process list is an optional
 * group and must be instanced to be written. The IRRF, FGTS and SIND lists are plain collections
 * whose items share TProcesso.
 */
#pragma once
// S-1010, pay items (rubricas, evtTabRubrica).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeRubrica {
public:
    std::string CodRubr;
    // Optional table identifier. Leaving it empty keeps it out of the output.
    std::string ideTabRubr;
    std::string iniValid;
    std::string fimValid;
};

class TIdeProcessoCP {
public:
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
    std::string nrProc;
    tpExtDecisao ExtDecisao = tpExtDecisao::edContribPatronais;
    std::string codSusp;
};

// Item of ideProcessoIRRF, ideProcessoFGTS and ideProcessoSIND.
class TProcesso {
public:
    std::string nrProc;
    // A blank codSusp means that item is written without a codSusp field.
    std::string codSusp;
};

class TDadosRubrica {
public:
    std::string dscRubr;
    // Written as an integer. Stays 0 if never set.
    int natRubr = 0;
    tpTpRubr tpRubr = tpTpRubr::tpVencimento;
    tpCodIncCP codIncCP = tpCodIncCP::cicNaoeBasedeCalculo;
    tpCodIncIRRF codIncIRRF = tpCodIncIRRF::ciiNaoeBasedeCalculo;
    tpCodIncFGTS codIncFGTS = tpCodIncFGTS::cdfNaoeBasedeCalculo;
    tpCodIncSIND codIncSIND = tpCodIncSIND::cisNaoebasedecalculo;
    std::string observacao;
    TARVEX_GRUPO_OPCIONAL(TColecao<TIdeProcessoCP>, IdeProcessoCP);
    TColecao<TProcesso> IdeProcessoIRRF;
    TColecao<TProcesso> IdeProcessoFGTS;
    TColecao<TProcesso> IdeProcessoSIND;
};

class TInfoRubrica {
public:
    TIdeRubrica ideRubrica;
    TDadosRubrica DadosRubrica;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TEvtTabRubrica : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoRubrica InfoRubrica;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1010; }
    std::string GrupoInformacao() const override { return "infoRubrica"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return InfoRubrica.novaValidadeSe(); }

private:
    // Shared writer for the three TProcesso lists. The grupo argument becomes the tag of each item
    // and part of the alert text.
    void GerarProcessos(const std::string& grupo, const TColecao<TProcesso>& lista);
};

} // namespace tarvex

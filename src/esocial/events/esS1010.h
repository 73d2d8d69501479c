#pragma once
// S-1010, pay items (rubricas, evtTabRubrica).
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeRubrica {
public:
    std::string CodRubr;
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
    std::string codSusp;
};

class TDadosRubrica {
public:
    std::string dscRubr;
    int natRubr = 0;
    tpTpRubr tpRubr = tpTpRubr::tpVencimento;
    tpCodIncCP codIncCP = tpCodIncCP::cicNaoeBasedeCalculo;
    tpCodIncIRRF codIncIRRF = tpCodIncIRRF::ciiNaoeBasedeCalculo;
    tpCodIncFGTS codIncFGTS = tpCodIncFGTS::cdfNaoeBasedeCalculo;
    tpCodIncSIND codIncSIND = tpCodIncSIND::cisNaoebasedecalculo;
    std::string observacao;
    TColecao<TIdeProcessoCP>& IdeProcessoCP() { return ideProcessoCP_.Obter(); }
    bool IdeProcessoCPInst() const { return ideProcessoCP_.Existe(); }
    TColecao<TProcesso> IdeProcessoIRRF;
    TColecao<TProcesso> IdeProcessoFGTS;
    TColecao<TProcesso> IdeProcessoSIND;

private:
    TGrupoOpcional<TColecao<TIdeProcessoCP>> ideProcessoCP_;
};

class TInfoRubrica {
public:
    TIdeRubrica ideRubrica;
    TDadosRubrica DadosRubrica;
    TIdePeriodo& novaValidade() { return novaValidade_.Obter(); }
    bool novaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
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
    const TIdePeriodo* NovaValidadeExistente() override {
        return InfoRubrica.novaValidadeInst() ? &InfoRubrica.novaValidade() : nullptr;
    }

private:
    void GerarProcessos(const std::string& grupo, const TColecao<TProcesso>& lista);
};

class TS1010CollectionItem : public TEventoCollectionItem<TEvtTabRubrica, TTipoEvento::teS1010> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabRubrica& EvtTabRubrica() { return Evento(); }
};
using TS1010Collection = TEventoCollection<TS1010CollectionItem>;

} // namespace tarvex

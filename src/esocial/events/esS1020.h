/*
 * Declares the data model for an S-1020 allocation unit record. TevtTabLotacao owns a
 * TInfoLotacao, with the key in ideLotacao and the attributes in dadosLotacao.
 * infoProcJudTerceiros and infoEmprParcial are plain members, not optional groups. The generator
 * decides from their contents whether to write them.
 */
#pragma once
// S-1020, tax allocation units (lotações tributárias, evtTabLotacao).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeLotacao {
public:
    std::string codLotacao;
    std::string iniValid;
    std::string fimValid;
};

class TProcJudTerceiro {
public:
    std::string codTerc;
    std::string nrProcJud;
    std::string codSusp;
};

class TInfoProcJudTerceiros {
public:
    // An empty collection means no infoProcJudTerceiros group is written.
    TColecao<TProcJudTerceiro> procJudTerceiro;
};

class TFPasLotacao {
public:
    std::string Fpas;
    std::string codTercs;
    std::string codTercsSusp;
    // Written only when procJudTerceiro holds at least one item.
    TInfoProcJudTerceiros infoProcJudTerceiros;
};

class TInfoEmprParcial {
public:
    TptpInscContratante tpInscContrat = TptpInscContratante::icCNPJ;
    // Leaving NrInscContrat empty suppresses the whole infoEmprParcial group, whatever the other
    // fields hold.
    std::string NrInscContrat;
    TpTpInscProp tpInscProp = TpTpInscProp::tpCNPJ;
    std::string nrInscProp;
};

class TDadosLotacao {
public:
    std::string tpLotacao; // two-digit code text
    // Read only when tpLotacao parses to a value from 2 through 9.
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    TFPasLotacao fPasLotacao;
    TInfoEmprParcial infoEmprParcial;
};

class TInfoLotacao {
public:
    TIdeLotacao ideLotacao;
    TDadosLotacao dadosLotacao;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TevtTabLotacao : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoLotacao infoLotacao;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1020; }
    std::string GrupoInformacao() const override { return "infoLotacao"; }
    void GerarIdentificacao() override;
    // Raises EConvertError when tpLotacao is not a number.
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return infoLotacao.novaValidadeSe(); }
};

} // namespace tarvex

#pragma once
// S-1000, employer information (evtInfoEmpregador): the employer's registration data with its
// validity. The event owns every group; optional groups exist from their first read.
#include "common/Currency.h"
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TDadosIsencao {
public:
    std::string IdeMinLei;
    std::string NrCertif;
    TDateTime DtEmisCertif;
    TDateTime DtVencCertif;
    std::string NrProtRenov;
    TDateTime DtProtRenov;
    TDateTime DtDou;
    std::string PagDou;
};

class TContato {
public:
    std::string NmCtt;
    std::string CpfCtt;
    std::string FoneFixo;
    std::string FoneCel;
    std::string Email;
};

class TInfoEFR {
public:
    tpSimNao ideEFR = tpSimNao::tpSim;
    std::string cnpjEFR;
};

class TInfoEnte {
public:
    std::string nmEnte;
    tpuf uf = tpuf::ufSP;
    int codMunic = 0;
    tpSimNao indRPPS = tpSimNao::tpNao;
    tpIdeSubteto subteto = tpIdeSubteto::isExecutivo;
    Currency vrSubteto;
};

class TInfoOP {
public:
    std::string nrSiafi;
    TInfoEFR& infoEFR() { return infoEFR_.Obter(); }
    bool infoEFRInst() const { return infoEFR_.Existe(); }
    TInfoEnte& infoEnte() { return infoEnte_.Obter(); }
    bool infoEnteInst() const { return infoEnte_.Existe(); }

private:
    TGrupoOpcional<TInfoEFR> infoEFR_;
    TGrupoOpcional<TInfoEnte> infoEnte_;
};

class TInfoOrgInternacional {
public:
    tpIndAcordoIsencaoMulta IndAcordoIsenMulta = tpIndAcordoIsencaoMulta::iaiSemacordo;
};

class TSoftwareHouse {
public:
    std::string CnpjSoftHouse;
    std::string NmRazao;
    std::string NmCont;
    std::string Telefone;
    std::string email;
};

class TSituacaoPJ {
public:
    tpIndSitPJ IndSitPJ = tpIndSitPJ::isPJSitNormal;
};

class TSituacaoPF {
public:
    tpIndSitPF IndSitPF = tpIndSitPF::isPFSitNormal;
};

class TInfoComplementares {
public:
    TSituacaoPJ& SituacaoPJ() { return situacaoPJ_.Obter(); }
    bool SituacaoPJInst() const { return situacaoPJ_.Existe(); }
    TSituacaoPF& SituacaoPF() { return situacaoPF_.Obter(); }
    bool SituacaoPFInst() const { return situacaoPF_.Existe(); }

private:
    TGrupoOpcional<TSituacaoPJ> situacaoPJ_;
    TGrupoOpcional<TSituacaoPF> situacaoPF_;
};

class TInfoCadastro {
public:
    std::string NmRazao;
    TpClassTrib ClassTrib = TpClassTrib::ct99;
    std::string NatJurid;
    TpIndCoop IndCoop = TpIndCoop::icNaoecooperativa;
    TpIndConstr IndConstr = TpIndConstr::iconNaoeConstrutora;
    TpIndDesFolha IndDesFolha = TpIndDesFolha::idfNaoAplicavel;
    TpIndOptRegEletron IndOptRegEletron = TpIndOptRegEletron::iorNaooptou;
    tpSimNao IndEntEd = tpSimNao::tpNao;
    tpSimNao IndEtt = tpSimNao::tpNao;
    std::string nrRegEtt;
    TDadosIsencao& DadosIsencao() { return dadosIsencao_.Obter(); }
    bool DadosIsencaoInst() const { return dadosIsencao_.Existe(); }
    TContato Contato;
    TInfoOP& InfoOp() { return infoOp_.Obter(); }
    bool InfoOpInst() const { return infoOp_.Existe(); }
    TInfoOrgInternacional& InfoOrgInternacional() { return infoOrgInternacional_.Obter(); }
    bool InfoOrgInternacionalInst() const { return infoOrgInternacional_.Existe(); }
    TColecao<TSoftwareHouse> SoftwareHouse;
    TInfoComplementares InfoComplementares;

private:
    TGrupoOpcional<TDadosIsencao> dadosIsencao_;
    TGrupoOpcional<TInfoOP> infoOp_;
    TGrupoOpcional<TInfoOrgInternacional> infoOrgInternacional_;
};

class TInfoEmpregador {
public:
    TIdePeriodo idePeriodo;
    TInfoCadastro infoCadastro;
    TIdePeriodo& novaValidade() { return novaValidade_.Obter(); }
    bool novaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
};

class TevtInfoEmpregador : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoEmpregador infoEmpregador;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1000; }
    std::string GrupoInformacao() const override { return "infoEmpregador"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override {
        return infoEmpregador.novaValidadeInst() ? &infoEmpregador.novaValidade() : nullptr;
    }

private:
    void GerarInfoCadastro(TInfoCadastro& info);
};

class TS1000CollectionItem : public TEventoCollectionItem<TevtInfoEmpregador, TTipoEvento::teS1000> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TevtInfoEmpregador& evtInfoEmpregador() { return Evento(); }
};
using TS1000Collection = TEventoCollection<TS1000CollectionItem>;

} // namespace tarvex

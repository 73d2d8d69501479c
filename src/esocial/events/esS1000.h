/*
 * Data classes matching the groups written by esS1000.cpp. Fields carry defaults that are written
 * as they stand when left unset. Groups declared with TARVEX_GRUPO_OPCIONAL are read through
 * accessors named after them, and the writer tests their Inst accessors first.
 */
#pragma once
// S-1000, employer information (evtInfoEmpregador): the employer's registration data with its
// validity. The event owns every group; optional groups exist from their first read.
#include "common/Currency.h"
#include "esocial/EscritaXML.h"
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
    // Default value written in ideEFR when infoEFR is generated and this field is left unset.
    tpSimNao ideEFR = tpSimNao::tpSim;
    std::string cnpjEFR;
};

class TInfoEnte {
public:
    std::string nmEnte;
    tpuf uf = tpuf::ufSP;
    // Written as tcInt with a length of 7 and optional occurrence, so the default 0 has to be
    // replaced with a real code.
    int codMunic = 0;
    tpSimNao indRPPS = tpSimNao::tpNao;
    tpIdeSubteto subteto = tpIdeSubteto::isExecutivo;
    Currency vrSubteto;
};

class TInfoOP {
public:
    std::string nrSiafi;
    TARVEX_GRUPO_OPCIONAL(TInfoEFR, infoEFR);
    TARVEX_GRUPO_OPCIONAL(TInfoEnte, infoEnte);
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
    TARVEX_GRUPO_OPCIONAL(TSituacaoPJ, SituacaoPJ);
    TARVEX_GRUPO_OPCIONAL(TSituacaoPF, SituacaoPF);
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
    TARVEX_GRUPO_OPCIONAL(TDadosIsencao, DadosIsencao);
    TContato Contato;
    TARVEX_GRUPO_OPCIONAL(TInfoOP, InfoOp);
    TARVEX_GRUPO_OPCIONAL(TInfoOrgInternacional, InfoOrgInternacional);
    // Each item becomes one softwareHouse group, and an alert is raised at 100 or more items.
    TColecao<TSoftwareHouse> SoftwareHouse;
    TInfoComplementares InfoComplementares;
};

class TInfoEmpregador {
public:
    TIdePeriodo idePeriodo;
    TInfoCadastro infoCadastro;
    // Read through novaValidadeSe(), which feeds NovaValidadeExistente; TEventoTabela writes it
    // only for an alteration.
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TevtInfoEmpregador : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoEmpregador infoEmpregador;

protected:
    // Selects the element name, namespace and schema that GerarDocumento uses for this event.
    TTipoEvento Tipo() const override { return TTipoEvento::teS1000; }
    std::string GrupoInformacao() const override { return "infoEmpregador"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return infoEmpregador.novaValidadeSe(); }

private:
    void GerarInfoCadastro(TInfoCadastro& info);
};

} // namespace tarvex

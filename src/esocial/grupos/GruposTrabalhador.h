#pragma once
// The worker's identification and personal data shared by the worker events (S-2200, S-2205,
// S-2300 and the lifecycle events): data classes and their group writers. Every group object is
// owned by its parent and exists from its construction; a writer decides from the values whether
// its group is written. The writers take the event's generator and the group's data.
#include "esocial/TGerador.h"
#include "esocial/esCommon.h"

#include <string>

namespace tarvex {

// The worker event a shared writer is writing for (the groups differ slightly between them).
enum class TEventoTrabalhador {
    etAltCadastral, // S-2205: dadosTrabalhador
    etAdmissao,     // S-2200: trabalhador, vinculo
    etSemVinculo    // S-2300 (trabalhador) and S-2206 (vinculo)
};

class TNascimento {
public:
    TDateTime dtNascto;
    int codMunic = 0; // IBGE code, 0 = none
    std::string UF;
    std::string PaisNascto;
    std::string PaisNac;
    std::string NmMae;
    std::string NmPai;
};

class TCTPS {
public:
    std::string NrCtps, SerieCtps, UfCtps;
};

class TDocumentoEmissor {
public:
    std::string OrgaoEmissor;
    TDateTime DtExped;
};
class TRIC : public TDocumentoEmissor {
public:
    std::string NrRic;
};
class TRG : public TDocumentoEmissor {
public:
    std::string NrRg;
};
class TRNE : public TDocumentoEmissor {
public:
    std::string NrRne;
};
class TOC : public TDocumentoEmissor {
public:
    std::string NrOc;
    TDateTime DtValid;
};

class TCNH {
public:
    std::string nrRegCnh;
    TDateTime DtExped;
    tpuf ufCnh = tpuf::ufAC;
    TDateTime DtValid;
    TDateTime dtPriHab;
    tpCnh categoriaCnh = tpCnh::cnA;
};

class TDocumentos {
public:
    TCTPS CTPS;
    TRIC RIC;
    TRG RG;
    TRNE RNE;
    TOC OC;
    TCNH CNH;
};

class TBrasil {
public:
    std::string TpLograd, DscLograd, NrLograd, Complemento, Bairro, Cep;
    int CodMunic = 0;
    tpuf UF = tpuf::ufAC;
};

class TExterior {
public:
    std::string PaisResid, DscLograd, NrLograd, Complemento, Bairro, NmCid, CodPostal;
};

class TEndereco {
public:
    TBrasil Brasil;
    TExterior Exterior;
};

class TTrabEstrangeiro {
public:
    TDateTime DtChegada;
    tpClassTrabEstrang ClassTrabEstrang = tpClassTrabEstrang::ctVistoPermanente;
    std::string CasadoBr; // "S" / "N"
    std::string FilhosBr; // "S" / "N"
};

// The flags start at "N": a worker nobody described has no disability.
class TInfoDeficiencia {
public:
    tpSimNao DefFisica = tpSimNao::tpNao, DefVisual = tpSimNao::tpNao, DefAuditiva = tpSimNao::tpNao,
             DefMental = tpSimNao::tpNao, DefIntelectual = tpSimNao::tpNao, DefMotora = tpSimNao::tpNao,
             ReabReadap = tpSimNao::tpNao, infoCota = tpSimNao::tpNao;
    std::string Observacao;
};

class TDependenteCollectionItem {
public:
    tpTpDep tpDep = tpTpDep::tdConjuge;
    std::string nmDep;
    TDateTime dtNascto;
    std::string cpfDep;
    tpSimNao depIRRF = tpSimNao::tpNao, depSF = tpSimNao::tpNao, incTrab = tpSimNao::tpNao;
};
using TDependenteCollection = TColecao<TDependenteCollectionItem>;

class TAposentadoria {
public:
    tpSimNao TrabAposent = tpSimNao::tpNao;
};

class TContatoTrabalhador {
public:
    std::string FonePrinc, FoneAlternat, EmailPrinc, EmailAlternat;
};

class TTrabalhador {
public:
    std::string CpfTrab;
    std::string NisTrab;
    std::string NmTrab;
    std::string Sexo;
    int RacaCor = 0;
    int EstCiv = 0; // 1 to 5; anything else is not written
    std::string GrauInstr;
    std::string nmSoc;
    tpSimNao IndPriEmpr = tpSimNao::tpNao;
    TNascimento Nascimento;
    TDocumentos Documentos;
    TEndereco Endereco;
    TTrabEstrangeiro TrabEstrangeiro;
    TInfoDeficiencia InfoDeficiencia;
    TDependenteCollection Dependente;
    TAposentadoria Aposentadoria;
    TContatoTrabalhador Contato;
    bool ExtrangeiroSN = false; // the address is abroad
};

class TideTrabalhador {
public:
    std::string cpfTrab;
};
class TideTrabalhador2 : public TideTrabalhador {
public:
    std::string nisTrab;
};

// The shape of ideVinculo in each event that carries it.
enum class TFormaIdeVinculo {
    fiNisObrigatorio,     // S-2206, S-2250, S-2260, S-2298, S-2299: matricula required
    fiNisOpcional,        // S-2220, S-2240, S-2241: nisTrab optional
    fiNisOpcionalComCateg // S-2230: nisTrab optional, codCateg
};

class TIdeVinculo {
public:
    std::string cpfTrab;
    std::string nisTrab;
    std::string matricula;
    int codCateg = 0;
};

// trabalhador (S-2200, S-2300, with cpfTrab) or dadosTrabalhador (S-2205) of a worker of category
// codCateg (0: none), for the event.
void GerarTrabalhador(TGerador& g, const TTrabalhador& t, const std::string& grupo, int codCateg,
                      TEventoTrabalhador evento, TVersaoeSocial versao);
void GerarNascimento(TGerador& g, const TNascimento& n, const std::string& grupo = "nascimento");
void GerarDocumentos(TGerador& g, const TDocumentos& d);
void GerarEndereco(TGerador& g, const TEndereco& e, bool exterior);
void GerarEnderecoBrasil(TGerador& g, const TBrasil& b, const std::string& grupo = "brasil");
void GerarEnderecoExterior(TGerador& g, const TExterior& e);
void GerarTrabEstrangeiro(TGerador& g, const TTrabEstrangeiro& t, TVersaoeSocial versao);
void GerarInfoDeficiencia(TGerador& g, const TInfoDeficiencia& d, TEventoTrabalhador evento);
void GerarDependentes(TGerador& g, const TDependenteCollection& lista);
void GerarContatoTrabalhador(TGerador& g, const TContatoTrabalhador& c);

// ideTrabalhador with its cpfTrab; the tags themselves only when comGrupo.
void GerarIdeTrabalhador(TGerador& g, const TideTrabalhador& ide, bool comGrupo = true);
void GerarIdeTrabalhador2(TGerador& g, const TideTrabalhador2& ide, bool comGrupo = true);
void GerarIdeVinculo(TGerador& g, const TIdeVinculo& ide, TFormaIdeVinculo forma);

} // namespace tarvex

#pragma once
// The groups of a worker without employment link (S-2300, S-2306): complementary information
// (position, pay, FGTS, union officer, assigned worker, trainee). Every group object is owned by its
// parent; fgts and infoDirigenteSindical are optional groups that exist from their first read.
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposVinculo.h"

#include <string>

namespace tarvex {

class TCargoFuncao {
public:
    std::string codCargo;
    std::string codFuncao;
};

class TinfoDirSind {
public:
    int categOrig = 0;
    std::string cnpjOrigem;
    TDateTime dtAdmOrig;
    std::string matricOrig;
};

class TinfoTrabCedido {
public:
    int categOrig = 0;
    std::string cnpjCednt;
    std::string matricCed;
    TDateTime dtAdmCed;
    tpTpRegTrab TpRegTrab = tpTpRegTrab::trCLT;
    tpTpRegPrev TpRegPrev = tpTpRegPrev::rpRGPS;
    tpInfOnus infOnus = tpInfOnus::ocCedente;
};

// instEnsino and ageIntegracao of a trainee.
class TInstituicaoEstagio {
public:
    std::string cnpj; // cnpjInstEnsino / cnpjAgntInteg
    std::string nmRazao, dscLograd, nrLograd, bairro, Cep;
    int codMunic = 0;
    std::string Uf; // empty: not written
};

class TsupervisorEstagio {
public:
    std::string cpfSupervisor;
    std::string nmSuperv;
};

class TinfoEstagiario {
public:
    tpNatEstagio natEstagio = tpNatEstagio::neObrigatiorio;
    tpNivelEstagio nivEstagio = tpNivelEstagio::nvFundamental;
    std::string areaAtuacao;
    std::string nrApol;
    Currency vlrBolsa;
    TDateTime dtPrevTerm;
    TInstituicaoEstagio instEnsino;
    TInstituicaoEstagio ageIntegracao;
    TsupervisorEstagio supervisorEstagio;
};

class TinfoComplementares {
public:
    TCargoFuncao cargoFuncao;
    TRemuneracao Remuneracao;
    TARVEX_GRUPO_OPCIONAL(TFGTS, Fgts);
    TARVEX_GRUPO_OPCIONAL(TinfoDirSind, infoDirSind);
    TinfoTrabCedido infoTrabCedido;
    TinfoEstagiario infoEstagiario;
};

// The category rule of natAtividade: written only for the categories that have it and when given.
bool EscreveNatAtividade(int codCateg, tpNatAtividade natAtividade);

// infoComplementares of S-2300 (inicio) or S-2306 (alteration: position, pay and trainee only),
// left out when none of its groups is written.
void GerarInfoComplementaresTSV(TGerador& g, const TinfoComplementares& c, bool inicio, TVersaoeSocial versao);
void GerarInfoEstagiario(TGerador& g, const TinfoEstagiario& e);

} // namespace tarvex

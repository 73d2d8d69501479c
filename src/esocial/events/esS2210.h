#pragma once
// S-2210, the report of a work accident (evtCAT): who registers it, the worker, the accident, the
// body parts and causes, the medical certificate and the report it continues.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TIdeRegistrador {
public:
    tpTpRegistrador tpRegistrador = tpTpRegistrador::trEmpregador;
    std::string tpInsc; // "1" CNPJ, "2" CPF; empty with nrInsc: not written
    std::string nrInsc;
};

class TLocalAcidente {
public:
    tpTpLocal tpLocal = tpTpLocal::tlEstabEmpregador;
    std::string dscLocal;
    std::string dscLograd;
    std::string nrLograd;
    int codMunic = 0; // 0: not written
    std::string uf;
    std::string cnpjLocalAcid;
    std::string pais;
    std::string codPostal;
};

class TParteAtingidaItem {
public:
    int codParteAting = 0;
    tpLateralidade lateralidade = tpLateralidade::laNaoAplicavel;
};

class TAgenteCausadorItem {
public:
    int codAgntCausador = 0;
};

class TAtestadoCAT {
public:
    std::string codCNES;
    TDateTime dtAtendimento;
    std::string hrAtendimento; // HHMM
    tpSimNao indInternacao = tpSimNao::tpNao;
    int durTrat = 0; // days
    tpSimNao indAfast = tpSimNao::tpNao;
    int dscLesao = 0; // 0: not written
    std::string dscCompLesao;
    std::string diagProvavel;
    std::string codCID;
    std::string observacao;
    TEmitente Emitente;
};

class TCatOrigem {
public:
    TDateTime dtCatOrig;
    std::string nrCatOrig;
};

class TCat {
public:
    TDateTime dtAcid;
    std::string tpAcid; // "1.0.01"
    std::string hrAcid; // HHMM
    std::string hrsTrabAntesAcid;
    tpTpCat tpCat = tpTpCat::tcInicial;
    tpSimNao indCatObito = tpSimNao::tpNao;
    TDateTime dtObito;
    tpSimNao indComunPolicia = tpSimNao::tpNao;
    int codSitGeradora = 0; // 0: not written
    tpIniciatCAT iniciatCAT = tpIniciatCAT::icIniciativaEmpregador;
    std::string observacao;
    TLocalAcidente localAcidente;
    TColecao<TParteAtingidaItem> parteAtingida;
    TColecao<TAgenteCausadorItem> agenteCausador;
    TARVEX_GRUPO_OPCIONAL(TAtestadoCAT, atestado);
    TCatOrigem catOrigem; // written when dtCatOrig is a date
};

class TEvtCAT : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeRegistrador IdeRegistrador;
    TIdeEmpregador IdeEmpregador;
    TideTrabalhador2 IdeTrabalhador;
    TCat Cat;

    bool GerarXML() override;

private:
    void GerarCat();
};

} // namespace tarvex

#pragma once
// The processing result of a batch (root retornoProcessamentoLoteEventos): status, reception and
// processing data and, per event, its own return (retornoEvento: reception, processing with
// occurrences, receipt with the contract data of admissions) and the totalizer documents the
// government computed (`tot`). Read once by LerXml from Leitor.Arquivo. The layout is the one of
// the official return schemas: each event's return is a complete eSocial document inside
// evento/retornoEvento.
#include "transmission/esRetEnvioLote.h"
#include "transmission/esTotalizadores.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvex {

class TRecepcao {
public:
    TpTpAmb tpAmb = TpTpAmb::taProducao;
    TDateTime dhRecepcao;
    std::string versaoAplicRecepcao;
    std::string Protocolo;
};

class TProcessamento {
public:
    int cdResposta = 0;
    std::string descResposta;
    std::string versaoAplicProcLote;
    TDateTime dhProcessamento;
    std::vector<TOcorrenciasProcCollectionItem> Ocorrencias;
};

class TRetHorarioIntervalo {
public:
    tpTpIntervalo TpInterv{};
    int DurInterv = 0;
    std::string IniInterv, TermInterv;
};

class TRetHorario {
public:
    tpTpDia dia{};
    std::string codHorContrat, hrEntr, hrSaida;
    int durJornada = 0;
    std::string perHorFlexivel;
    std::vector<TRetHorarioIntervalo> horarioIntervalo;
};

// Contract data returned for admissions. Numbers the schema types as xs:long (CPF, NIS, CNPJ,
// CNAE) are padded back to their length with leading zeros.
class TContrato {
public:
    TInscricao ideEmpregador;
    struct {
        std::string cpfTrab, nisTrab, nmTrab;
    } trabalhador;
    struct {
        std::string infoCota;
    } InfoDeficiencia;
    struct {
        std::string Matricula;
    } vinculo;
    struct {
        TDateTime dtAdm;
        tpTpRegJor TpRegJor{};
        TDateTime dtBase; // a date in the return schema
        std::string cnpjSindCategProf;
    } InfoCeletista;
    struct {
        TDateTime dtPosse, dtExercicio;
    } InfoEstatutario;
    struct {
        std::string codCateg;
        struct {
            std::string codCargo, nmCargo, codCBO;
        } Cargo;
        struct {
            std::string codFuncao, dscFuncao, codCBO;
        } Funcao;
    } InfoContrato;
    struct {
        Currency vrSalFx;
        tpUndSalFixo UndSalFixo{};
        std::string DscSalVar;
    } Remuneracao;
    struct {
        tpTpContr TpContr{};
        TDateTime dtTerm;
        tpSimNao clauAsseg = tpSimNao::tpNao;
        std::string clauAssegTexto;
    } Duracao;
    struct {
        tpTpInsc TpInsc = tpTpInsc::tiCNPJ;
        std::string NrInsc, Cnae;
    } LocalTrabGeral;
    struct {
        Currency QtdHrsSem; // a decimal in the return schema
        tpTpJornada TpJornada{};
        std::string DscTpJorn;
        // The text as returned ("S"/"N" per the schema, or the codes 0 to 3) and its value.
        std::string TMPParcTexto;
        tpTmpParc TMPParc = tpTmpParc::tpNaoeTempoParcial;
        std::vector<TRetHorario> horario;
    } HorContratual;
};

class TRecibo {
public:
    std::string nrRecibo;
    std::string Hash;
    TContrato Contrato;
};

class TtotCollectionItem {
public:
    std::string tipo;
    std::string XML;                          // the embedded eSocial document
    std::unique_ptr<TTotalizadorBase> Evento; // the reader for S5001/S5002/S5011/S5012
    TTipoEvento TipoEvento() const { return Evento ? Evento->TipoEvento() : TTipoEvento::teS1000; }
};

class TRetEventosCollectionItem {
public:
    std::string IDEvento;
    bool evtDupl = false;
    TInscricao IdeEmpregador;
    TRecepcao Recepcao;
    TProcessamento Processamento;
    TRecibo Recibo;
    std::vector<TtotCollectionItem> tot;
};

class TRetConsultaLote {
public:
    TLeitor Leitor;
    TInscricao IdeEmpregador;
    TInscricao IdeTransmissor;
    TStatus Status;
    TDadosRecepcaoLote DadosRecLote;
    TdadosProcLote DadosProcLote;
    std::vector<TRetEventosCollectionItem> RetEventos;

    bool LerXml();
};

} // namespace tarvex

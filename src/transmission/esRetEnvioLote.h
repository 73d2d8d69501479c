#pragma once
// The receipt of a sent batch (root retornoEnvioLoteEventos) and the parts shared with the batch
// result: registrations, status with occurrences, reception data. Readers are filled once by
// LerXml from Leitor.Arquivo; a missing element leaves its field at its initial value.
#include "common/TDateTime.h"
#include "esocial/TLeitor.h"
#include "esocial/esCommon.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

class TNo;

class TOcorrenciasCollectionItem {
public:
    int Codigo = 0;
    std::string Descricao;
    std::uint8_t Tipo = 0;
    std::string Localizacao;
};
using TOcorrenciasProcCollectionItem = TOcorrenciasCollectionItem;

class TStatus {
public:
    int cdResposta = 0;
    std::string descResposta;
    int tempoEstimadoConclusao = 0;
    std::vector<TOcorrenciasCollectionItem> Ocorrencias;
};

class TDadosRecepcaoLote {
public:
    TDateTime dhRecepcao;
    std::string versaoAplicRecepcao;
    std::string Protocolo;
};

class TdadosProcLote {
public:
    std::string versaoAplicProcLote;
};

class TRetEnvioLote {
public:
    TLeitor Leitor;
    TInscricao IdeEmpregador;
    TInscricao IdeTransmissor;
    TStatus Status;
    TDadosRecepcaoLote DadosRecLote;

    // True when the root element was found and read.
    bool LerXml();
};

// Shared pieces of the readers.
namespace retorno {
void LeInscricao(const TNo& no, TInscricao& insc);
void LeOcorrencias(const TNo& ocorrencias, std::vector<TOcorrenciasCollectionItem>& lista);
void LeStatus(const TNo& status, TStatus& s);
void LeDadosRecepcao(const TNo& dados, TDadosRecepcaoLote& d);
} // namespace retorno

} // namespace tarvex

#pragma once
// The batch (lote) of signed events sent in one request: TLoteEventos gathers the signed XML of
// every event held by the component's containers, wraps them in the envioLoteEventos document with
// the employer, the transmitter and the group, and checks it against the batch schema. Each event
// goes into the batch exactly as it was signed (byte for byte, only its XML declaration dropped).
// The batch belongs to the send operation; the component outlives it. One thread at a time.
#include "esocial/TLeitor.h"
#include "esocial/esCommon.h"

#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace tarvex {

class TeSocialComponente;

// Namespace of the batch document.
inline constexpr const char* NAME_SPACE_LOTE_ENVIO = "/schema/lote/eventos/envio/v1_1_1";
// The most events one batch may carry.
inline constexpr int kMaximoEventosLote = 50;

class TItemLoteEventos {
public:
    explicit TItemLoteEventos(TeSocialComponente* componente) : eSocialComponente(componente) {}

    TeSocialComponente* eSocialComponente; // not owned
    TTipoEvento TipoEvento = TTipoEvento::teS1000;
    std::string NomeArq;
    TLeitor Leitor;

    const std::string& XML() const { return xml_; }
    // Stores the text and loads it into Leitor.
    void SetXML(const std::string& v) {
        xml_ = v;
        Leitor.Arquivo = v;
    }
    // Stores the text only (the loaders of the batch).
    void DefineXMLDireto(std::string v) { xml_ = std::move(v); }
    // "ID" + the digits of the 38 characters after the first `Id="`; empty without "Id=".
    std::string IDEvento() const;

private:
    std::string xml_;
};

class TLoteEventos {
public:
    explicit TLoteEventos(TeSocialComponente& AOwner) : componente_(AOwner) {}

    TIdeEmpregador IdeEmpregador;
    TIdeTransmissor IdeTransmissor;
    std::string XML;
    // Off: GerarXML sends the items loaded from files or texts instead of the containers' events.
    bool ColetarDosContainers = true;

    TItemLoteEventos& Add() { return itens_.emplace_back(&componente_); }
    TItemLoteEventos& Items(int i) { return itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }

    // Rebuilds the batch from the component's containers for group 1, 2 or 3 and validates it.
    // Raises EeSocialException for an empty batch, more than kMaximoEventosLote events, an event of
    // another group or (with ExibirErroSchema) a batch that fails its schema; EDFeException when
    // the batch schema is missing.
    void GerarXML(int grupo);

    // Splits a text holding one or more signed event documents into items; true when the batch
    // holds at least one item afterwards.
    bool LoadFromString(const std::string& AXMLString);
    bool LoadFromStream(std::istream& AStream);
    // Reads a file of signed events; every item gets NomeArq. False when the file cannot be read, is
    // not a file or is larger than an XML document may be (kTamanhoMaximoXml).
    bool LoadFromFile(const std::string& CaminhoArquivo);

    // Group of an event kind in a batch: 1 employer and tables, 2 non-periodic, 3 periodic; 0 for
    // the kinds that are never sent (returned totalizers).
    static int GrupoDoEvento(TTipoEvento tipo);

    // The batch text for the items held, without collecting or validating (used by GerarXML).
    std::string MontarXML(int grupo) const;

private:
    void ColetarEventos();
    void ConfereLote(int grupo) const;
    void ValidarLote();

    TeSocialComponente& componente_;
    std::vector<TItemLoteEventos> itens_;
};

} // namespace tarvex

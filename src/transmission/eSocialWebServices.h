#pragma once
// The two eSocial web-service operations, sending a batch (TEnvioLote) and querying a batch result
// (TConsultaLote), held by TWebServices. Each runs one fixed sequence (Executar): address from the
// service-address table, message, SOAP 1.1 envelope as the official service descriptions define
// it, saving of the request, HTTPS post with the employer's certificate, extraction of the result
// from the SOAP answer, its reader, saving of the answer. Everything runs on the caller's thread;
// the operations belong to the component and use its settings and its SSL object.
#include "transmission/eSocialLoteEventos.h"
#include "transmission/esRetConsultaLote.h"
#include "transmission/esRetEnvioLote.h"

#include <map>
#include <memory>
#include <string>

namespace tarvex {

class TeSocialComponente;

// Namespaces and actions of the services.
inline constexpr const char* NAME_SPACE_SOAP = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* NAME_SPACE_SERVICO_ENVIO = "/servicos/empregador/lote/eventos/envio/v1_1_0";
inline constexpr const char* NAME_SPACE_SERVICO_CONSULTA =
    "/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0";
inline constexpr const char* NAME_SPACE_CONSULTA = "/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0";

// Largest SOAP answer read (bytes). A batch result of 50 events with their totalizers stays far
// below; anything larger is refused as a failed exchange rather than held in memory.
inline constexpr std::size_t kTamanhoMaximoResposta = 16u * 1024u * 1024u;

// The service-address table: section "eSocial_P" (production) or "eSocial_H" (restricted
// production), keys "EnviarLoteEventos" and "ConsultarLoteEventos". Built in; the file named by
// the settings (IniServicos) replaces it when it exists.
class TTabelaServicos {
public:
    // Loads the file when it exists, else the built-in table.
    void Carrega(const std::string& arquivoIni);
    // The address, or empty when the section or key is absent.
    std::string Endereco(const std::string& secao, const std::string& chave) const;
    bool Carregada() const { return carregada_; }
    const std::string& Origem() const { return origem_; } // file name, or empty for the built-in table
    // The built-in table as INI text (what a replacement file looks like).
    static std::string TextoPadrao();

private:
    std::map<std::string, std::map<std::string, std::string>> secoes_;
    bool carregada_ = false;
    std::string origem_;
};

class TDFeWebService {
public:
    explicit TDFeWebService(TeSocialComponente& componente) : componente_(componente) {}
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    std::string SoapVersion, SoapEnvelopeAtributtes, HeaderElement, BodyElement, CabMsg;
    std::string Servico, SoapAction, MimeType, URL, VersaoServico;
    std::string DadosMsg, EnvelopeSoap, RetornoWS, RetWS, Msg;
    std::string ArqEnv, ArqResp;
    TStatuseSocial Status = TStatuseSocial::stIdle;
    TLayOut Layout = TLayOut::LayEnvioLoteEventos;

    // Runs the operation; the result of TratarResposta. Raises EDFeException on any failure (after
    // returning the component to idle).
    bool Executar();
    virtual void Clear();

    // Saves a text as the request/response files do (folder of the name, else PathSalvar).
    void Gravar(const std::string& NomeArquivo, const std::string& Conteudo);

protected:
    TeSocialComponente& componente_;

    virtual std::string NomeClasse() const = 0;
    virtual void DefinirServicoEAction() = 0;
    virtual void DefinirDadosMsg() = 0;
    virtual std::string ElementoOperacao() const = 0; // EnviarLoteEventos / ConsultarLoteEventos
    virtual std::string ElementoMensagem() const = 0; // loteEventos / consulta
    virtual std::string ElementoResultado() const = 0;
    virtual bool TratarResposta() = 0;
    virtual std::string PrefixoArquivo() const = 0;
    virtual std::string MontarMsgErro() const { return {}; }
    virtual std::string MontarMsgLog() const { return {}; }

    void DefinirURL();
    void MontarEnvelope();
    void TransmitirDados();
    void GravarEnvio();
    void GravarResposta();
    // The content of the result element of the SOAP answer, its character references undone.
    std::string ExtraiResultado() const;
};

class TeSocialWebService : public TDFeWebService {
public:
    explicit TeSocialWebService(TeSocialComponente& componente);
    void Clear() override;
};

class TEnvioLote : public TeSocialWebService {
public:
    explicit TEnvioLote(TeSocialComponente& componente);

    int AGrupo = 1;
    std::string Versao;
    TLoteEventos Lote;
    std::unique_ptr<TRetEnvioLote> RetEnvioLote;

    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TEnvioLote"; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string ElementoOperacao() const override { return "EnviarLoteEventos"; }
    std::string ElementoMensagem() const override { return "loteEventos"; }
    std::string ElementoResultado() const override { return "EnviarLoteEventosResult"; }
    bool TratarResposta() override;
    std::string PrefixoArquivo() const override;
    std::string MontarMsgErro() const override;
    std::string MontarMsgLog() const override;
};

class TConsultaLote : public TeSocialWebService {
public:
    explicit TConsultaLote(TeSocialComponente& componente);

    std::string Protocolo;
    std::unique_ptr<TRetConsultaLote> RetConsultaLote;

    void Clear() override;
    // Name of the saved totalizer file of an event: the identifier and type with anything but
    // letters and digits replaced, so an answer can never aim a file outside PathSalvar.
    static std::string NomeArquivoTotalizador(const std::string& IDEvento, const std::string& tipo);

protected:
    std::string NomeClasse() const override { return "TConsultaLote"; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string ElementoOperacao() const override { return "ConsultarLoteEventos"; }
    std::string ElementoMensagem() const override { return "consulta"; }
    std::string ElementoResultado() const override { return "ConsultarLoteEventosResult"; }
    bool TratarResposta() override;
    std::string PrefixoArquivo() const override { return "eSocial"; }
};

class TWebServices {
public:
    explicit TWebServices(TeSocialComponente& componente)
        : eSocialComponente(componente), EnvioLote(componente), ConsultaLote(componente) {}

    TeSocialComponente& eSocialComponente;
    TEnvioLote EnvioLote;
    TConsultaLote ConsultaLote;
    TTabelaServicos Servicos;
    std::string ArquivoServicosCarregado;

    // Sends the batch of the group. Never raises: a failure leaves an empty receipt, its operator
    // text in ErroEnvio and goes to the component's OnMensagem. Always true.
    bool Envia(int grupo);
    std::string ErroEnvio;
    // Queries a protocol; raises on failure.
    bool Consultar(const std::string& AProtocolo);
};

// The operator text of a failed exchange: the instability text for an unresolved host (12007),
// otherwise the failure's own text.
std::string TrataErroComunicacao(const std::string& mensagem);

// Undoes, in one left-to-right pass, the XML character references of an escaped answer (the five
// standard ones, the named accented letters of Portuguese, numeric references).
std::string DesfazEntidades(const std::string& texto);

} // namespace tarvex

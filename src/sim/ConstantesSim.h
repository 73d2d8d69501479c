/*
 * Holds the fixed texts for the simulator's SOAP traffic. These are the SOAP envelope namespace,
 * the namespaces and SOAPAction values of the two services (sending a batch and querying its
 * processing), the schema namespaces of batch, query, answer and event documents, the URL paths on
 * which the two services sit, and a limit of 50 named for the events of one batch.
 */
#pragma once
// Names of the eSocial web services as published in their WSDLs and schemas.
namespace tarvex::sim {

inline constexpr const char* NS_SOAP = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* NS_SERVICO_ENVIO =
    "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0";
inline constexpr const char* NS_SERVICO_CONSULTA =
    "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0";
inline constexpr const char* ACAO_ENVIO = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/"
                                          "ServicoEnviarLoteEventos/EnviarLoteEventos";
inline constexpr const char* ACAO_CONSULTA =
    "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0/"
    "ServicoConsultarLoteEventos/ConsultarLoteEventos";
inline constexpr const char* NS_LOTE = "http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1";
// Each *_PREFIXO is its full namespace cut off right after the "v", so it leaves out the version
// digits, such as 1_1_1 in NS_LOTE.
inline constexpr const char* NS_LOTE_PREFIXO = "http://www.esocial.gov.br/schema/lote/eventos/envio/v";
inline constexpr const char* NS_CONSULTA =
    "http://www.esocial.gov.br/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0";
inline constexpr const char* NS_CONSULTA_PREFIXO =
    "http://www.esocial.gov.br/schema/lote/eventos/envio/consulta/retornoProcessamento/v";
inline constexpr const char* NS_RETORNO_ENVIO =
    "http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0";
inline constexpr const char* NS_RETORNO_PROCESSAMENTO =
    "http://www.esocial.gov.br/schema/lote/eventos/envio/retornoProcessamento/v1_3_0";
inline constexpr const char* NS_RETORNO_EVENTO = "http://www.esocial.gov.br/schema/evt/retornoEvento/v1_2_0";
// The common start of the event schema namespaces; NS_RETORNO_EVENTO is one namespace that begins
// with it.
inline constexpr const char* NS_EVENTO_PREFIXO = "http://www.esocial.gov.br/schema/evt/";

inline constexpr const char* CAMINHO_ENVIO = "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc";
inline constexpr const char* CAMINHO_CONSULTA = "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc";

inline constexpr int MAX_EVENTOS_LOTE = 50;

} // namespace tarvex::sim

/*
 * Carries out the two eSocial SOAP calls. TDFeWebService::Executar runs a fixed sequence: reset,
 * read the URL from the service-address table, set service and action, build the message and
 * envelope, and save the request. It then sends through the component's SSL, extracts and parses
 * the result, and logs and saves the answer. TEnvioLote and TConsultaLote supply the steps
 * specific to the batch send and the query. TWebServices wraps them: Envia turns every
 * std::exception into a message, while Consultar lets failures propagate.
 */
#include "transmission/eSocialWebServices.h"

#include "common/Formatos.h"
#include "common/TIniFile.h"
#include "common/Utf8.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/esGerador.h"
#include "transmission/EDFeException.h"
#include "transmission/TeSocialComponente.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tarvex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Lowercases byte by byte, so the result has the same length as the input and an index found in it
// is valid in the original; ExtraiResultado relies on this.
std::string MinusculasUrl(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string AgoraTexto(const char* formato) {
    return FormatDateTime(formato, TDateTime::Agora());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Service-address table

std::string TTabelaServicos::TextoPadrao() {
    // Used when no INI file is configured or the path is not a regular file. eSocial_H is the
    // section LerServicoDeParams picks for taProducaoRestrita.
    return "[eSocial_P]\r\n"
           "EnviarLoteEventos=https://webservices.envio.esocial.gov.br/servicos/empregador/enviarloteeventos/"
           "WsEnviarLoteEventos.svc\r\n"
           "ConsultarLoteEventos=https://webservices.consulta.esocial.gov.br/servicos/empregador/"
           "consultarloteeventos/WsConsultarLoteEventos.svc\r\n"
           "[eSocial_H]\r\n"
           "EnviarLoteEventos=https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/"
           "enviarloteeventos/WsEnviarLoteEventos.svc\r\n"
           "ConsultarLoteEventos=https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/"
           "consultarloteeventos/WsConsultarLoteEventos.svc\r\n";
}

// Replaces the whole table on every call; origem_ is set only when the text comes from a file.
void TTabelaServicos::Carrega(const std::string& arquivoIni) {
    secoes_.clear();
    origem_.clear();
    std::error_code ec;
    // An empty path, or anything that is not a regular file, falls back on TextoPadrao without an
    // error.
    const bool arquivo = !arquivoIni.empty() && fs::is_regular_file(arquivoIni, ec);
    std::string texto;
    if (arquivo) {
        std::ifstream f(arquivoIni, std::ios::binary);
        texto.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        origem_ = arquivoIni;
    } else {
        texto = TextoPadrao();
    }
    // INI text: "[section]" lines and "key=value" lines; ";" comments; names compared ignoring case.
    std::string secao;
    std::size_t p = 0;
    // A UTF-8 byte-order mark at the start is skipped so the first section line still begins with
    // '['.
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) p = 3;
    while (p < texto.size()) {
        auto f = texto.find('\n', p);
        if (f == std::string::npos) f = texto.size();
        const std::string linha = Trim(texto.substr(p, f - p));
        p = f + 1;
        if (linha.empty() || linha[0] == ';') continue;
        if (linha.front() == '[' && linha.back() == ']') {
            // Section names are trimmed and lowercased, so [eSocial_P] and [ esocial_p ] are the
            // same section.
            secao = MinusculasUrl(Trim(linha.substr(1, linha.size() - 2)));
            // Creates the section even when no key follows.
            secoes_[secao];
            continue;
        }
        const auto igual = linha.find('=');
        // Lines without '=' and keys before the first section are ignored.
        if (igual == std::string::npos || secao.empty()) continue;
        // Keys are lowercased and values kept as written; a repeated key keeps its last value.
        secoes_[secao][MinusculasUrl(Trim(linha.substr(0, igual)))] = Trim(linha.substr(igual + 1));
    }
    // Marked loaded even when the file gave no text, so LerServicoDeParams does not read it again
    // until the configured path changes.
    carregada_ = true;
}

// Both names are compared ignoring case. A missing section or key gives an empty string, which
// DefinirURL turns into an exception.
std::string TTabelaServicos::Endereco(const std::string& secao, const std::string& chave) const {
    auto s = secoes_.find(MinusculasUrl(secao));
    if (s == secoes_.end()) return {};
    auto k = s->second.find(MinusculasUrl(chave));
    return k == s->second.end() ? std::string() : k->second;
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string TrataErroComunicacao(const std::string& mensagem) {
    // Joins every digit found in the 20 characters starting at Erro Interno. Example: Erro
    // Interno: 12007 gives 12007 and the fixed connection text. Erro Interno 12029 gives 12029, so
    // the message comes back unchanged, as does any message without Erro Interno.
    try {
        const auto p = mensagem.find("Erro Interno");
        if (p != std::string::npos) {
            std::string digitos;
            for (char c : mensagem.substr(p, 20))
                if (c >= '0' && c <= '9') digitos += c;
            if (digitos == "12007")
                return " Instabilidade na internet ou servidor inoperante/instável. Verifique sua conexão e tente "
                       "novamente mais tarde!";
        }
        return mensagem;
    } catch (...) {
        return " Erro não catalogado pelo sistema! ";
    }
}

std::string DesfazEntidades(const std::string& texto) {
    struct TEntidade {
        std::string_view nome;
        std::string_view texto;
    };
    // Checked in this order and the first match wins. &#39; is a named entry here, so it never
    // reaches the numeric path.
    static const TEntidade kEntidades[] = {
        {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},
        {"&apos;", "'"},   {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},
        {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"},
        {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"},
        {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},
        {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
        {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"},
    };
    std::string r;
    r.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == '&') {
            bool feito = false;
            for (const auto& e : kEntidades)
                if (texto.compare(i, e.nome.size(), e.nome) == 0) {
                    r += e.texto;
                    i += e.nome.size();
                    feito = true;
                    break;
                }
            if (!feito && texto.compare(i, 2, "&#") == 0) {
                // Numeric reference, decimal or hexadecimal.
                std::size_t j = i + 2;
                const bool hexa = j < texto.size() && (texto[j] == 'x' || texto[j] == 'X');
                if (hexa) ++j;
                char32_t cp = 0;
                const std::size_t inicio = j;
                // At most 8 digits are read; a longer run stops before its ';' and the reference
                // stays as text.
                while (j < texto.size() && j - inicio < 8 &&
                       (hexa ? std::isxdigit(static_cast<unsigned char>(texto[j]))
                             : std::isdigit(static_cast<unsigned char>(texto[j])))) {
                    const char h = texto[j];
                    // Decimal digits are all at or below '9'. For A-F and a-f, OR with 0x20
                    // lowercases the letter, so 'B' gives 'b' - 'a' + 10 = 11.
                    const int v = h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10;
                    cp = cp * (hexa ? 16 : 10) + static_cast<char32_t>(v);
                    ++j;
                }
                // A reference is used only with at least one digit, a closing ';', and a code
                // point from 1 to 0x10FFFF outside the surrogate range; &#0; and &#xD800; stay as
                // text. Example: &#xE9; gives cp 0xE9, which is appended through utf8::Acrescenta,
                // and i moves past the ';'.
                if (j > inicio && j < texto.size() && texto[j] == ';' && cp > 0 && cp <= 0x10FFFF &&
                    !(cp >= 0xD800 && cp <= 0xDFFF)) {
                    utf8::Acrescenta(r, cp);
                    i = j + 1;
                    feito = true;
                }
            }
            if (feito) continue;
        }
        // An ampersand that started no accepted reference is copied as a plain character, and
        // scanning resumes at the next byte.
        r.push_back(texto[i++]);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Generic operation

void TDFeWebService::Clear() {
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    Status = TStatuseSocial::stIdle;
    componente_.SSL.UseCertificateHTTP = true;
}

void TDFeWebService::DefinirURL() {
    double versao = 0;
    componente_.LerServicoDeParams(Layout, versao, URL);
    char texto[16];
    // The version goes out with two decimals, so 1.1 becomes 1.10.
    std::snprintf(texto, sizeof texto, "%.2f", versao);
    VersaoServico = texto;
    // GerarException always throws, so an empty URL stops Executar before anything is sent.
    if (URL.empty()) componente_.GerarException("URL não definida para: " + NomeClasse());
}

// Produces <soap:Envelope
// attrs><soap:Body><v1:op><v1:msg>DadosMsg</v1:msg></v1:op></soap:Body></soap:Envelope> with the
// eSocial values of SoapVersion and BodyElement. DadosMsg goes in as markup, not escaped.
void TDFeWebService::MontarEnvelope() {
    const std::string op = ElementoOperacao(), msg = ElementoMensagem();
    EnvelopeSoap = "<" + SoapVersion + ":Envelope " + SoapEnvelopeAtributtes + ">" + "<" + SoapVersion + ":" +
                   BodyElement + ">" + "<v1:" + op + ">" + "<v1:" + msg + ">" + DadosMsg + "</v1:" + msg + ">" +
                   "</v1:" + op + ">" + "</" + SoapVersion + ":" + BodyElement + ">" + "</" + SoapVersion +
                   ":Envelope>";
}

void TDFeWebService::TransmitirDados() {
    RetWS.clear();
    RetornoWS.clear();
    TDFeSSL& ssl = componente_.SSL;
    // The expiry check runs only when a serial number, PFX data or PFX file is configured and
    // VerificarValidade is on. A past date raises before any connection is made.
    const bool temCertificado = !ssl.NumeroSerie().empty() || !ssl.DadosPFX().empty() || !ssl.ArquivoPFX().empty();
    if (temCertificado && componente_.Configuracoes.Certificados.VerificarValidade) {
        const TDateTime venc = ssl.CertDataVenc();
        if (TDateTime::Agora() > venc)
            throw EDFeException("Data de Validade do Certificado já expirou: " + FormatDateTime("dd/mm/yyyy", venc));
    }
    std::string envelope = EnvelopeSoap;
    const std::string tipo = MinusculasUrl(MimeType);
    // The UTF-8 declaration is prepended only when all three hold: the MIME type is XML or unset,
    // the envelope has no <signature element, and its first 50 characters carry no UTF-8 encoding
    // attribute.
    if ((tipo.empty() || tipo.find("xml") != std::string::npos) &&
        MinusculasUrl(envelope).find("<signature") == std::string::npos &&
        MinusculasUrl(envelope.substr(0, 50)).find("encoding=\"utf-8\"") == std::string::npos)
        envelope = kDeclaracao + envelope;
    EnvelopeSoap = envelope;
    ssl.TimeOut = componente_.Configuracoes.WebServices.TimeOut;
    // Timeout and response cap are set on the shared SSL object before every send, replacing any
    // earlier values.
    ssl.TamanhoMaximoResposta = kTamanhoMaximoResposta;
    RetornoWS = ssl.Enviar(EnvelopeSoap, URL, MimeType, SoapAction);
}

std::string TDFeWebService::ExtraiResultado() const {
    // The first element of the result's name, any prefix ("NS2:" and the like), any letter case.
    const std::string baixo = MinusculasUrl(RetornoWS);
    const std::string nome = MinusculasUrl(ElementoResultado());
    std::size_t p = 0;
    // Searches the lowercased copy, then cuts the content from RetornoWS at the same positions, so
    // the text keeps its original case.
    while ((p = baixo.find('<', p)) != std::string::npos) {
        std::size_t q = p + 1;
        if (q < baixo.size() && (baixo[q] == '/' || baixo[q] == '?' || baixo[q] == '!')) {
            p = q;
            continue;
        }
        std::size_t fimNome = q;
        while (fimNome < baixo.size() && !std::isspace(static_cast<unsigned char>(baixo[fimNome])) &&
               baixo[fimNome] != '>' && baixo[fimNome] != '/')
            ++fimNome;
        const std::string qualificado = baixo.substr(q, fimNome - q);
        const auto doisPontos = qualificado.find(':');
        // The prefix before ':' is dropped, so NS2:EnviarLoteEventosResult and
        // EnviarLoteEventosResult both match.
        const std::string local = doisPontos == std::string::npos ? qualificado : qualificado.substr(doisPontos + 1);
        if (local != nome) {
            p = fimNome;
            continue;
        }
        const auto fimTag = baixo.find('>', fimNome);
        if (fimTag == std::string::npos) return {};
        if (baixo[fimTag - 1] == '/') return {}; // <EnviarLoteEventosResult/>
        // The closing tag is looked for with the same prefix as the opening one, starting after
        // the opening tag.
        const auto fecha = baixo.find("</" + qualificado, fimTag + 1);
        if (fecha == std::string::npos) return {}; // truncated answer
        std::string conteudo = RetornoWS.substr(fimTag + 1, fecha - fimTag - 1);
        // An answer that carries the document escaped as text is unescaped; a document carried as
        // markup is left alone (undoing its own references would break it).
        const std::string aparado = Trim(conteudo);
        // Example: content starting &lt;eSocial is unescaped to <eSocial; content already starting
        // with '<' is returned as is.
        if (!aparado.empty() && aparado.front() != '<') conteudo = DesfazEntidades(conteudo);
        return conteudo;
    }
    return {};
}

void TDFeWebService::Gravar(const std::string& NomeArquivo, const std::string& Conteudo) {
    fs::path nome(NomeArquivo);
    // Checked before the try, so this message is raised without the Erro ao salvar. prefix.
    if (nome.filename().empty()) throw EDFeException("Nome de arquivo não informado");
    try {
        // A name that includes a folder is used as given; a bare file name goes into PathSalvar.
        fs::path caminho =
            nome.has_parent_path() ? nome : fs::path(componente_.Configuracoes.Arquivos.PathSalvar()) / nome;
        std::string texto = Conteudo;
        for (std::size_t p; (p = texto.find("<-><->")) != std::string::npos;)
            texto.erase(p, 6);
        // Adds the UTF-8 declaration when the first 60 characters hold no <?xml.
        if (MinusculasUrl(texto.substr(0, 60)).find("<?xml") == std::string::npos) texto = kDeclaracao + texto;
        std::error_code ec;
        // Empty content never overwrites an existing file. When no file exists, one holding only
        // the declaration is written.
        if (Conteudo.empty() && fs::exists(caminho, ec)) return;
        if (caminho.has_parent_path()) fs::create_directories(caminho.parent_path());
        std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("não foi possível criar " + caminho.string());
        f << texto;
        f.close();
        // Checking after close catches write errors that only appear when the buffer is flushed.
        if (!f) throw std::runtime_error("não foi possível gravar " + caminho.string());
    } catch (const std::exception& e) {
        // Every std::exception here, filesystem errors included, is rethrown as EDFeException
        // carrying Erro ao salvar. and the original text.
        throw EDFeException(std::string("Erro ao salvar.\r\n") + e.what());
    }
}

// Writes the message when Geral.Salvar is on and the full envelope when WebServices.Salvar is on.
// For a batch send these are <prefix>-env-lot.xml and <prefix>-env-lot-soap.xml.
void TDFeWebService::GravarEnvio() {
    if (ArqEnv.empty()) return;
    const std::string prefixo = PrefixoArquivo();
    if (componente_.Configuracoes.Geral.Salvar) Gravar(prefixo + "-" + ArqEnv + ".xml", DadosMsg);
    if (componente_.Configuracoes.WebServices.Salvar) Gravar(prefixo + "-" + ArqEnv + "-soap.xml", EnvelopeSoap);
}

// Calls PrefixoArquivo again, so for a batch send its timestamp can differ from the request's by
// the time the call took.
void TDFeWebService::GravarResposta() {
    if (ArqResp.empty()) return;
    const std::string prefixo = PrefixoArquivo();
    if (componente_.Configuracoes.Geral.Salvar) Gravar(prefixo + "-" + ArqResp + ".xml", RetWS);
    if (componente_.Configuracoes.WebServices.Salvar) Gravar(prefixo + "-" + ArqResp + "-soap.xml", RetornoWS);
}

bool TDFeWebService::Executar() {
    componente_.GerarLog("Inicio " + NomeClasse());
    // Clear leaves AGrupo and Protocolo as TWebServices set them.
    Clear();
    DefinirURL();
    DefinirServicoEAction();
    if (Servico.empty()) componente_.GerarException("Servico não definido para: " + NomeClasse());
    if (SoapAction.empty()) componente_.GerarException("SoapAction não definido para: " + NomeClasse());
    // An action of * passes the checks above and is then sent empty.
    if (SoapAction == "*") SoapAction.clear();
    // Failures before this line leave the component's status unchanged.
    componente_.SetStatus(Status);

    bool resultado = false;
    try {
        // Errors while building the message, such as an invalid batch, pass through the outer
        // catch unchanged. Only the send and the answer handling are rewritten by the inner catch.
        DefinirDadosMsg();
        MontarEnvelope();
        GravarEnvio();
        try {
            TransmitirDados();
            resultado = TratarResposta();
            const std::string log = MontarMsgLog();
            if (!log.empty()) componente_.GerarLog(log);
            GravarResposta();
        } catch (const std::exception& e) {
            // Any std::exception from sending or from handling the answer becomes EDFeException,
            // with the operation's error text and the original message on a new line.
            componente_.GerarException(MontarMsgErro(), e.what());
        }
    } catch (...) {
        // The status returns to stIdle whether the call succeeds or fails, before the caller sees
        // the result.
        componente_.SetStatus(TStatuseSocial::stIdle);
        throw;
    }
    componente_.SetStatus(TStatuseSocial::stIdle);
    return resultado;
}

// ---------------------------------------------------------------------------------------------
// eSocial operations

TeSocialWebService::TeSocialWebService(TeSocialComponente& componente) : TDFeWebService(componente) {
    SoapVersion = "soap";
    HeaderElement = "Header";
    BodyElement = "Body";
    MimeType = "text/xml";
}

void TeSocialWebService::Clear() {
    TDFeWebService::Clear();
}

TEnvioLote::TEnvioLote(TeSocialComponente& componente)
    : TeSocialWebService(componente), Lote(componente), RetEnvioLote(std::make_unique<TRetEnvioLote>()) {
    // v1 is bound to the send service namespace, which the envelope's v1: elements use.
    SoapEnvelopeAtributtes = std::string(" xmlns:soap=\"") + NAME_SPACE_SOAP + "\"  xmlns:v1=\"" +
                             NAME_SPACE_ESOCIAL_RAIZ + NAME_SPACE_SERVICO_ENVIO + "\"";
    // Called here so a new operation already holds its layout, file names and an empty receipt.
    Clear();
}

void TEnvioLote::Clear() {
    TeSocialWebService::Clear();
    Layout = TLayOut::LayEnvioLoteEventos;
    Status = TStatuseSocial::stEnvLoteEventos;
    ArqEnv = "env-lot";
    ArqResp = "rec";
    Versao.clear();
    RetEnvioLote = std::make_unique<TRetEnvioLote>();
}

void TEnvioLote::DefinirServicoEAction() {
    // Servico keeps the leading blank of GetNameSpaceURI; SoapAction is the same text trimmed.
    Servico = TeSocialComponente::GetNameSpaceURI() + "/ServicoEnviarLoteEventos/EnviarLoteEventos";
    SoapAction = Trim(Servico);
}

void TEnvioLote::DefinirDadosMsg() {
    const TGeralConfeSocial& geral = componente_.Configuracoes.Geral;
    // The employer is a CPF only when its number is not 14 characters long and the type is
    // tePessoaFisica; a 14-character number is always a CNPJ. The transmitter is judged by length
    // alone: 14 characters means CNPJ, anything else CPF.
    Lote.IdeEmpregador.TpInsc = (geral.IdEmpregador.size() != 14 && geral.TipoEmpregador == TEmpregador::tePessoaFisica)
                                    ? tpTpInsc::tiCPF
                                    : tpTpInsc::tiCNPJ;
    Lote.IdeEmpregador.NrInsc = geral.IdEmpregador;
    Lote.IdeTransmissor.TpInsc = geral.IdTransmissor.size() == 14 ? tpTpInsc::tiCNPJ : tpTpInsc::tiCPF;
    Lote.IdeTransmissor.NrInsc = geral.IdTransmissor;
    // May raise EeSocialException or EDFeException, which Executar lets through without the
    // web-service error text.
    Lote.GerarXML(AGrupo);
    DadosMsg = Lote.XML;
    if (componente_.OnTransmissaoEventos) componente_.OnTransmissaoEventos(DadosMsg, TeSocialEventos::eseEnvioLote);
}

bool TEnvioLote::TratarResposta() {
    RetWS = ExtraiResultado();
    // A fresh receipt for each answer, so no field from an earlier answer remains. The call
    // reports success whatever the receipt holds.
    RetEnvioLote = std::make_unique<TRetEnvioLote>();
    RetEnvioLote->Leitor.Arquivo = RetWS;
    RetEnvioLote->LerXml();
    if (componente_.OnTransmissaoEventos) componente_.OnTransmissaoEventos(RetWS, TeSocialEventos::eseRetornoLote);
    return true;
}

// Local time to the second, so two sends in the same second share a prefix and the later files
// replace the earlier ones.
std::string TEnvioLote::PrefixoArquivo() const {
    return AgoraTexto("yyyymmddhhnnss");
}

std::string TEnvioLote::MontarMsgErro() const {
    return "WebService: " + Servico + "\r\n" + "- Inativo ou Inoperante tente novamente.";
}

std::string TEnvioLote::MontarMsgLog() const {
    const TRetEnvioLote& r = *RetEnvioLote;
    // An empty reception time shows as an empty field rather than a formatted date.
    const std::string recebimento = r.DadosRecLote.dhRecepcao.Vazia()
                                        ? std::string()
                                        : FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DadosRecLote.dhRecepcao);
    return "Versão Layout: " + VersaoServico +
           " \r\nAmbiente: " + TextoDe(componente_.Configuracoes.WebServices.Ambiente) +
           " \r\nVersão Aplicativo: " + r.DadosRecLote.versaoAplicRecepcao +
           " \r\nStatus Código: " + std::to_string(r.Status.cdResposta) +
           " \r\nStatus Descrição: " + r.Status.descResposta + " \r\nRecebimento: " + recebimento + " \r\n";
}

TConsultaLote::TConsultaLote(TeSocialComponente& componente)
    : TeSocialWebService(componente), RetConsultaLote(std::make_unique<TRetConsultaLote>()) {
    SoapEnvelopeAtributtes = std::string(" xmlns:soap=\"") + NAME_SPACE_SOAP + "\"  xmlns:v1=\"" +
                             NAME_SPACE_ESOCIAL_RAIZ + NAME_SPACE_SERVICO_CONSULTA + "\"";
    Clear();
}

void TConsultaLote::Clear() {
    TeSocialWebService::Clear();
    Layout = TLayOut::LayConsultaLoteEventos;
    Status = TStatuseSocial::stConsultaLote;
    ArqEnv = "ped-sit";
    ArqResp = "sit";
    RetConsultaLote = std::make_unique<TRetConsultaLote>();
}

void TConsultaLote::DefinirServicoEAction() {
    // Unlike the send, this service name has no leading blank, and the action is the same text.
    Servico = std::string(NAME_SPACE_ESOCIAL_RAIZ) + NAME_SPACE_SERVICO_CONSULTA +
              "/ServicoConsultarLoteEventos/ConsultarLoteEventos";
    SoapAction = Servico;
}

void TConsultaLote::DefinirDadosMsg() {
    DadosMsg = std::string("<eSocial xmlns=\"") + NAME_SPACE_ESOCIAL_RAIZ + NAME_SPACE_CONSULTA + "\">" +
               "<consultaLoteEventos><protocoloEnvio>" + Protocolo + "</protocoloEnvio></consultaLoteEventos>" +
               "</eSocial>";
    if (componente_.OnTransmissaoEventos) componente_.OnTransmissaoEventos(DadosMsg, TeSocialEventos::eseEnvioConsulta);
}

// Each part keeps letters and digits, turns every other byte into '_', and is cut to 80
// characters. Example: ID1234 and S-5001 give ID1234-S_5001.xml.
std::string TConsultaLote::NomeArquivoTotalizador(const std::string& IDEvento, const std::string& tipo) {
    auto limpa = [](const std::string& s) {
        std::string r;
        for (char c : s)
            r += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return r.substr(0, 80);
    };
    return limpa(IDEvento) + "-" + limpa(tipo) + ".xml";
}

bool TConsultaLote::TratarResposta() {
    RetWS = ExtraiResultado();
    RetConsultaLote = std::make_unique<TRetConsultaLote>();
    RetConsultaLote->Leitor.Arquivo = RetWS;
    RetConsultaLote->LerXml();
    // Totalizer documents are written only with Arquivos.Salvar on, one file per non-empty
    // document, into PathSalvar.
    if (componente_.Configuracoes.Arquivos.Salvar) {
        const std::string pasta = componente_.Configuracoes.Arquivos.PathSalvar();
        for (const auto& evento : RetConsultaLote->RetEventos)
            for (const auto& tot : evento.tot)
                if (!tot.XML.empty()) Gravar(pasta + NomeArquivoTotalizador(evento.IDEvento, tot.tipo), tot.XML);
    }
    if (componente_.OnTransmissaoEventos) componente_.OnTransmissaoEventos(RetWS, TeSocialEventos::eseRetornoConsulta);
    return true;
}

// ---------------------------------------------------------------------------------------------

bool TWebServices::Envia(int grupo) {
    // Only std::exception is caught. The call returns true whether the send worked or not, and
    // ErroEnvio holds text only after a failure.
    ErroEnvio.clear();
    try {
        EnvioLote.Clear();
        EnvioLote.AGrupo = grupo;
        // A false result becomes an exception so it takes the same path as other failures.
        if (!EnvioLote.Executar()) eSocialComponente.GerarException(EnvioLote.Msg);
    } catch (const std::exception& e) {
        // Whatever stopped the send leaves a fresh, empty receipt: never a stale or partial one.
        EnvioLote.RetEnvioLote = std::make_unique<TRetEnvioLote>();
        // The operator sees the mapped text, so an Erro Interno 12007 reaches OnMensagem as the
        // connection message.
        ErroEnvio = TrataErroComunicacao(e.what());
        if (eSocialComponente.OnMensagem) eSocialComponente.OnMensagem(ErroEnvio);
    }
    return true;
}

bool TWebServices::Consultar(const std::string& AProtocolo) {
    // There is no catch here, so any failure reaches the caller as an exception. Clear inside
    // Executar replaces the previous query's result.
    ConsultaLote.Protocolo = AProtocolo;
    if (!ConsultaLote.Executar()) eSocialComponente.GerarException(ConsultaLote.Msg);
    return true;
}

} // namespace tarvex

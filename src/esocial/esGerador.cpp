/*
 * Runs the shared steps of an eSocial event through one object. GerarDocumento writes the document
 * into Gerador and passes the text to Assinar. Assinar adds a UTF-8 declaration when one is
 * missing and hands the text to the component's signer. SetXML stores the result, reading the Id
 * back when it signs the text itself, and Validar checks the signed text against the schema file
 * named by schema and layout version. xmlOriginal_, xmlAssinado_ and xml_ carry the text between
 * these calls, and Validar signs on its own only while xmlAssinado_ is still empty.
 */
#include "esocial/esGerador.h"

#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EeSocialException.h"
#include "esocial/TLeitor.h"
#include "esocial/TeSocialComponenteBase.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace tarvex {

namespace {

// The declaration without its angle brackets, in the form the other wGrupo calls take their tags;
// DECLARACAO_UTF8 is the full form that Assinar prepends.
constexpr const char* ENCODING_UTF8 = "?xml version=\"1.0\" encoding=\"UTF-8\"?";
constexpr const char* DECLARACAO_UTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Each byte is passed to std::tolower as unsigned char, so bytes above 127 in UTF-8 text never
// reach it as negative values.
std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// After each erase the search resumes at the cut position rather than past it, so the text that
// moved into that position is searched too.
void RemoveTodas(std::string& texto, const std::string& parte) {
    for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p))
        texto.erase(p, parte.size());
}

// One generator per thread: a server signs events on many threads at once.
int SequenciaAleatoria() {
    // Seeded once per thread from std::random_device, so threads draw independent sequences
    // without sharing generator state.
    thread_local std::mt19937 gerador{std::random_device{}()};
    // The upper bound 99998 keeps every draw within five digits, the width of the sequence tail in
    // GerarChaveEsocial.
    return std::uniform_int_distribution<int>(0, 99998)(gerador);
}

} // namespace

// For elemento "evtInfoEmpregador" this yields NAME_SPACE_ESOCIAL_RAIZ followed by
// "/schema/evt/evtInfoEmpregador/v" and the version text; SetXML searches for this same tail to
// recover the version of a foreign text.
std::string NameSpaceEvento(const std::string& elemento, TVersaoeSocial versao) {
    return std::string(NAME_SPACE_ESOCIAL_RAIZ) + "/schema/evt/" + elemento + "/v" + TextoDe(versao);
}

// The text options are copied from the configuration once, so later configuration changes do not
// reach this generator, and the output buffer starts empty.
TeSocialEvento::TeSocialEvento(TeSocialComponenteBase& AeSocialComponente) : componente_(AeSocialComponente) {
    const TGeralConfeSocial& geral = componente_.Configuracoes.Geral;
    Gerador.Opcoes.FormatoAlerta = geral.FormatoAlerta;
    Gerador.Opcoes.RetirarAcentos = geral.RetirarAcentos;
    Gerador.Opcoes.RetirarEspacos = geral.RetirarEspacos;
    Gerador.ArquivoFormatoXML.clear();
}

TEmpregador TeSocialEvento::TipoEmpregador() const {
    return componente_.Configuracoes.Geral.TipoEmpregador;
}

std::string TeSocialEvento::GerarChaveEsocial(TDateTime emissao, const std::string& CNPJF, int sequencial) const {
    // An Id of 36 characters is kept as it is, which is how an Id read back in SetXML or produced
    // by an earlier generation survives regeneration.
    if (Id.size() == 36) return Id;
    // A zero sequencial means none was given, and a random one is drawn instead.
    if (sequencial == 0) sequencial = SequenciaAleatoria();

    std::string numero;
    // For a legal entity or a public body only the first eight characters of the number are used;
    // SoNumeros then keeps the digits.
    const TEmpregador tipo = TipoEmpregador();
    if (tipo == TEmpregador::tePessoaJuridica || tipo == TEmpregador::teOrgaoPublico)
        numero = SoNumeros(CNPJF.substr(0, 8));
    else
        numero = SoNumeros(CNPJF);
    // Pads on the right with zeros or truncates to 14, e.g. "12345678" for a legal entity becomes
    // "12345678000000".
    numero.resize(14, '0');

    char seq[16];
    // A negative sequencial is used as its absolute value, and %05d pads it to at least five
    // digits, e.g. 42 gives "00042".
    std::snprintf(seq, sizeof seq, "%05d", sequencial < 0 ? -sequencial : sequencial);
    const std::string sequencia(seq);

    // The type digit is "1" only when CNPJF is exactly 14 characters long, else "2". Lengths add
    // up to 2+1+14+14+5 = 36, and only the last five sequence digits are kept, so 123456
    // contributes "23456".
    return std::string("ID") + (CNPJF.size() == 14 ? "1" : "2") + numero + FormatDateTime("yyyymmddhhnnss", emissao) +
           sequencia.substr(sequencia.size() - 5);
}

std::string TeSocialEvento::Assinar(const std::string& XMLEvento, const std::string& NomeEvento) {
    // Our texts are UTF-8 already: only the declaration may be missing.
    std::string original = XMLEvento;
    // Only the first 50 characters are searched, case-insensitively, for encoding="utf-8"; if it
    // is not there, the full UTF-8 declaration is put in front.
    if (Minusculas(XMLEvento.substr(0, 50)).find("encoding=\"utf-8\"") == std::string::npos)
        original = DECLARACAO_UTF8 + XMLEvento;
    xmlOriginal_ = original;

    TAssinadorXML& assinador = componente_.Assinador();
    // Both SHA-256 capabilities are checked on every call, before any signing, and each failure
    // names the setting that provides it.
    if (!assinador.CriptoSHA256())
        throw EeSocialException(
            "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib.");
    if (!assinador.AssinaturaXMLSHA256())
        throw EeSocialException(
            "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib.");

    xmlAssinado_ = assinador.Assinar(xmlOriginal_, "eSocial", NomeEvento, "ID");
    xmlOriginal_ = xmlAssinado_;

    std::string resultado = xmlAssinado_;
    // Only these two exact spellings are removed; a declaration written any other way stays in the
    // result.
    RemoveTodas(resultado, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    RemoveTodas(resultado, "<?xml version=\"1.0\"?>");

    const TArquivosConfeSocial& arquivos = componente_.Configuracoes.Arquivos;
    // The file receives the result without those declarations, not xmlAssinado_, and is named
    // after NomeEvento.
    if (arquivos.Salvar) GravaArquivo(PathComDelimitador(arquivos.PathSalvar()) + NomeEvento + ".xml", resultado);
    return resultado;
}

void TeSocialEvento::Validar(TeSocialSchema Schema) {
    // The same identifier names the schema file, the error file and, when signing happens here,
    // the saved file.
    const std::string identificador = TextoSchema(Schema) + "-v" + TextoDe(VersaoDF);
    // Signs only when nothing has been signed yet, preferring xml_ and falling back to
    // xmlOriginal_.
    if (xmlAssinado_.empty()) Assinar(xml_.empty() ? xmlOriginal_ : xml_, identificador);

    TArquivosConfeSocial& arquivos = componente_.Configuracoes.Arquivos;
    std::string msg;
    // msg receives the validator's detail, which is used only on failure.
    if (componente_.Assinador().Validar(xmlAssinado_, arquivos.PathSchemas() + identificador + ".xsd", msg)) return;

    // Alertas are added to the short message; the validator's detail goes only into the complete
    // one.
    ErroValidacao = "Falha na validação dos dados do evento: " + identificador + "\r\n" + Alertas;
    ErroValidacaoCompleto = ErroValidacao + "\r\n" + msg;
    // The error file holds the signed text followed by the complete message inside an XML comment.
    if (arquivos.Salvar)
        GravaArquivo(PathComDelimitador(arquivos.PathSalvar()) + identificador + "_error.xml",
                     xmlAssinado_ + "\r\n<!--" + ErroValidacaoCompleto + "-->");
    // ExibirErroSchema decides whether the raised message includes the validator's detail.
    throw EeSocialException(componente_.Configuracoes.Geral.ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
}

void TeSocialEvento::SetXML(const std::string& Value) {
    xml_ = Value;
    // A text holding a "<signature" tag in any case is taken as signed and only stored, and Id and
    // VersaoDF are left untouched.
    if (Minusculas(Value).find("<signature") != std::string::npos) return;

    bool ok = false;
    const TTipoEvento tipo = TipoEventoDoXML(Value, ok);
    // The layout version of the text decides its schema (an event not generated here has none yet).
    VersaoDF = componente_.Configuracoes.Geral.VersaoDF;
    for (TVersaoeSocial v : {TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02})
        if (Value.find("/" + ElementoEvento(tipo) + "/v" + TextoDe(v) + "\"") != std::string::npos) VersaoDF = v;
    xml_ = Assinar(Value, ElementoEvento(tipo));
    TLeitor leitor;
    leitor.Grupo = xml_;
    // The Id is read back from the signed text, so a later GerarChaveEsocial call returns it
    // unchanged.
    Id = leitor.rAtributo("Id=");
    // xmlAssinado_ was set by the signing just above, so Validar checks it without signing again.
    Validar(SchemaEvento(tipo));
}

void TeSocialEvento::SaveToFile(const std::string& CaminhoArquivo) const {
    std::filesystem::path caminho(CaminhoArquivo);
    // Any extension is replaced and a path without one gains ".xml", e.g. "evento.txt" is written
    // as "evento.xml".
    caminho.replace_extension(".xml");
    GravaArquivo(caminho.string(), xml_);
}

void TeSocialEvento::GravaArquivo(const std::string& caminho, const std::string& texto) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path pasta = fs::path(caminho).parent_path();
    // Folder creation errors are ignored through ec; a folder that cannot be made shows up as the
    // stream failing to open.
    if (!pasta.empty()) fs::create_directories(pasta, ec);
    // Binary mode writes the text byte for byte, and trunc replaces any earlier file.
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    if (f) f << texto;
    // The check follows both the open and the write, so either failure raises the same message.
    if (!f) throw EeSocialException("Erro ao salvar o arquivo " + caminho);
}

bool TeSocialEvento::GerarDocumento(TTipoEvento Tipo, const TIdeEmpregador& ideEmpregador,
                                    const std::function<void()>& GeraIdeEvento,
                                    const std::function<void()>& GeraCorpo) {
    try {
        // VersaoDF is reset to the configured version before the Id and namespace are derived from
        // it.
        VersaoDF = componente_.Configuracoes.Geral.VersaoDF;
        Id = GerarChaveEsocial(TDateTime::Agora(), ideEmpregador.NrInsc, Sequencial);

        const std::string elemento = ElementoEvento(Tipo);
        const std::string ns = NameSpaceEvento(elemento, VersaoDF);
        // The signer gets the event namespace before Assinar runs.
        componente_.Assinador().SetNameSpaceURI(ns);

        // The write order here is the document order: declaration, eSocial root, event element
        // with its Id, ideEvento, ideEmpregador, body, then the closing tags.
        Gerador.wGrupo(ENCODING_UTF8, "", false);
        Gerador.wGrupo("eSocial xmlns=\"" + ns + "\"");
        Gerador.wGrupo(elemento + " Id=\"" + Id + "\"");
        GeraIdeEvento();
        GerarIdeEmpregador(ideEmpregador);
        GeraCorpo();
        Gerador.wGrupo("/" + elemento);
        Gerador.wGrupo("/eSocial");

        // The signed text goes to SetXML, which stores it without signing again when it holds a
        // signature tag; Validar then checks the xmlAssinado_ from this signing.
        SetXML(Assinar(Gerador.ArquivoFormatoXML, elemento));
        Validar(SchemaEvento(Tipo));
    } catch (const std::exception& e) {
        // Every failure, including EeSocialException, leaves here as std::runtime_error carrying
        // only the original message.
        throw std::runtime_error(e.what());
    }
    return !Gerador.ArquivoFormatoXML.empty();
}

// The pieces the ideEvento forms share.
void TeSocialEvento::GerarRetificacao(const std::string& indRetif, const std::string& nrRecibo) {
    Gerador.wCampo(TTipoCampo::tcStr, "", "indRetif", 1, 1, 1, indRetif);
    // nrRecibo is written only for a rectification, indRetif "2".
    if (indRetif == "2") Gerador.wCampo(TTipoCampo::tcStr, "", "nrRecibo", 1, 40, 0, nrRecibo);
}

void TeSocialEvento::GerarApuracao(const std::string& indApuracao, const std::string& perApur) {
    Gerador.wCampo(TTipoCampo::tcStr, "", "indApuracao", 1, 1, 1, indApuracao);
    // "YYYY-MM", or "YYYY" for an annual period (indApuracao 2)
    Gerador.wCampo(TTipoCampo::tcStr, "", "perApur", 4, 7, 1, perApur);
}

void TeSocialEvento::GerarAmbienteProcesso(const std::string& tpAmb, const std::string& procEmi,
                                           const std::string& verProc) {
    Gerador.wCampo(TTipoCampo::tcStr, "", "tpAmb", 1, 1, 1, tpAmb);
    Gerador.wCampo(TTipoCampo::tcStr, "", "procEmi", 1, 1, 1, procEmi);
    Gerador.wCampo(TTipoCampo::tcStr, "", "verProc", 1, 20, 1, verProc);
}

void TeSocialEvento::GerarIdeEvento(const TIdeEvento& ide) {
    Gerador.wGrupo("ideEvento");
    GerarAmbienteProcesso(TextoDe(ide.TpAmb), TextoDe(ide.ProcEmi), ide.VerProc);
    Gerador.wGrupo("/ideEvento");
}

void TeSocialEvento::GerarIdeEvento2(const TIdeEvento2& ide) {
    Gerador.wGrupo("ideEvento");
    GerarRetificacao(TextoDe(ide.indRetif), ide.NrRecibo);
    GerarAmbienteProcesso(TextoDe(ide.TpAmb), TextoDe(ide.ProcEmi), ide.VerProc);
    Gerador.wGrupo("/ideEvento");
}

void TeSocialEvento::GerarIdeEvento3(const TIdeEvento3& ide) {
    Gerador.wGrupo("ideEvento");
    GerarRetificacao(TextoDe(ide.indRetif), ide.NrRecibo);
    GerarApuracao(TextoDe(ide.IndApuracao), ide.perApur);
    GerarAmbienteProcesso(TextoDe(ide.TpAmb), TextoDe(ide.ProcEmi), ide.VerProc);
    Gerador.wGrupo("/ideEvento");
}

void TeSocialEvento::GerarIdeEvento4(const TIdeEvento4& ide) {
    Gerador.wGrupo("ideEvento");
    GerarApuracao(TextoDe(ide.IndApuracao), ide.perApur);
    GerarAmbienteProcesso(TextoDe(ide.TpAmb), TextoDe(ide.ProcEmi), ide.VerProc);
    Gerador.wGrupo("/ideEvento");
}

void TeSocialEvento::GerarIdeEmpregador(const TIdeEmpregador& ide) {
    Gerador.wGrupo("ideEmpregador");
    Gerador.wCampo(TTipoCampo::tcStr, "", "tpInsc", 1, 1, 1, TextoDe(ide.TpInsc));
    const TEmpregador tipo = TipoEmpregador();
    // Follows the same rule as GerarChaveEsocial: a legal entity or public body writes the
    // eight-character root, any other employer the full 14 characters.
    if (tipo == TEmpregador::tePessoaJuridica || tipo == TEmpregador::teOrgaoPublico)
        Gerador.wCampo(TTipoCampo::tcStr, "", "nrInsc", 8, 8, 1, ide.NrInsc.substr(0, 8));
    else
        Gerador.wCampo(TTipoCampo::tcStr, "", "nrInsc", 14, 14, 1, ide.NrInsc);
    Gerador.wGrupo("/ideEmpregador");
}

} // namespace tarvex

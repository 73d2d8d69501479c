// Certificate, signing, validation and schema-folder subcommands: certificado, certificados,
// assinar, validar, esquemas importar. A password or PIN is read from TARVEX_SENHA or asked on
// the terminal without echo; it is never taken from the command line.
#include "app/PastasInstalacao.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "common/Arquivos.h"
#include "common/TDateTime.h"
#include "esocial/TConfiguracoeseSocial.h"
#include "esocial/esConversaoeSocial.h"
#include "transmission/DFeSSL.h"
#include "transmission/DFeSSLXmlSignLibXml2.h"
#include "transmission/EDFeException.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace tarvex::cli {

namespace {

namespace fs = std::filesystem;

// Every file these subcommands read goes through this reader, with kTamanhoMaximoXml as its size
// limit.
std::string LeArquivo(const std::string& caminho) {
    return LeArquivoOperador(caminho, kTamanhoMaximoXml);
}

// The document of a file, refused with the file, the line and what is wrong when it is not
// well-formed (or lacks `elemento`).
std::string LeDocumento(const std::string& caminho, const std::string& elemento = {}) {
    // Falha never returns, so a malformed file, or one lacking the element, ends the subcommand
    // here.
    std::string xml = LeArquivo(caminho);
    if (auto erro = TDFeSSLXmlSignLibXml2::VerificaDocumento(xml, elemento))
        Falha("Arquivo " + caminho + ", " + erro->Descricao());
    return xml;
}

// The certificate choice shared by the subcommands: a PFX file (A1) or a token serial number (A3),
// plus an optional PKCS#11 module path.
struct TOpcoesCertificado {
    std::string pfx, serie, modulo;
};

void AdicionaOpcoesCertificado(CLI::App* cmd, TOpcoesCertificado& o) {
    auto* pfx = cmd->add_option("--pfx", o.pfx, "Arquivo PFX (PKCS#12) do certificado A1")->option_text("ARQUIVO");
    auto* serie =
        cmd->add_option("--serie", o.serie, "Número de série do certificado no token (A3)")->option_text("NÚMERO");
    // The parser refuses --pfx and --serie together; ExigeCertificado catches the case where
    // neither is given.
    pfx->excludes(serie);
    cmd->add_option("--modulo", o.modulo, "Módulo PKCS#11 dos tokens (padrão: o proxy do p11-kit)")
        ->option_text("ARQUIVO");
}

// Before anything runs: a certificate must be named.
void ExigeCertificado(const CLI::App& cmd, const TOpcoesCertificado& o) {
    // Each callback runs this before ConfiguraCertificado, so a missing certificate is reported
    // before any password prompt.
    if (o.pfx.empty() && o.serie.empty()) ErroUso(cmd, "Informe o certificado: --pfx ARQUIVO ou --serie NÚMERO");
}

// Configures the certificate of `ssl` from the options; asks for the password or PIN.
void ConfiguraCertificado(TDFeSSL& ssl, const TOpcoesCertificado& o) {
    // Every command that signs or reads a certificate uses these same library and SHA-256 digest
    // settings.
    ssl.SetSSLLib(TSSLLib::libWinCrypt);
    ssl.SSLDgst = TSSLDgst::dgstSHA256;
    if (!o.modulo.empty()) ssl.SetModuloPKCS11(o.modulo);
    if (!o.pfx.empty()) {
        ssl.SetArquivoPFX(o.pfx);
        // The PFX password and the token PIN come only from LeSenha, never from an option.
        ssl.SetSenha(LeSenha("Senha do certificado: "));
    } else if (!o.serie.empty()) {
        ssl.SetNumeroSerie(o.serie);
        ssl.SetSenha(LeSenha("PIN do token: "));
    } else {
        Falha("Informe --pfx ARQUIVO ou --serie NUMERO");
    }
}

void ComandoCertificado(const TOpcoesCertificado& o) {
    TDFeSSL ssl;
    try {
        ConfiguraCertificado(ssl, o);
        // Any EDFeException thrown while configuring or reading the certificate ends the command
        // through Falha, with the exception's text.
        const TDadosCertificado& d = ssl.DadosCertificado();
        // An expired certificate only prints a warning on the error output; its data are still
        // shown.
        AvisaCertificadoVencido(d.DataVenc);
        std::cout << "Validade: " << FormatDateTime("dd/mm/yyyy hh:nn:ss", d.DataVenc) << "\n"
                  << "CNPJ: " << d.CNPJ << "\n"
                  << "Razão Social: " << d.RazaoSocial << "\n"
                  << "Titular: " << d.SubjectName << "\n"
                  << "Emissor: " << d.IssuerName << "\n"
                  << "Certificadora: " << d.Certificadora << "\n";
    } catch (const EDFeException& e) {
        Falha(e.what());
    }
}

void ComandoCertificados(const std::string& modulo) {
    TDFeSSL ssl;
    try {
        if (!modulo.empty()) ssl.SetModuloPKCS11(modulo);
        ssl.LerCertificadosStore();
    } catch (const EDFeException& e) {
        Falha(e.what());
    }
    std::cout << "Num.Série\tRazão Social\tCNPJ\tValidade\tCertificadora\n";
    for (const auto& c : ssl.ListaCertificados) {
        // Entries without a CNPJ are left out of the tab-separated listing.
        if (c.CNPJ.empty()) continue;
        std::cout << c.NumeroSerie << "\t" << c.RazaoSocial << "\t" << c.CNPJ << "\t"
                  << FormatDateTime("dd/mm/yyyy", c.DataVenc) << "\t" << c.Certificadora << "\n";
    }
}

void ComandoAssinar(const TOpcoesCertificado& o, const std::string& elemento, const std::string& arquivo) {
    // The document is checked before the password is asked: a wrong file costs nothing.
    const std::string xml = LeDocumento(arquivo, elemento);
    TDFeSSL ssl;
    try {
        ConfiguraCertificado(ssl, o);
        // Signing goes on, but the operator learns the service will refuse the event.
        AvisaCertificadoVencido(ssl.CertDataVenc());
        std::cout << ssl.Assinar(xml, "eSocial", elemento, "", "", "", "ID");
    } catch (const EDFeException& e) {
        Falha(e.what());
    }
}

void ComandoValidar(const std::string& xsd, const std::string& arquivo) {
    std::error_code ec;
    // The schema path is checked before the XML is read, so a wrong --xsd gets its own message.
    if (!fs::exists(xsd, ec)) Falha("Esquema não encontrado: " + xsd);
    if (!fs::is_regular_file(xsd, ec)) Falha("Esquema " + xsd + ": não é um arquivo");
    const std::string xml = LeDocumento(arquivo);
    TDFeSSL ssl;
    std::string msg;
    TErroDocumentoXml detalhe;
    try {
        if (ssl.Validar(xml, xsd, msg, detalhe)) {
            std::cout << "válido\n";
            return;
        }
    } catch (const EDFeException& e) {
        Falha(e.what());
    }
    // An empty detail is read as a failure not located in the document, so the schema is blamed
    // along with the library's message; otherwise the document's error is shown with its location.
    if (detalhe.texto.empty()) Falha("Esquema " + xsd + " inválido ou ilegível (" + msg + ")");
    Falha("Arquivo " + arquivo + " inválido pelo esquema " + fs::path(xsd).filename().string() + ", " +
          detalhe.Descricao());
}

// Copies one schema file, pointing imports at the copies' places in the flat folder.
void CopiaEsquema(const fs::path& origem, const fs::path& destino) {
    std::string texto = LeArquivo(origem.string());
    // The flat folder keeps the signature schemas in its xmldsig subfolder, so imports of
    // "../xmldsig/" become "xmldsig/".
    texto = std::regex_replace(texto, std::regex("schemaLocation=\"\\.\\./xmldsig/"), "schemaLocation=\"xmldsig/");
    std::ofstream f(destino, std::ios::binary | std::ios::trunc);
    f << texto;
    // The stream state is checked after writing, so either a failed open or a failed write ends
    // the command.
    if (!f) Falha("Erro ao gravar " + destino.string());
}

// The files a schema package must hold, relative to its folder.
std::vector<fs::path> ArquivosObrigatorios() {
    std::vector<fs::path> r;
    // For both versions, lists one schema for each event type up to S-5012 that SchemaEvento maps
    // (schErro is skipped), then the four totalizer schemas and the signature schema; the batch
    // files under lote follow.
    for (const char* versao : {"v02_04_01", "v02_04_02"}) {
        for (int i = 0; i <= static_cast<int>(TTipoEvento::teS5012); ++i) {
            const TeSocialSchema esquema = SchemaEvento(static_cast<TTipoEvento>(i));
            if (esquema != TeSocialSchema::schErro) r.push_back(fs::path(versao) / (TextoSchema(esquema) + ".xsd"));
        }
        for (const char* totalizador : {"evtBasesTrab", "evtIrrfBenef", "evtCS", "evtIrrf"})
            r.push_back(fs::path(versao) / (std::string(totalizador) + ".xsd"));
        r.push_back(fs::path(versao) / "xmldsig-core-schema.xsd");
    }
    for (const char* lote :
         {"Envio/EnvioLoteEventos-v1_1_1.xsd", "RetornoEnvio/RetornoEnvioLoteEventos-v1_1_0.xsd",
          "Consulta/ConsultaLoteEventos-v1_0_0.xsd", "RetornoProcessamento/RetornoProcessamentoLote-v1_3_0.xsd",
          "RetornoEvento/RetornoEvento-v1_2_0.xsd", "xmldsig/xmldsig-core-schema.xsd"})
        r.push_back(fs::path("lote") / lote);
    // Sorted and deduplicated, since several event types can map to the same schema.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// Checks the whole package first, copies it into a temporary folder beside the destination and
// only then puts it in place: a bad package installs nothing and leaves the old folder as it was.
void ComandoImportarEsquemas(const std::string& origem, const std::string& destino) {
    const fs::path o(origem), d = fs::path(destino).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(o / "v02_04_01", ec) || !fs::is_directory(o / "v02_04_02", ec) ||
        !fs::is_directory(o / "lote", ec))
        Falha("Pasta de esquemas inválida: " + origem + " (esperadas as pastas v02_04_01, v02_04_02 e lote)");
    std::vector<std::string> faltam;
    // Collects every missing file before failing, so the operator sees the whole list at once.
    for (auto rel : ArquivosObrigatorios()) {
        // Names compared without regard to case, as the package's own spelling may differ.
        std::error_code ecd;
        // If the folder cannot be listed, ecd absorbs the error and the expected name is left as
        // it is; a file whose name differs only in case is checked under its real name.
        for (const auto& e : fs::directory_iterator(o / rel.parent_path(), ecd))
            if (strcasecmp(e.path().filename().c_str(), rel.filename().c_str()) == 0)
                rel = rel.parent_path() / e.path().filename();
        std::ifstream f(o / rel, std::ios::binary);
        char c;
        // A file counts as present only if it opens and yields at least one byte, so an empty file
        // is reported as well.
        if (!f || !f.get(c)) faltam.push_back((o / rel).string());
    }
    if (!faltam.empty()) {
        std::string msg = "Pacote de esquemas incompleto; nada foi instalado. Arquivos ausentes ou ilegíveis:";
        for (const auto& f : faltam)
            msg += "\n  " + f;
        Falha(msg);
    }

    const fs::path pai = d.has_parent_path() ? d.parent_path() : fs::path(".");
    fs::create_directories(pai, ec);
    // The temporary folder is hidden, sits in the destination's parent so the final rename stays
    // within one folder, and carries the process id. Example: destination
    // /usr/share/tarvex/Schemas in process 4321 gives /usr/share/tarvex/.Schemas.importando-4321.
    const fs::path temp = pai / ("." + d.filename().string() + ".importando-" + std::to_string(::getpid()));
    // Clears any leftover from an earlier run that had the same process id.
    fs::remove_all(temp, ec);
    fs::create_directories(temp / "xmldsig", ec);
    // Only the last create_directories result is left in ec; that call also fails when the parent
    // could not be created.
    if (ec) Falha("Erro ao criar a pasta " + temp.string() + ": " + ec.message());
    int copiados = 0;
    try {
        for (const char* versao : {"v02_04_01", "v02_04_02"}) {
            for (const auto& e : fs::directory_iterator(o / versao)) {
                if (e.path().extension() != ".xsd") continue;
                const std::string nome = e.path().stem().string();
                // A version's schemas get the version in their names, so evtInfoEmpregador.xsd
                // from v02_04_02 becomes evtInfoEmpregador-v02_04_02.xsd. The signature schema
                // keeps its name, so both versions write the same file.
                const fs::path alvo = nome == "xmldsig-core-schema" ? temp / "xmldsig-core-schema.xsd"
                                                                    : temp / (nome + "-" + versao + ".xsd");
                CopiaEsquema(e.path(), alvo);
                ++copiados;
            }
        }
        // Batch schemas are flattened into the top of the folder, whatever subfolder they came
        // from, except those under xmldsig.
        for (const auto& e : fs::recursive_directory_iterator(o / "lote")) {
            if (e.path().extension() != ".xsd") continue;
            // The batch package's own (complete) signature schema goes to xmldsig/, where its users
            // import it from.
            const bool assinatura = e.path().parent_path().filename() == "xmldsig";
            CopiaEsquema(e.path(), assinatura ? temp / "xmldsig" / e.path().filename() : temp / e.path().filename());
            ++copiados;
        }
    } catch (...) {
        fs::remove_all(temp, ec);
        throw;
    }
    // Swap the folders: the old one is kept aside until the new one is in place.
    const fs::path antigo = pai / ("." + d.filename().string() + ".anterior-" + std::to_string(::getpid()));
    fs::remove_all(antigo, ec);
    // The old folder is moved aside rather than deleted, so it can be put back if installing the
    // new one fails.
    const bool existia = fs::exists(d, ec);
    if (existia) {
        fs::rename(d, antigo, ec);
        if (ec) {
            fs::remove_all(temp, ec);
            Falha("Erro ao substituir a pasta " + destino + ": " + ec.message());
        }
    }
    fs::rename(temp, d, ec);
    if (ec) {
        const std::string erro = ec.message();
        // Puts the old folder back when there was one; erro was saved first because this rename
        // reuses ec.
        if (existia) fs::rename(antigo, d, ec);
        fs::remove_all(temp, ec);
        Falha("Erro ao instalar a pasta " + destino + ": " + erro);
    }
    // The old folder is removed only after the new one is in place.
    fs::remove_all(antigo, ec);
    std::cout << copiados << " esquemas importados em " << destino << "\n";
}

} // namespace

void AvisaCertificadoVencido(const TDateTime& vencimento) {
    // Warns whenever the expiry moment is earlier than the current time; the caller carries on
    // either way.
    if (TDateTime::Agora() > vencimento)
        std::cerr << "Validade do Certificado Vencida em:\n" << FormatDateTime("dd/mm/yyyy", vencimento) << "\n";
}

void RegistraComandosCertificado(CLI::App& app) {
    // The option values live in shared_ptrs captured by the callbacks, so the storage CLI11 writes
    // into outlives this function.
    auto opcoes = std::make_shared<TOpcoesCertificado>();
    auto* cert = app.add_subcommand("certificado", "Mostra os dados do certificado (arquivo PFX ou token)");
    AdicionaOpcoesCertificado(cert, *opcoes);
    // The subcommand itself is captured so that ExigeCertificado can report the usage error
    // against it.
    cert->callback([opcoes, cert] {
        ExigeCertificado(*cert, *opcoes);
        ComandoCertificado(*opcoes);
    });
    Exemplos(cert, {"certificado --pfx empresa.pfx", "certificado --serie 1A2B3C"});

    auto modulo = std::make_shared<std::string>();
    auto* lista = app.add_subcommand("certificados", "Lista os certificados dos tokens que têm CNPJ");
    lista->add_option("--modulo", *modulo, "Módulo PKCS#11 dos tokens (padrão: o proxy do p11-kit)")
        ->option_text("ARQUIVO");
    lista->callback([modulo] { ComandoCertificados(*modulo); });
    Exemplos(lista, {"certificados", "certificados --modulo /usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so"});

    auto opcoesAss = std::make_shared<TOpcoesCertificado>();
    auto elemento = std::make_shared<std::string>();
    auto arquivoAss = std::make_shared<std::string>();
    auto* ass = app.add_subcommand("assinar", "Assina um evento e escreve o XML assinado na saída");
    AdicionaOpcoesCertificado(ass, *opcoesAss);
    ass->add_option("--elemento", *elemento, "Elemento do evento que é assinado (por exemplo evtInfoEmpregador)")
        ->option_text("NOME")
        ->required()
        ->check(NaoVazio());
    ass->add_option("ARQUIVO", *arquivoAss, "XML do evento")->required();
    ass->callback([=] {
        ExigeCertificado(*ass, *opcoesAss);
        ComandoAssinar(*opcoesAss, *elemento, *arquivoAss);
    });
    Exemplos(ass, {"assinar --pfx empresa.pfx --elemento evtInfoEmpregador S-1000.xml > S-1000-assinado.xml"});

    auto xsd = std::make_shared<std::string>();
    auto arquivoVal = std::make_shared<std::string>();
    auto* val = app.add_subcommand("validar", "Valida um XML contra um esquema XSD");
    val->add_option("--xsd", *xsd, "Arquivo do esquema")->option_text("ARQUIVO")->required();
    val->add_option("ARQUIVO", *arquivoVal, "XML a validar")->required();
    val->callback([=] { ComandoValidar(*xsd, *arquivoVal); });
    Exemplos(val, {"validar --xsd Schemas/evtInfoEmpregador-v02_04_02.xsd S-1000-assinado.xml"});

    auto* esquemas = app.add_subcommand("esquemas", "Esquemas XSD do programa");
    // "esquemas" does nothing on its own: exactly one of its subcommands must be named.
    esquemas->require_subcommand(1);
    auto origem = std::make_shared<std::string>();
    auto destino = std::make_shared<std::string>();
    auto* importar =
        esquemas->add_subcommand("importar", "Copia o pacote oficial de esquemas para a pasta de esquemas do programa");
    importar->add_option("ORIGEM", *origem, "Pasta do pacote (com v02_04_01, v02_04_02 e lote)")->required();
    importar
        ->add_option("DESTINO", *destino,
                     "Pasta de esquemas do programa. Padrão: a do sistema, /usr/share/tarvex/Schemas, para quem "
                     "pode gravá-la (o administrador); senão a do usuário, ~/.local/share/tarvex/Schemas; um "
                     "programa que roda da sua própria pasta usa a pasta Schemas ao lado dele")
        ->check(NaoVazio());
    importar->callback([=] {
        // An empty DESTINO falls back to the folder that PastaEsquemasImportacao picks, starting
        // from the program's own folder.
        ComandoImportarEsquemas(
            *origem, destino->empty() ? app::PastaEsquemasImportacao(TConfiguracoeseSocial::PastaPrograma()).string()
                                      : *destino);
    });
    Exemplos(esquemas, {"esquemas importar ~/Downloads/esquemas-esocial"});
    Exemplos(importar, {"esquemas importar ~/Downloads/esquemas-esocial",
                        "esquemas importar ~/Downloads/esquemas-esocial /opt/tarvex/Schemas"});
}

} // namespace tarvex::cli

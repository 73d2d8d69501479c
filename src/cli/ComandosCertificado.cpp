// Certificate, signing, validation and schema-folder subcommands: certificado, certificados,
// assinar, validar, esquemas importar. A password or PIN is read from TARVEX_SENHA or asked on
// the terminal without echo; it is never taken from the command line.
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "common/TDateTime.h"
#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>

namespace tarvex::cli {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Falha(const std::string& mensagem) {
    std::cerr << mensagem << "\n";
    throw CLI::RuntimeError(1);
}

std::string LeArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) Falha("Arquivo: " + caminho + " não encontrado");
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct TOpcoesCertificado {
    std::string pfx, serie, modulo;
};

void AdicionaOpcoesCertificado(CLI::App* cmd, TOpcoesCertificado& o) {
    auto* pfx = cmd->add_option("--pfx", o.pfx, "Arquivo PFX (PKCS#12) do certificado");
    auto* serie = cmd->add_option("--serie", o.serie, "Número de série do certificado no token (A3)");
    pfx->excludes(serie);
    cmd->add_option("--modulo", o.modulo, "Módulo PKCS#11 dos tokens (padrão: o proxy do p11-kit)");
}

// Configures the certificate of `ssl` from the options; asks for the password or PIN.
void ConfiguraCertificado(TDFeSSL& ssl, const TOpcoesCertificado& o) {
    ssl.SetSSLLib(TSSLLib::libWinCrypt);
    ssl.SSLDgst = TSSLDgst::dgstSHA256;
    if (!o.modulo.empty()) ssl.SetModuloPKCS11(o.modulo);
    if (!o.pfx.empty()) {
        ssl.SetArquivoPFX(o.pfx);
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
        const TDadosCertificado& d = ssl.DadosCertificado();
        if (TDateTime::Agora() > d.DataVenc)
            std::cerr << "Validade do Certificado Vencida em:\n" << FormatDateTime("dd/mm/yyyy", d.DataVenc) << "\n";
        std::cout << "Validade:" << FormatDateTime("dd/mm/yyyy hh:nn:ss", d.DataVenc) << "\n\n"
                  << "CNPJ:" << d.CNPJ << "\n\n"
                  << "Razão Social: " << d.RazaoSocial << "\n\n"
                  << "CertSubjectName:" << d.SubjectName << "\n\n"
                  << "CertIssuerName:" << d.IssuerName << "\n\n"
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
        if (c.CNPJ.empty()) continue;
        std::cout << c.NumeroSerie << "\t" << c.RazaoSocial << "\t" << c.CNPJ << "\t"
                  << FormatDateTime("dd/mm/yyyy", c.DataVenc) << "\t" << c.Certificadora << "\n";
    }
}

void ComandoAssinar(const TOpcoesCertificado& o, const std::string& elemento, const std::string& arquivo) {
    const std::string xml = LeArquivo(arquivo);
    TDFeSSL ssl;
    try {
        ConfiguraCertificado(ssl, o);
        std::cout << ssl.Assinar(xml, "eSocial", elemento, "", "", "", "ID");
    } catch (const EDFeException& e) {
        Falha(e.what());
    }
}

void ComandoValidar(const std::string& xsd, const std::string& arquivo) {
    TDFeSSL ssl;
    std::string msg;
    if (ssl.Validar(LeArquivo(arquivo), xsd, msg)) {
        std::cout << "válido\n";
        return;
    }
    Falha(msg);
}

// Copies one schema file, pointing imports at the copies' places in the flat folder.
void CopiaEsquema(const fs::path& origem, const fs::path& destino) {
    std::string texto = LeArquivo(origem.string());
    texto = std::regex_replace(texto, std::regex("schemaLocation=\"\\.\\./xmldsig/"), "schemaLocation=\"xmldsig/");
    std::ofstream f(destino, std::ios::binary | std::ios::trunc);
    f << texto;
    if (!f) Falha("Erro ao gravar " + destino.string());
}

void ComandoImportarEsquemas(const std::string& origem, const std::string& destino) {
    const fs::path o(origem), d(destino);
    std::error_code ec;
    if (!fs::is_directory(o / "v02_04_02", ec) || !fs::is_directory(o / "lote", ec))
        Falha("Pasta de esquemas inválida: " + origem + " (esperadas as pastas v02_04_01, v02_04_02 e lote)");
    fs::create_directories(d / "xmldsig", ec);
    if (ec) Falha("Erro ao criar a pasta " + destino + ": " + ec.message());
    int copiados = 0;
    for (const char* versao : {"v02_04_01", "v02_04_02"}) {
        if (!fs::is_directory(o / versao, ec)) continue;
        for (const auto& e : fs::directory_iterator(o / versao)) {
            if (e.path().extension() != ".xsd") continue;
            const std::string nome = e.path().stem().string();
            const fs::path alvo =
                nome == "xmldsig-core-schema" ? d / "xmldsig-core-schema.xsd" : d / (nome + "-" + versao + ".xsd");
            CopiaEsquema(e.path(), alvo);
            ++copiados;
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(o / "lote")) {
        if (e.path().extension() != ".xsd") continue;
        // The batch package's own (complete) signature schema goes to xmldsig/, where its users
        // import it from.
        const bool assinatura = e.path().parent_path().filename() == "xmldsig";
        CopiaEsquema(e.path(), assinatura ? d / "xmldsig" / e.path().filename() : d / e.path().filename());
        ++copiados;
    }
    std::cout << copiados << " esquemas importados em " << destino << "\n";
}

} // namespace

void RegistraComandosCertificado(CLI::App& app) {
    auto opcoes = std::make_shared<TOpcoesCertificado>();
    auto* cert = app.add_subcommand("certificado", "Mostra os dados do certificado (PFX ou token)");
    AdicionaOpcoesCertificado(cert, *opcoes);
    cert->callback([opcoes] { ComandoCertificado(*opcoes); });

    auto modulo = std::make_shared<std::string>();
    auto* lista = app.add_subcommand("certificados", "Lista os certificados dos tokens que têm CNPJ");
    lista->add_option("--modulo", *modulo, "Módulo PKCS#11 dos tokens (padrão: o proxy do p11-kit)");
    lista->callback([modulo] { ComandoCertificados(*modulo); });

    auto opcoesAss = std::make_shared<TOpcoesCertificado>();
    auto elemento = std::make_shared<std::string>();
    auto arquivoAss = std::make_shared<std::string>();
    auto* ass = app.add_subcommand("assinar", "Assina um evento e escreve o XML assinado na saída");
    AdicionaOpcoesCertificado(ass, *opcoesAss);
    ass->add_option("--elemento", *elemento, "Elemento do evento (por exemplo evtInfoEmpregador)")->required();
    ass->add_option("ARQUIVO", *arquivoAss, "XML do evento")->required();
    ass->callback([=] { ComandoAssinar(*opcoesAss, *elemento, *arquivoAss); });

    auto xsd = std::make_shared<std::string>();
    auto arquivoVal = std::make_shared<std::string>();
    auto* val = app.add_subcommand("validar", "Valida um XML contra um esquema XSD");
    val->add_option("--xsd", *xsd, "Arquivo do esquema")->required();
    val->add_option("ARQUIVO", *arquivoVal, "XML a validar")->required();
    val->callback([=] { ComandoValidar(*xsd, *arquivoVal); });

    auto* esquemas = app.add_subcommand("esquemas", "Esquemas XSD do programa");
    esquemas->require_subcommand(1);
    auto origem = std::make_shared<std::string>();
    auto destino = std::make_shared<std::string>();
    auto* importar =
        esquemas->add_subcommand("importar", "Copia o pacote oficial de esquemas para a pasta de esquemas do programa");
    importar->add_option("ORIGEM", *origem, "Pasta do pacote (v02_04_01, v02_04_02, lote)")->required();
    importar->add_option("DESTINO", *destino, "Pasta de esquemas do programa")->required();
    importar->callback([=] { ComandoImportarEsquemas(*origem, *destino); });
}

} // namespace tarvex::cli

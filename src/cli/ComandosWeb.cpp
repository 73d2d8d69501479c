// Web database subcommands: configurar-web stores the installation's web database settings (the
// password from TARVEX_SENHA_WEB or asked without echo, kept as the certificate password is);
// exportar-web runs the history export as the window does when it closes, or with
// --criar-tabelas only prepares the remote tables.
#include "app/TCofreSenhas.h"
#include "app/TConfiguracaoWeb.h"
#include "app/TFormPrincipal.h"
#include "app/TPortaUITerminal.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "payroll/TDMeSocial.h"
#include "payroll/web/TExportaWeb.h"

#include <iostream>
#include <memory>

namespace tarvex::cli {

namespace {

// Settings file used by configurar-web: the start configuration's ini folder when one is set, else
// the program folder, joined with the company-data form's ini file name. Exportar instead reads
// the path from the form after FormCreate.
std::string ArquivoIni() {
    app::TConfigInicio c = app::ConfigInicioDoProcesso();
    const auto pasta = c.pastaIni.empty() ? c.pastaPrograma : c.pastaIni;
    return (pasta / app::TFormDadosEmpresa::kArquivoIni).string();
}

// Holds the parsed options of configurar-web. It is shared through a shared_ptr with the callback,
// because CLI11 binds these fields by reference and they must outlive RegistraComandosWeb. The
// port stays 3306 when --porta is absent.
struct OpcoesConfigurar {
    std::string servidor, banco, usuario, ca;
    unsigned porta = 3306;
};

// Copies the options into a TConfiguracaoWeb, reads the password from TARVEX_SENHA_WEB or the
// terminal, then writes everything with Grava using the system vault, before reporting where the
// password went.
void Configurar(const OpcoesConfigurar& o) {
    app::TConfiguracaoWeb c;
    c.servidor = o.servidor;
    c.porta = o.porta;
    c.banco = o.banco;
    c.usuario = o.usuario;
    c.caTls = o.ca;
    auto cofre = app::CriaCofreSistema();
    c.senha = LeSenha("Senha do banco web: ", "TARVEX_SENHA_WEB");
    const std::string arquivo = ArquivoIni();
    c.Grava(arquivo, *cofre);
    // Reports the system keychain only when the password is non-empty and the vault now holds the
    // web key. Otherwise it names the scrambled copy in the ini file, so an empty password always
    // prints the ini line.
    const bool noCofre = !c.senha.Vazia() && cofre->Le(app::TConfiguracaoWeb::kChaveCofre).has_value();
    std::cout << "Banco web: " << o.usuario << "@" << o.servidor << ":" << o.porta << "/" << o.banco << "\n"
              << "Senha: " << (noCofre ? "no chaveiro do sistema" : "embaralhada em " + arquivo) << "\n"
              << "TLS: " << (o.ca.empty() ? "quando o servidor oferecer" : "obrigatório, verificado com " + o.ca)
              << std::endl;
}

// The terminal port, counting the messages shown: any message of the export is a failure.
class TPortaContada : public app::TPortaUITerminal {
public:
    // The base port is given std::cerr for its output streams, leaving standard output for the
    // summaries printed in Exportar.
    TPortaContada() : TPortaUITerminal(std::cin, std::cerr, std::cerr) {}
    // Each Mensagem is counted before being passed on. A non-zero count turns a finished export
    // into exit status 1.
    void Mensagem(const std::string& texto) override {
        ++mensagens;
        TPortaUITerminal::Mensagem(texto);
    }
    int mensagens = 0;
};

// The separator goes before every name but the first, so {"A", "B"} prints "A, B"; an empty list
// prints "nenhuma".
void ImprimeResumo(const payroll::TResumoExportaWeb& r) {
    std::cout << "Tabelas criadas: ";
    if (r.tabelasCriadas.empty()) std::cout << "nenhuma";
    for (std::size_t i = 0; i < r.tabelasCriadas.size(); ++i)
        std::cout << (i ? ", " : "") << r.tabelasCriadas[i];
    std::cout << "\n";
}

// Opens the company with FormCreate; a failure exits with status 1. It then loads the web settings
// from the form's ini file, and an unconfigured installation goes to Falha.
void Exportar(const std::string& pasta, bool soTabelas) {
    TPortaContada porta;
    payroll::TDMeSocial dm;
    auto cofre = app::CriaCofreSistema();
    app::TFormPrincipal form(porta, dm, *cofre, app::ConfigInicioDoProcesso());
    if (!form.FormCreate({pasta, "", "0"})) throw CLI::RuntimeError(1);
    app::TConfiguracaoWeb config;
    config.Le(form.ArquivoIni().string(), *cofre);
    if (!config.Configurada()) Falha("Banco web não configurado para esta instalação (use tarvex-cli configurar-web)");
    // The history table is named after the copy name, e.g. sNomeCopia "X" gives "ES_HIST_X".
    dm.sNomeTabelaDocumento = "ES_HIST_" + dm.sNomeCopia;

    // The tables-only path never calls FormShow. Exporter errors go through the port's
    // MensagemErro, and the connection is dropped before ok is checked, so it is closed on failure
    // too.
    if (soTabelas) {
        payroll::TExportaWeb exporta(dm, config.Parametros());
        exporta.OnErro = [&porta](const std::string& m) { porta.MensagemErro(m); };
        if (!exporta.ChecaConectadoInternet()) Falha(payroll::TExportaWeb::kSemInternet);
        const bool ok = exporta.AbreTabelasBD();
        exporta.UC.Desconecta();
        if (!ok) throw CLI::RuntimeError(1);
        ImprimeResumo(exporta.resumo);
        return;
    }

    if (!form.FormShow()) {
        form.FormClose();
        throw CLI::RuntimeError(1);
    }
    // In the homologation environment the company is closed without a summary, and the command
    // still succeeds.
    if (form.AmbienteHomologacao()) {
        form.FormClose();
        std::cout << "Empresa em " << app::TFormPrincipal::kAmbienteTestes << ": nada é exportado." << std::endl;
        return;
    }
    // As the window does when it closes: export, then close the company.
    form.FormClose();
    const auto& r = form.ultimaExportacaoWeb;
    ImprimeResumo(r);
    std::cout << "Linhas exportadas: " << r.linhasCarregadas << "\n"
              << "Linhas marcadas (ST_WEB = S): " << r.linhasMarcadas << "\n"
              << "TLS: " << (r.cifraTls.empty() ? "não" : r.cifraTls) << std::endl;
    // The summary is printed first; any message shown during the export then makes the exit status
    // 1.
    if (porta.mensagens > 0) throw CLI::RuntimeError(1);
}

} // namespace

// Both subcommands keep their option storage in shared_ptrs captured by the callbacks, since the
// options hold references into that storage.
void RegistraComandosWeb(CLI::App& app) {
    auto o = std::make_shared<OpcoesConfigurar>();
    auto* conf = app.add_subcommand("configurar-web",
                                    "Grava o banco web da instalação (senha de TARVEX_SENHA_WEB ou perguntada)");
    conf->add_option("--servidor", o->servidor, "Servidor MySQL/MariaDB")
        ->option_text("ENDEREÇO")
        ->required()
        ->check(NaoVazio());
    // Inteiro(1, 65535) keeps the port within the TCP range.
    conf->add_option("--porta", o->porta, "Porta (padrão 3306)")->option_text("N")->check(Inteiro(1, 65535));
    conf->add_option("--banco", o->banco, "Nome do banco")->option_text("NOME")->required()->check(NaoVazio());
    conf->add_option("--usuario", o->usuario, "Usuário do banco")->option_text("NOME")->required()->check(NaoVazio());
    conf->add_option("--ca-tls", o->ca, "Certificadora do servidor (PEM): exige TLS e verifica o servidor")
        ->option_text("ARQUIVO");
    // CLI::Error is rethrown unchanged so its exit code survives. Any other std::exception is
    // handed to Falha with its text.
    conf->callback([o] {
        try {
            Configurar(*o);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
    Exemplos(conf, {"configurar-web --servidor db.escritorio.local --banco esocial --usuario tarvex --ca-tls ca.pem"});

    auto pasta = std::make_shared<std::string>();
    auto tabelas = std::make_shared<bool>(false);
    auto* exp = app.add_subcommand("exportar-web",
                                   "Exporta o histórico com retorno ainda não exportado para o banco web, como a "
                                   "janela faz ao fechar");
    exp->add_option("PASTA_EMPRESA", *pasta, "Pasta da empresa")->required()->check(NaoVazio());
    exp->add_flag("--criar-tabelas", *tabelas, "Só cria as tabelas do banco web que faltam");
    Exemplos(exp, {"exportar-web /srv/folha/FIRMA01", "exportar-web /srv/folha/FIRMA01 --criar-tabelas"});
    exp->callback([pasta, tabelas] {
        try {
            Exportar(*pasta, *tabelas);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
}

} // namespace tarvex::cli

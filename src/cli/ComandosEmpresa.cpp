// Company subcommands: open a company as the window does (with its single-user hold) and list its
// submission history.
#include "app/CaminhoLocal.h"
#include "app/TCofreSenhas.h"
#include "app/TFormPrincipal.h"
#include "app/TPortaUITerminal.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Tabela.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace tarvex::cli {

namespace {

// The four strings are the positional parameters given to FormCreate. manter is a number of
// seconds from 0 to 86400, and 0 closes the company at once.
struct OpcoesAbrir {
    std::string pasta;
    std::string usuario;
    std::string atalho;
    std::string selecao;
    int manter = 0;
};

// Runs the window's own sequence: FormCreate, FormShow, header, FormActivate, optional wait,
// FormClose. A FormShow that fails closes the form and ends with exit code 1.
void Abrir(const OpcoesAbrir& o) {
    // The form's messages here are errors and warnings: standard output keeps only the header.
    app::TPortaUITerminal porta(std::cin, std::cerr, std::cerr);
    payroll::TDMeSocial dm;
    // The keyring object must outlive the form, which keeps a reference to it.
    auto cofre = app::CriaCofreSistema();
    app::TFormPrincipal form(porta, dm, *cofre, app::ConfigInicioDoProcesso());

    // The same positional parameters the payroll suite passes to the window.
    form.FormCreate({o.pasta, o.usuario, o.atalho, o.selecao});
    if (!form.FormShow()) {
        form.FormClose();
        throw CLI::RuntimeError(1);
    }
    std::cout << "Empresa: " << form.nomeEmpresa << "\n"
              << "CNPJ: " << form.nrInscEmpregador << "\n"
              << "Mês da folha: " << form.mesFolha << "\n"
              << "Ambiente: " << form.StatusBar[6] << "\n"
              << "Instalação: " << dm.sNomeCopia << std::endl;
    form.FormActivate();
    if (o.manter > 0) {
        std::cout << "Empresa aberta com acesso exclusivo por " << o.manter << " s." << std::endl;
        // While this thread sleeps the form stays open, so the single-user hold on the company is
        // kept for the whole period.
        std::this_thread::sleep_for(std::chrono::seconds(o.manter));
    }
    form.FormClose();
}

// Same cleaning as for table listings: control characters become spaces so each record stays on
// one line.
std::string Limpa(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

void Historico(const std::string& pasta) {
    // The folder goes through app::CaminhoLocal before connecting. That is what lets the examples
    // give it in the payroll's own form.
    dbf::TConexao conexao(app::CaminhoLocal(pasta));
    conexao.Connect();
    // Opens both history indexes and orders by ESCODHIS, the order the help text gives as COD_REG.
    dbf::TTabela hist(conexao, "ES_HIST.dbf", {"ESCODHIS.CDX", "ESREGHIS.CDX"}, "ESCODHIS");
    hist.Open();
    const auto& campos = hist.Campos();
    for (std::size_t i = 0; i < campos.size(); ++i)
        std::cout << (i ? "\t" : "") << campos[i].nome;
    std::cout << "\n";
    for (hist.First(); !hist.Eof(); hist.Next()) {
        for (int i = 0; i < hist.FieldCount(); ++i)
            std::cout << (i ? "\t" : "") << Limpa(hist.Campo(i).AsString());
        std::cout << "\n";
    }
    std::cout.flush();
}

} // namespace

void RegistraComandosEmpresa(CLI::App& app) {
    auto o = std::make_shared<OpcoesAbrir>();
    auto* abrir = app.add_subcommand(
        "abrir", "Abre a empresa como a janela abriria (com o acesso exclusivo ao ES_1000) e mostra o cabeçalho");
    abrir
        ->add_option("PASTA_EMPRESA", o->pasta,
                     "Pasta da empresa, como a folha a escreve (\\QUIRA\\FIRMA01: veja TARVEX_RAIZ no README) ou um "
                     "caminho desta máquina")
        ->required()
        ->check(NaoVazio());
    abrir->add_option("--usuario", o->usuario, "Nome do operador")->option_text("NOME");
    abrir->add_option("--atalho", o->atalho, "Número do atalho (0 = janela completa)")
        ->option_text("NÚMERO")
        ->check(NumeroNaoNegativo());
    abrir
        ->add_option("--selecao", o->selecao,
                     "Seleção 1: código do registro, ou COD_REG do histórico nos atalhos 11 e 81")
        ->option_text("NÚMERO")
        ->check(NumeroNaoNegativo());
    abrir->add_option("--manter", o->manter, "Mantém a empresa aberta (e o acesso exclusivo) por SEGUNDOS")
        ->option_text("SEGUNDOS")
        ->check(Inteiro(0, 86400));
    // Errors from CLI11 are rethrown as they are; any other exception becomes a Falha with its
    // message.
    abrir->callback([o] {
        try {
            Abrir(*o);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
    Exemplos(abrir, {"abrir /srv/folha/FIRMA01 --usuario ana",
                     "abrir '\\QUIRA\\FIRMA01' --usuario ana --atalho 11 --selecao 12   # com TARVEX_RAIZ=/srv"});

    // historico takes a separate shared string, so it shares nothing with abrir's options.
    auto pasta = std::make_shared<std::string>();
    auto* historico =
        app.add_subcommand("historico", "Lista o histórico de envios (ES_HIST) em ordem de COD_REG, separado por tabs");
    historico->add_option("PASTA_EMPRESA", *pasta, "Pasta da empresa")->required()->check(NaoVazio());
    historico->callback([pasta] {
        try {
            Historico(*pasta);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
    Exemplos(historico, {"historico /srv/folha/FIRMA01", "historico '\\QUIRA\\FIRMA01'   # com TARVEX_RAIZ=/srv"});
}

} // namespace tarvex::cli

// "exemplos tabelas": every table event filled with example values, for the three operations,
// generated, signed, validated against the schema folder and saved. It lets an operator try a
// certificate and the schemas without payroll data.
#include "app/TCofreSenhas.h"
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "common/Documentos.h"
#include "esocial/ExemplosTabelas.h"
#include "transmission/TeSocialComponente.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace tarvex::cli {

namespace {

struct TOpcoesExemplos {
    std::string saida, pfx, serie, esquemas, moduloPKCS11;
    std::string versao = "02_04_01";
};

void ExecutaTabelas(const TOpcoesExemplos& o) {
    bool ok = false;
    const TVersaoeSocial versao = ValorDe<TVersaoeSocial>(o.versao, ok);
    if (!ok) {
        std::cerr << "Versão inválida: " << o.versao << " (use 02_04_01 ou 02_04_02)\n";
        throw CLI::RuntimeError(1);
    }

    TeSocialComponente comp;
    try {
        comp.Configuracoes.Geral.VersaoDF = versao;
        comp.Configuracoes.Arquivos.SetPathSchemas(o.esquemas);
        comp.Configuracoes.Arquivos.SetPathSalvar(o.saida);
        comp.Configuracoes.Arquivos.Salvar = false; // only the event files
        comp.SSL.SetSSLLib(TSSLLib::libWinCrypt);
        if (!o.moduloPKCS11.empty()) comp.SSL.SetModuloPKCS11(o.moduloPKCS11);
        if (!o.pfx.empty())
            comp.SSL.SetArquivoPFX(o.pfx);
        else
            comp.SSL.SetNumeroSerie(o.serie);
        std::string senha = LeSenha(o.pfx.empty() ? "PIN do token: " : "Senha do certificado: ");
        comp.SSL.SetSenha(senha);
        app::ApagaSegredo(senha);
        comp.SSL.CarregarCertificado();

        TDadosExemplo dados;
        const std::string cnpj = SoNumeros(comp.SSL.CertCNPJ());
        if (cnpj.size() == 14 && ValidaCNPJ(cnpj)) dados.CNPJ = cnpj;
        comp.Configuracoes.Geral.IdEmpregador = dados.CNPJ;

        for (TModoLancamento modo :
             {TModoLancamento::mlInclusao, TModoLancamento::mlAlteracao, TModoLancamento::mlExclusao})
            AdicionaExemplosTabelas(comp.Eventos, modo, dados);
        // Distinct sequences: events of one run share the second of their identifiers.
        int sequencial = 0;
        for (TContainerEventos* c : {static_cast<TContainerEventos*>(&comp.Eventos.Iniciais),
                                     static_cast<TContainerEventos*>(&comp.Eventos.Tabelas)})
            for (TColecaoEventosBase* colecao : c->Colecoes())
                for (int i = 0; i < colecao->Count(); ++i)
                    colecao->Evento(i).Sequencial = ++sequencial;
        comp.Eventos.GerarXMLs();
        comp.Eventos.SaveToFiles();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        throw CLI::RuntimeError(1);
    }

    for (int i = 0; i < comp.Eventos.Gerados.Count(); ++i) {
        const TGeradosCollectionItem& g = comp.Eventos.Gerados.Items(i);
        std::cout << TextoDe(g.TipoEvento) << " " << g.PathNome << ".xml\n";
    }
}

} // namespace

void RegistraComandosExemplos(CLI::App& app) {
    auto* exemplos = app.add_subcommand("exemplos", "Gera eventos de exemplo assinados e validados");
    exemplos->require_subcommand(1);
    auto* tabelas = exemplos->add_subcommand(
        "tabelas", "Gera os eventos de tabela (S-1000 a S-1080) em inclusão, alteração e exclusão, assina, "
                   "valida pelos schemas e salva um arquivo por evento.\nA senha do certificado (ou o PIN do "
                   "token) vem da variável TARVEX_SENHA ou é pedida no terminal.");
    tabelas->option_defaults()->group("OPÇÕES");
    tabelas->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    tabelas->formatter(app.get_formatter());
    auto o = std::make_shared<TOpcoesExemplos>();
    tabelas->add_option("--saida", o->saida, "Pasta onde os eventos são gravados")->required();
    auto* pfx = tabelas->add_option("--pfx", o->pfx, "Certificado em arquivo PFX");
    auto* serie = tabelas->add_option("--serie", o->serie, "Número de série do certificado no token");
    pfx->excludes(serie);
    tabelas->add_option("--modulo", o->moduloPKCS11, "Módulo PKCS#11 dos tokens (padrão: o proxy do p11-kit)")
        ->needs(serie);
    tabelas->add_option("--esquemas", o->esquemas, "Pasta dos schemas do eSocial")->required();
    tabelas->add_option("--versao", o->versao, "Versão do leiaute: 02_04_01 (padrão) ou 02_04_02")
        ->check(CLI::IsMember({"02_04_01", "02_04_02"}));
    tabelas->callback([o, pfx, serie] {
        if (pfx->count() == 0 && serie->count() == 0) {
            std::cerr << "Informe o certificado: --pfx ARQUIVO ou --serie NUMERO\n";
            throw CLI::RuntimeError(1);
        }
        ExecutaTabelas(*o);
    });
}

} // namespace tarvex::cli

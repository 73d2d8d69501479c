// "exemplos tabelas | trabalhadores | ciclo | periodicos | todos": every event of a family filled with
// example values (table events for the three operations, worker, lifecycle and periodic events as
// original and rectification), generated,
// signed, validated against the schema folder and saved. It lets an operator try a certificate and
// the schemas without payroll data.
#include "app/TCofreSenhas.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/Progresso.h"
#include "cli/Senha.h"
#include "common/Documentos.h"
#include "esocial/exemplos/ExemplosCiclo.h"
#include "esocial/exemplos/ExemplosPeriodicos.h"
#include "esocial/exemplos/ExemplosTabelas.h"
#include "esocial/exemplos/ExemplosTrabalhadores.h"
#include "transmission/TeSocialComponente.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace tarvex::cli {

namespace {

// Filled by the CLI11 options of one family subcommand and read by Executa when that subcommand
// runs. Without --versao, versao keeps "02_04_01". Without --pfx and --modulo, pfx and
// moduloPKCS11 stay empty, and Executa branches on that emptiness.
struct TOpcoesExemplos {
    std::string saida, pfx, serie, esquemas, moduloPKCS11;
    std::string versao = "02_04_01";
};

// The families of examples; "todos" writes every one.
enum class TFamilia { fTabelas, fTrabalhadores, fCiclo, fPeriodicos, fTodos };

// fTodos passes all four tests, so it adds every family in the order tables, workers, lifecycle,
// periodic. Tables are added once per operation (inclusion, alteration, exclusion), so each table
// example appears three times. The other families are added once as original and once as
// rectification.
void AdicionaFamilia(TEventos& eventos, TFamilia familia, const TDadosExemplo& dados) {
    if (familia == TFamilia::fTabelas || familia == TFamilia::fTodos)
        for (TModoLancamento modo :
             {TModoLancamento::mlInclusao, TModoLancamento::mlAlteracao, TModoLancamento::mlExclusao})
            AdicionaExemplosTabelas(eventos, modo, dados);
    if (familia == TFamilia::fTrabalhadores || familia == TFamilia::fTodos)
        for (tpIndRetificacao r : {tpIndRetificacao::ireOriginal, tpIndRetificacao::ireRetificacao})
            AdicionaExemplosTrabalhadores(eventos, r, dados);
    if (familia == TFamilia::fCiclo || familia == TFamilia::fTodos)
        for (tpIndRetificacao r : {tpIndRetificacao::ireOriginal, tpIndRetificacao::ireRetificacao})
            AdicionaExemplosCiclo(eventos, r, dados);
    if (familia == TFamilia::fPeriodicos || familia == TFamilia::fTodos)
        for (tpIndRetificacao r : {tpIndRetificacao::ireOriginal, tpIndRetificacao::ireRetificacao})
            AdicionaExemplosPeriodicos(eventos, r, dados);
}

void Executa(const TOpcoesExemplos& o, TFamilia familia) {
    bool ok = false;
    // ok reports whether the text named a version. Falha throws, so a bad value stops the run
    // before any certificate is asked for.
    const TVersaoeSocial versao = ValorDe<TVersaoeSocial>(o.versao, ok);
    if (!ok) Falha("Versão inválida: " + o.versao + " (use 02_04_01 ou 02_04_02)");

    // The component is declared outside the try so that the listing after it can still read
    // comp.Eventos.Gerados.
    TeSocialComponente comp;
    try {
        comp.Configuracoes.Geral.VersaoDF = versao;
        comp.Configuracoes.Arquivos.SetPathSchemas(o.esquemas);
        comp.Configuracoes.Arquivos.SetPathSalvar(o.saida);
        comp.Configuracoes.Arquivos.Salvar = false; // only the event files
        comp.SSL.SetSSLLib(TSSLLib::libWinCrypt);
        if (!o.moduloPKCS11.empty()) comp.SSL.SetModuloPKCS11(o.moduloPKCS11);
        // --pfx and --serie exclude each other. When no PFX is given, the certificate is looked up
        // by its serial number, which may be empty only if the callback's check was bypassed.
        if (!o.pfx.empty())
            comp.SSL.SetArquivoPFX(o.pfx);
        else
            comp.SSL.SetNumeroSerie(o.serie);
        // The prompt follows the same choice as the certificate source: a PFX file asks for its
        // password, a token asks for its PIN.
        comp.SSL.SetSenha(LeSenha(o.pfx.empty() ? "PIN do token: " : "Senha do certificado: "));
        comp.SSL.CarregarCertificado();
        // Signing goes on, but the operator learns the service will refuse the events.
        AvisaCertificadoVencido(comp.SSL.CertDataVenc());

        TDadosExemplo dados;
        const std::string cnpj = SoNumeros(comp.SSL.CertCNPJ());
        // Only a 14-digit, check-digit-valid CNPJ from the certificate replaces the example CNPJ.
        // Otherwise dados.CNPJ keeps the value TDadosExemplo starts with.
        if (cnpj.size() == 14 && ValidaCNPJ(cnpj)) dados.CNPJ = cnpj;
        // The employer id is taken from dados after the check, so the configuration and the
        // example events carry the same CNPJ.
        comp.Configuracoes.Geral.IdEmpregador = dados.CNPJ;

        AdicionaFamilia(comp.Eventos, familia, dados);
        // Distinct sequences: events of one run share the second of their identifiers.
        int sequencial = 0;
        // Numbering runs across the four containers in this order without restarting. With 2
        // initial events and 3 table events, the initial ones get 1 and 2 and the table ones get 3
        // to 5.
        for (TContainerEventos* c : {static_cast<TContainerEventos*>(&comp.Eventos.Iniciais),
                                     static_cast<TContainerEventos*>(&comp.Eventos.Tabelas),
                                     static_cast<TContainerEventos*>(&comp.Eventos.NaoPeriodicos),
                                     static_cast<TContainerEventos*>(&comp.Eventos.Periodicos)})
            for (TColecaoEventosBase* colecao : c->Colecoes())
                for (int i = 0; i < colecao->Count(); ++i)
                    colecao->Evento(i).Sequencial = ++sequencial;
        // The progress object lives until the end of the try block, so it spans generation and
        // saving.
        TProgresso progresso("Gerando, assinando e validando os eventos");
        comp.Eventos.GerarXMLs();
        comp.Eventos.SaveToFiles();
    } catch (const CLI::Error&) {
        // CLI::Error is itself a std::exception, so this handler must come first. Without it, the
        // RuntimeError thrown by Falha or ErroUso would be caught below and reported again as a
        // plain message.
        throw;
    } catch (const std::exception& e) {
        Falha(e.what());
    }

    // Runs only when nothing was thrown. It prints each generated event's type and file path, with
    // ".xml" appended here.
    for (int i = 0; i < comp.Eventos.Gerados.Count(); ++i) {
        const TGeradosCollectionItem& g = comp.Eventos.Gerados.Items(i);
        std::cout << TextoDe(g.TipoEvento) << " " << g.PathNome << ".xml\n";
    }
}

// The options live in a shared_ptr captured by the callback, because the subcommand outlives this
// function and parses into *o later.
void RegistraFamilia(CLI::App& exemplos, const std::string& nome, const std::string& descricao, TFamilia familia) {
    auto* sub = exemplos.add_subcommand(
        nome, descricao + ", assina, valida pelos schemas e salva um arquivo por evento.\nA senha do certificado (ou "
                          "o PIN do token) vem da variável TARVEX_SENHA ou é pedida no terminal.");
    auto o = std::make_shared<TOpcoesExemplos>();
    sub->add_option("--saida", o->saida, "Pasta onde os eventos são gravados")
        ->option_text("PASTA")
        ->required()
        ->check(NaoVazio());
    auto* pfx = sub->add_option("--pfx", o->pfx, "Certificado em arquivo PFX")->option_text("ARQUIVO");
    auto* serie =
        sub->add_option("--serie", o->serie, "Número de série do certificado no token")->option_text("NÚMERO");
    // CLI11 rejects giving both --pfx and --serie, but it cannot require one of them. That rule is
    // checked in the callback.
    pfx->excludes(serie);
    sub->add_option("--modulo", o->moduloPKCS11, "Módulo PKCS#11 dos tokens (padrão: o proxy do p11-kit)")
        ->option_text("ARQUIVO")
        ->needs(serie);
    sub->add_option("--esquemas", o->esquemas, "Pasta dos esquemas do eSocial")->option_text("PASTA")->required();
    sub->add_option("--versao", o->versao, "Versão do leiaute: 02_04_01 (padrão) ou 02_04_02")
        ->option_text("VERSÃO")
        ->check(UmDe({"02_04_01", "02_04_02"}));
    // count() tells whether the option appeared on the command line. ErroUso throws, so Executa is
    // reached only with a certificate source.
    sub->callback([o, pfx, serie, familia, sub] {
        if (pfx->count() == 0 && serie->count() == 0)
            ErroUso(*sub, "Informe o certificado: --pfx ARQUIVO ou --serie NÚMERO");
        Executa(*o, familia);
    });
    Exemplos(sub, {("exemplos " + nome + " --pfx empresa.pfx --esquemas /opt/tarvex/Schemas --saida exemplos"),
                   ("exemplos " + nome +
                    " --serie 1A2B3C --esquemas /opt/tarvex/Schemas --saida exemplos --versao "
                    "02_04_02")});
}

} // namespace

void RegistraComandosExemplos(CLI::App& app) {
    auto* exemplos = app.add_subcommand("exemplos", "Gera eventos de exemplo assinados e validados");
    // "exemplos" alone, without a family, is a usage error raised by CLI11.
    exemplos->require_subcommand(1);
    Exemplos(exemplos, {"exemplos tabelas --pfx empresa.pfx --esquemas /opt/tarvex/Schemas --saida exemplos"});
    RegistraFamilia(*exemplos, "tabelas",
                    "Gera os eventos de tabela (S-1000 a S-1080) em inclusão, alteração e exclusão",
                    TFamilia::fTabelas);
    RegistraFamilia(*exemplos, "trabalhadores",
                    "Gera os eventos cadastrais do trabalhador (S-2190, S-2200, S-2205, S-2206, S-2300, S-2306) "
                    "como original e como retificação",
                    TFamilia::fTrabalhadores);
    RegistraFamilia(*exemplos, "ciclo",
                    "Gera os eventos do ciclo do trabalhador (S-2210 a S-2400 e S-3000) como original e como "
                    "retificação",
                    TFamilia::fCiclo);
    RegistraFamilia(*exemplos, "periodicos",
                    "Gera os eventos periódicos (S-1200, S-1202, S-1207, S-1210, S-1250, S-1260, S-1270, S-1280, "
                    "S-1295, S-1298, S-1299, S-1300) como original e como retificação",
                    TFamilia::fPeriodicos);
    RegistraFamilia(*exemplos, "todos", "Gera os exemplos de todas as famílias de eventos", TFamilia::fTodos);
}

} // namespace tarvex::cli

// The operator's run without the window: gerar (the events of some boxes, or the one record of an
// Individual shortcut, generated and sent as "Gerar Arquivos e Enviar" does) and
// consultar-protocolo (query a batch result and record it). Both open the company as the window
// does, with the single-user hold, hand the run a request, and print what the window would show:
// the wait-dialog lines as they come, then the validation list, the receipt and the query results.
#include "app/TCofreSenhas.h"
#include "app/TPortaUITerminal.h"
#include "app/TSessao.h"
#include "builders/RegistroBuilders.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <unistd.h>

namespace tarvex::cli {

namespace {

// Exit codes of gerar and consultar-protocolo.
constexpr int kSaidaValidacoes = 3;
// Code 4 is shared: gerar uses it for no final result, lote for a batch without protocol or
// interrupted, and consultar-protocolo when any protocol still lacks a final result.
constexpr int kSaidaSemResultado = 4;
constexpr int kSaidaNaoEncontrado = 5;

// Waits between two queries scaled for tests and benchmarks (the window always waits the full time).
class TRelogioEscalado : public app::TRelogio {
public:
    TRelogioEscalado(app::TPortaUI& porta, int esperaConsultaMs) : porta_(porta), espera_(esperaConsultaMs) {}
    // A negative setting keeps the requested wait. Otherwise the wait is scaled against 2000. With
    // --espera-consulta 500, a 2000 ms wait becomes 500 and a 4000 ms wait becomes 1000. With 0,
    // no wait at all.
    void Espera(int ms) override { porta_.Dorme(espera_ < 0 ? ms : ms * espera_ / 2000); }

private:
    app::TPortaUI& porta_;
    int espera_;
};

// The base of every subcommand's options, registered by OpcoesSessao. esperaConsulta stays -1
// unless --espera-consulta is given.
struct TOpcoesSessao {
    std::string pasta;
    std::string usuario;
    int esperaConsulta = -1; // milliseconds between queries; -1 = as the window (2 s)
    // The shortcut and selection the payroll suite would start the program with (0 = none).
    int atalho = 0;
    std::string selecao;
};

// The company open for a run; progress and messages on standard output, in order.
class TSessaoCli {
public:
    // The parameters mimic the program's start arguments, so their positions matter. With atalho
    // 4, selecao 00012 and no user, the list is {pasta, "", "4", "00012"}: the empty user keeps
    // the shortcut in third place.
    explicit TSessaoCli(const TOpcoesSessao& o)
        : porta_(std::cin, std::cout, std::cout), sessao(porta_, app::CriaCofreSistema(), app::ConfigInicioDoProcesso(),
                                                         std::make_unique<TRelogioEscalado>(porta_, o.esperaConsulta)) {
        std::vector<std::string> parametros{o.pasta};
        if (!o.usuario.empty() || o.atalho != 0) parametros.push_back(o.usuario);
        if (o.atalho != 0) {
            parametros.push_back(std::to_string(o.atalho));
            parametros.push_back(o.selecao);
        }
        // Called with the company's data. An empty certificate directory means a token, so the
        // operator is asked for a PIN instead of a password.
        const bool aberta = sessao.Abre(parametros, [](app::TFormDadosEmpresa& d) {
            d.eCertificadoSenha =
                LeSenha(Trim(d.edtCertificadoDiretorio).empty() ? "PIN do token: " : "Senha do certificado: ");
        });
        // A company that does not open ends the command with exit code 1. Anything to say was
        // already shown through the port.
        if (!aberta) throw CLI::RuntimeError(1);
        // Set only after opening, so component messages during the runs reach the terminal through
        // the same port as the progress lines.
        sessao.componente.OnMensagem = [this](const std::string& m) { porta_.Informacao(m, ""); };
    }

    // Prints the four lists in a fixed order, skipping empty ones, then the current receipt if it
    // is not blank. It is called after every run, so later calls show the form's state as that run
    // left it.
    void MostraMemos() {
        const app::TControlesEventos& c = sessao.form;
        auto bloco = [](const char* titulo, const std::vector<std::string>& linhas) {
            if (linhas.empty()) return;
            std::cout << "\n== " << titulo << " ==\n";
            for (const auto& l : linhas)
                std::cout << app::TPortaUITerminal::ParaTerminal(l) << "\n";
        };
        bloco("Validações", c.validacoes.Linhas);
        bloco("Dados de Retorno Envio", c.retornoEnvio);
        bloco("Consulta Status", c.statusConsulta);
        bloco("Consulta Retorno", c.retornoEventos);
        if (!Trim(c.reciboAtual).empty()) std::cout << "\nRecibo: " << c.reciboAtual << "\n";
        std::cout.flush();
    }

private:
    // Declared before sessao, so it is constructed first. The constructor hands sessao and the
    // clock a reference to it.
    app::TPortaUITerminal porta_;

public:
    app::TSessao sessao;
};

// Holds every gerar option. Gerar decides from excluir, atalho and eventos which kind of run these
// describe.
struct TOpcoesGerar : TOpcoesSessao {
    std::vector<std::string> eventos;
    std::string operacao; // "" = inclusion, or what the Individual tab presets
    bool validarSemEnviar = false;
    std::string retificacao;
    bool excluirS1000 = false;
    std::string periodo;
    // The periodic tab: the closing indicators, the period without movement, the answers.
    std::vector<std::string> fechamento;
    std::string semMovimento;
    bool sim = false;
    // The exclusion tab.
    std::string excluir, recibo, cpf, nis;
};

// Empty pieces are kept: "a,,b" gives {"a","","b"}, "a," gives {"a",""}, and "" gives {""}.
// Callers trim and skip or reject empty pieces themselves.
std::vector<std::string> Separa(const std::string& texto, char sep) {
    std::vector<std::string> r;
    std::size_t p = 0;
    for (;;) {
        const auto f = texto.find(sep, p);
        r.push_back(texto.substr(p, f == std::string::npos ? std::string::npos : f - p));
        if (f == std::string::npos) return r;
        p = f + 1;
    }
}

// "S1030", "s-1030" -> "S-1030".
std::string CodigoEvento(const std::string& texto) {
    std::string codigo = Maiusculas(Trim(texto));
    // Only a five-character code gets a dash: "s1030" becomes "S1030" and then "S-1030". "S-1030"
    // stays as is. Other text passes through uppercased and is rejected later by the membership
    // checks.
    if (codigo.size() == 5 && codigo[0] == 'S' && codigo[1] != '-') codigo.insert(1, "-");
    return codigo;
}

// "AAAA-MM" with a month from 01 to 12, or "AAAA" (the annual period) when `anual`.
bool PeriodoValido(const std::string& p, bool anual = false) {
    // With anual, "2024" is accepted. "2024-05" still goes through the month check below.
    // "2024-13" and "2024-00" fail because the month must be 1 to 12.
    if (anual && p.size() == 4) return SoNumeros(p) == p;
    if (p.size() != 7 || p[4] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
        if (p[i] < '0' || p[i] > '9') return false;
    const int mes = (p[5] - '0') * 10 + (p[6] - '0');
    return mes >= 1 && mes <= 12;
}

std::string ListaEventosGerados() {
    std::string l;
    for (const auto& e : app::EventosGerados())
        l += (l.empty() ? "" : ", ") + e;
    return l;
}

int Operacao(const std::string& texto) {
    // Any text other than the two named operations, including "" and "inclusao", gives 0
    // (inclusion).
    return texto == "alteracao" ? 1 : (texto == "exclusao" ? 2 : 0);
}

// Ending states not listed here become exit code 1.
int Saida(app::TFimGeracao fim) {
    switch (fim) {
    case app::TFimGeracao::Concluido:
    case app::TFimGeracao::SomenteValidado:
    case app::TFimGeracao::SemEventos:
        return 0;
    case app::TFimGeracao::Validacoes:
        return kSaidaValidacoes;
    case app::TFimGeracao::SemResultado:
        return kSaidaSemResultado;
    default:
        return 1;
    }
}

// The common part of every run's request.
app::TPedidoGeracao Pedido(const TOpcoesGerar& o) {
    app::TPedidoGeracao p;
    p.operacao = Operacao(o.operacao);
    p.somenteValidar = o.validarSemEnviar;
    p.excluirS1000 = o.excluirS1000;
    p.periodo = o.periodo;
    // Without --fechamento, the request keeps TFechamento's own flags. With it, remun and pgtos
    // are first cleared and the other four are only switched on. Repeated options combine, so
    // "--fechamento avnp" gives remun false, pgtos false and contratAvNP true.
    if (!o.fechamento.empty()) {
        builders::TFechamento& f = p.fechamento;
        f.remun = f.pgtos = false;
        for (const auto& lista : o.fechamento)
            for (const auto& x : Separa(lista, ',')) {
                const std::string i = Trim(x);
                f.remun = f.remun || i == "remun";
                f.pgtos = f.pgtos || i == "pgtos";
                f.aqProd = f.aqProd || i == "aqprod";
                f.comProd = f.comProd || i == "comprod";
                f.contratAvNP = f.contratAvNP || i == "avnp";
                f.infoComplPer = f.infoComplPer || i == "complper";
            }
    }
    if (!o.semMovimento.empty()) {
        p.fechamento.semMovimento = true;
        p.fechamento.mesSemMovimento = o.semMovimento;
    }
    // The rectification value is the receipt of the event being rectified. Any non-empty value
    // turns rectification on.
    if (!o.retificacao.empty()) {
        p.retificacao = true;
        p.recibo = o.retificacao;
    }
    return p;
}

// One run; its exit code.
int Executa(TSessaoCli& s, const app::TPedidoGeracao& pedido) {
    app::TSessao& sessao = s.sessao;
    try {
        sessao.geracao.Gera(pedido);
    } catch (const std::exception& e) {
        sessao.Porta().MensagemErro(e);
    }
    s.MostraMemos();
    return Saida(sessao.geracao.fim);
}

// The one record of an Individual shortcut, as the window opened on it shows it and sends it.
void GerarIndividual(const TOpcoesGerar& o) {
    TSessaoCli s(o);
    app::TFormPrincipal& form = s.sessao.form;
    const app::TEstadoIndividual& ind = form.janela.individual;
    std::cout << ind.legenda << " " << ind.codigo << " " << app::TPortaUITerminal::ParaTerminal(ind.descricao) << "\n";
    // The header line is printed even for a record that is not found. The command then ends with
    // code 5 before any request is built.
    if (!ind.encontrado) {
        std::cerr << "Registro " << o.selecao << " do atalho " << o.atalho << ": Não Encontrado\n";
        throw CLI::RuntimeError(kSaidaNaoEncontrado);
    }
    app::TPedidoGeracao pedido = Pedido(o);
    pedido.individual = app::TRegistroIndividual{o.atalho, o.selecao};
    // Without --operacao the record goes as the tab presets it: an alteration (or rectification) of
    // its last receipt when it has one.
    if (o.operacao.empty()) pedido.operacao = ind.operacao;
    // The tab's preset rectification is used only when --retificacao is absent, and it takes the
    // form's current receipt.
    if (o.retificacao.empty() && ind.retificacao) {
        pedido.retificacao = true;
        pedido.recibo = form.reciboAtual;
    }
    if (ind.recebido) std::cout << "Último recibo: " << ind.edRetificador << "\n";
    const int saida = Executa(s, pedido);
    if (saida != 0) throw CLI::RuntimeError(saida);
}

// The exclusion tab's S-3000: the event type, the receipt it excludes, the worker.
void GerarExclusao(const TOpcoesGerar& o) {
    // Reached only after Gerar checked that --recibo is present and that --eventos and --atalho
    // are absent.
    TSessaoCli s(o);
    app::TPedidoGeracao pedido = Pedido(o);
    builders::TExclusao x;
    x.evento = o.excluir;
    x.recibo = o.recibo;
    x.cpf = o.cpf;
    x.nis = o.nis;
    pedido.exclusao = x;
    const int saida = Executa(s, pedido);
    if (saida != 0) throw CLI::RuntimeError(saida);
}

// Every usage check runs before a session is opened, so a bad command line never opens the
// company. The modes are tried in order: exclusion, then shortcut, then event list.
void Gerar(const CLI::App& comando, const TOpcoesGerar& o) {
    if (!o.periodo.empty() && !PeriodoValido(o.periodo, true))
        ErroUso(comando, "Período " + o.periodo + " inválido: use AAAA-MM (por exemplo 2024-05) ou AAAA (anual)");
    if (!o.semMovimento.empty() && !PeriodoValido(o.semMovimento))
        ErroUso(comando, "Competência sem movimento " + o.semMovimento + " inválida: use AAAA-MM");
    for (const auto& lista : o.fechamento)
        for (const auto& x : Separa(lista, ','))
            if (!std::set<std::string>{"remun", "pgtos", "aqprod", "comprod", "avnp", "complper"}.count(Trim(x)))
                ErroUso(comando, "Indicador de fechamento " + x +
                                     " inválido: use remun, pgtos, aqprod, comprod, avnp, complper");
    if (!o.excluir.empty()) {
        if (!o.eventos.empty() || o.atalho != 0) ErroUso(comando, "--excluir não acompanha --eventos nem --atalho");
        if (Trim(o.recibo).empty()) ErroUso(comando, "Informe em --recibo o recibo do evento a excluir");
        GerarExclusao(o);
        return;
    }
    if (o.atalho != 0) {
        if (!o.eventos.empty()) ErroUso(comando, "Informe --eventos ou --atalho, não os dois");
        bool gerado = false;
        // Only shortcuts that open a record this command generates are accepted. The error lists
        // them as "number code".
        for (const auto& a : app::AtalhosGerados())
            gerado = gerado || a.atalho == o.atalho;
        if (!gerado) {
            std::string lista;
            for (const auto& a : app::AtalhosGerados())
                lista += (lista.empty() ? "" : ", ") + std::to_string(a.atalho) + " " + a.codigo;
            ErroUso(comando, "O atalho " + std::to_string(o.atalho) + " não abre um registro que este comando gere " +
                                 "(atalhos: " + lista + ")");
        }
        if (Trim(o.selecao).empty()) ErroUso(comando, "Informe o código do registro em --selecao");
        GerarIndividual(o);
        return;
    }
    // --selecao only names a record of a shortcut, so on its own it is a usage error.
    if (!o.selecao.empty()) ErroUso(comando, "--selecao acompanha --atalho");
    std::vector<std::string> eventos;
    const auto gerados = app::EventosGerados();
    for (const auto& lista : o.eventos)
        for (const auto& e : Separa(lista, ',')) {
            const std::string codigo = CodigoEvento(e);
            // Empty pieces such as those in "S-1000,,S-1005" are skipped. Duplicates are kept, so
            // "S-1000,S-1000" runs twice.
            if (codigo.empty()) continue;
            if (std::find(gerados.begin(), gerados.end(), codigo) == gerados.end())
                ErroUso(comando,
                        "Evento " + codigo + " não é gerado por este comando (eventos: " + ListaEventosGerados() + ")");
            eventos.push_back(codigo);
        }
    if (eventos.empty())
        ErroUso(comando, "Informe os eventos em --eventos (por exemplo S-1000) ou --atalho e --selecao");

    TSessaoCli s(o);
    // The period boxes ask before they are ticked: --sim answers Yes; without it the question needs
    // a terminal.
    const std::string periodo = o.periodo.empty() ? s.sessao.DM().sPerApur : o.periodo;
    std::vector<std::string> confirmados;
    for (const auto& codigo : eventos) {
        const auto* r = builders::RegistroDoCodigo(codigo);
        if (r && r->confirmacao && !o.sim) {
            // Without --sim and without a terminal, the command stops with code 3 before any run.
            if (!isatty(STDIN_FILENO)) {
                std::cerr << codigo << " pede confirmação e não há terminal: confirme com --sim\n";
                throw CLI::RuntimeError(kSaidaValidacoes);
            }
            // A declined event is dropped without a message. If every event is declined, no run
            // happens and the exit code is 0.
            if (!app::ConfirmaMarcacao(s.sessao.Porta(), codigo, periodo)) continue;
        }
        confirmados.push_back(codigo);
    }
    eventos = confirmados;
    int pior = 0;
    // One run per event, in the order given: the window keeps one table family ticked at a time.
    // The period events go together in one periodic batch, as their boxes do.
    std::vector<std::vector<std::string>> execucoes;
    std::vector<std::string> doPeriodo;
    for (const auto& codigo : eventos) {
        const auto* r = builders::RegistroDoCodigo(codigo);
        // Events without a record are collected into one batch that runs after all the
        // single-event runs, wherever they appeared. If A and C are such events and B is not,
        // "A,B,C" runs B first, then A,C together.
        if (r && r->semRegistro)
            doPeriodo.push_back(codigo);
        else
            execucoes.push_back({codigo});
    }
    if (!doPeriodo.empty()) execucoes.push_back(doPeriodo);
    for (const auto& codigos : execucoes) {
        std::string titulo;
        for (const auto& c : codigos)
            titulo += (titulo.empty() ? "" : ",") + c;
        std::cout << "== " << titulo << " ==\n";
        app::TPedidoGeracao pedido = Pedido(o);
        pedido.eventos = codigos;
        const int saida = Executa(s, pedido);
        // The first nonzero code is kept unless a later one is 1. Codes 4 then 1 give 1. Codes 4
        // then 3 give 4, because 3 also stops the loop.
        if (saida != 0 && (pior == 0 || saida == 1)) pior = saida;
        // A failure or pending validations end the loop. A run without a final result (4) lets the
        // remaining runs go on.
        if (saida == 1 || saida == kSaidaValidacoes) break;
    }
    if (pior != 0) throw CLI::RuntimeError(pior);
}

struct TOpcoesConsultar : TOpcoesSessao {
    std::string protocolo;
    bool pendentes = false;
};

// Each protocol is queried even after an earlier one failed. The exit code is 4 if any of them
// ended without a final result. With --pendentes and nothing pending, the message is printed and
// the code is 0.
void ConsultarProtocolo(const TOpcoesConsultar& o) {
    TSessaoCli s(o);
    app::TSessao& sessao = s.sessao;
    std::vector<std::string> protocolos;
    if (o.pendentes) {
        // Every protocol of the history still without a result, once each, in history order.
        protocolos = app::ProtocolosPendentes(sessao.DM());
        if (protocolos.empty()) std::cout << "Nenhum protocolo pendente no histórico.\n";
    } else {
        protocolos.push_back(o.protocolo);
    }
    bool todos = true;
    for (const auto& p : protocolos) {
        std::cout << "== Protocolo " << p << " ==\n";
        try {
            sessao.consulta.Consulta(p);
        } catch (const std::exception& e) {
            sessao.Porta().MensagemErro(e);
        }
        s.MostraMemos();
        if (!sessao.consulta.bResultadoFinal) todos = false;
    }
    if (!todos) throw CLI::RuntimeError(kSaidaSemResultado);
}

struct TOpcoesLote : TOpcoesSessao {
    std::vector<std::string> familias;
    bool validarSemEnviar = false;
    std::string periodo;
};

// "Envia Lote" of the batch tab: the ticked families (every one by default), then a table of what
// each family sent.
void Lote(const CLI::App& comando, const TOpcoesLote& o) {
    // Unlike gerar, the batch accepts only AAAA-MM, not the annual AAAA form.
    if (!o.periodo.empty() && !PeriodoValido(o.periodo))
        ErroUso(comando, "Período " + o.periodo + " inválido: use AAAA-MM (por exemplo 2024-05)");
    const auto familias = app::FamiliasLote();
    std::string lista;
    for (const auto& f : familias)
        lista += (lista.empty() ? "" : ", ") + f.codigo;
    app::TPedidoLote pedido;
    pedido.somenteValidar = o.validarSemEnviar;
    pedido.periodo = o.periodo;
    for (const auto& item : o.familias)
        for (const auto& e : Separa(item, ',')) {
            const std::string codigo = CodigoEvento(e);
            if (codigo.empty()) continue;
            if (std::none_of(familias.begin(), familias.end(), [&](const auto& f) { return f.codigo == codigo; }))
                ErroUso(comando, "Evento " + codigo + " não é uma família do lote (famílias: " + lista + ")");
            pedido.familias.push_back(codigo);
        }
    // The default of every family applies only when --familias was not given. A value made only of
    // commas leaves the list empty.
    if (o.familias.empty())
        for (const auto& f : familias)
            pedido.familias.push_back(f.codigo);

    TSessaoCli s(o);
    app::TSessao& sessao = s.sessao;
    app::TResumoLote resumo;
    try {
        resumo = sessao.lote.Bnt_Lote_TabelasClick(pedido);
    } catch (const std::exception& e) {
        sessao.Porta().MensagemErro(e);
        // An exception is shown and recorded as a failure, so the table still prints and the exit
        // code is 1.
        resumo.fim = app::TFimLote::Falha;
    }
    s.MostraMemos();
    // The closing table: what each family sent and how many of its batches came back with a result.
    char linha[160];
    // "Família" is written apart: the widths count bytes, and "í" takes two.
    std::snprintf(linha, sizeof linha, "%6s %8s %8s\n", "Lotes", "Eventos", "Retornos");
    std::cout << "\nFamília  " << linha;
    for (const auto& f : resumo.familias) {
        // A family without a generator gets a note in place of its counts.
        if (f.semBuilder)
            std::snprintf(linha, sizeof linha, "%-7s  (ainda sem gerador: não enviado)\n", f.codigo.c_str());
        else
            std::snprintf(linha, sizeof linha, "%-7s  %6d %8d %8d\n", f.codigo.c_str(), f.lotes, f.eventos, f.recibos);
        std::cout << linha;
    }
    // The total line has no "Retornos" column, only batches and events.
    std::snprintf(linha, sizeof linha, "%-7s  %6d %8d\n", "Total", resumo.Lotes(), resumo.Eventos());
    std::cout << linha << std::flush;
    // Completed and validate-only runs return normally. Every other ending leaves through
    // RuntimeError with its code.
    switch (resumo.fim) {
    case app::TFimLote::Concluido:
    case app::TFimLote::SomenteValidado:
        return;
    case app::TFimLote::Validacoes:
        throw CLI::RuntimeError(kSaidaValidacoes);
    case app::TFimLote::SemProtocolo:
    case app::TFimLote::Interrompido:
        throw CLI::RuntimeError(kSaidaSemResultado);
    case app::TFimLote::Falha:
        throw CLI::RuntimeError(1);
    }
}

// Registers the company folder and the options shared by gerar, consultar-protocolo and lote.
// --espera-consulta accepts 0 to 60000.
void OpcoesSessao(CLI::App* sub, TOpcoesSessao& o) {
    sub->add_option("PASTA_EMPRESA", o.pasta, "Pasta da empresa (FIRMAnn)")->required()->check(NaoVazio());
    sub->add_option("--usuario", o.usuario, "Usuário mostrado na barra de status")->option_text("NOME");
    sub->add_option("--espera-consulta", o.esperaConsulta,
                    "Milissegundos entre duas consultas do protocolo (padrão: 2000, como a janela)")
        ->option_text("MS")
        ->check(Inteiro(0, 60000));
}

} // namespace

void RegistraComandosGerar(CLI::App& app) {
    // The option objects are static because the callbacks read them after this function returns.
    // That is why the lambdas capture only the subcommand pointer.
    static TOpcoesGerar g;
    auto* gerar = app.add_subcommand(
        "gerar", "Gera, assina, valida e envia os eventos marcados; consulta e grava o retorno (como a janela)");
    OpcoesSessao(gerar, g);
    // The help text is built once, at registration, from the list of generated events.
    gerar->add_option("--eventos", g.eventos, "Eventos a gerar, separados por vírgula: " + ListaEventosGerados());
    gerar->add_option("--atalho", g.atalho, "Atalho da aba Individual (um registro): 4 S-1030, 25 S-1000, ...")
        ->option_text("N")
        ->check(Inteiro(1, 99));
    gerar->add_option("--selecao", g.selecao, "Código do registro do atalho (por exemplo 00012)")
        ->option_text("CODIGO");
    gerar
        ->add_option("--operacao", g.operacao,
                     "inclusao, alteracao ou exclusao (com --atalho, o padrão segue o último recibo do registro)")
        ->check(CLI::IsMember({"inclusao", "alteracao", "exclusao"}));
    gerar->add_flag("--validar-sem-enviar", g.validarSemEnviar, "Gera e grava os XML, sem enviar");
    gerar->add_option("--retificacao", g.retificacao, "Retifica o evento deste recibo");
    gerar->add_flag("--excluir-s1000", g.excluirS1000, "Exclui as informações do empregador (S-1000)");
    gerar
        ->add_option("--periodo", g.periodo,
                     "Mês da folha desta execução (padrão: o da empresa); AAAA: o período anual (13º salário)")
        ->option_text("AAAA-MM");
    gerar->add_option("--fechamento", g.fechamento,
                      "S-1299: movimentos do período, separados por vírgula: remun, pgtos, aqprod, comprod, avnp, "
                      "complper (padrão: remun,pgtos)");
    gerar
        ->add_option("--sem-movimento", g.semMovimento,
                     "S-1299: competência sem movimento; informe a última com "
                     "movimento")
        ->option_text("AAAA-MM");
    gerar->add_flag("--sim", g.sim, "Responde Sim às confirmações (S-1298, S-1299)");
    gerar->add_option("--excluir", g.excluir, "S-3000: tipo do evento a excluir (por exemplo S-2200)")
        ->option_text("EVENTO");
    gerar->add_option("--recibo", g.recibo, "S-3000: recibo do evento a excluir")->option_text("NR");
    gerar->add_option("--cpf", g.cpf, "S-3000: CPF do trabalhador")->option_text("CPF");
    gerar->add_option("--nis", g.nis, "S-3000: NIS do trabalhador")->option_text("NIS");
    gerar->footer("Saída: 0 enviado e retorno gravado (ou só validado); 3 validações pendentes; 4 enviado sem "
                  "retorno final; 5 registro do atalho não encontrado; 1 outra falha.");
    gerar->callback([gerar] { Gerar(*gerar, g); });
    Exemplos(gerar,
             {"gerar /srv/folha/FIRMA01 --eventos S-1000", "gerar /srv/folha/FIRMA01 --eventos S-1005,S-1010,S-1070",
              "gerar /srv/folha/FIRMA01 --eventos S-1010 --validar-sem-enviar",
              "gerar /srv/folha/FIRMA01 --atalho 4 --selecao 00012",
              "gerar /srv/folha/FIRMA01 --eventos S-1299 --periodo 2024-05 --sem-movimento 2024-04 --sim",
              "gerar /srv/folha/FIRMA01 --excluir S-2200 --recibo 1.2.0000000000000000001 --cpf 52998224725"});

    static TOpcoesConsultar c;
    auto* consultar = app.add_subcommand(
        "consultar-protocolo", "Consulta o retorno de um protocolo (ou de todos os pendentes) e grava o resultado");
    OpcoesSessao(consultar, c);
    consultar->add_option("PROTOCOLO", c.protocolo, "Protocolo do lote")->check(NaoVazio());
    consultar->add_flag("--pendentes", c.pendentes, "Todos os protocolos do histórico ainda sem retorno");
    consultar->footer("Saída: 0 retorno final gravado; 4 sem retorno final; 1 outra falha.");
    consultar->callback([consultar] {
        // The two sides are equal when neither or both are given. Exactly one of PROTOCOLO or
        // --pendentes is required.
        if (c.protocolo.empty() == !c.pendentes)
            ErroUso(*consultar, "Informe um PROTOCOLO ou --pendentes (um dos dois)");
        ConsultarProtocolo(c);
    });
    static TOpcoesLote l;
    auto* lote = app.add_subcommand(
        "lote", "Envia a carga inicial família por família, em lotes, consultando cada protocolo (\"Envia Lote\")");
    OpcoesSessao(lote, l);
    lote->add_option("--familias", l.familias,
                     "Famílias a enviar, separadas por vírgula (padrão: todas, na ordem da aba)");
    lote->add_flag("--validar-sem-enviar", l.validarSemEnviar, "Gera e valida todas as famílias, sem enviar");
    lote->add_option("--periodo", l.periodo, "Mês da folha das remunerações (padrão: o da empresa)")
        ->option_text("AAAA-MM");
    lote->footer(
        "Saída: 0 enviado com retornos gravados (ou só validado); 3 validações pendentes; 4 lote sem "
        "protocolo ou interrompido; 1 outra falha. Os protocolos sem retorno: consultar-protocolo --pendentes.");
    lote->callback([lote] { Lote(*lote, l); });
    Exemplos(lote, {"lote /srv/folha/FIRMA01", "lote /srv/folha/FIRMA01 --familias S-1000,S-1005",
                    "lote /srv/folha/FIRMA01 --validar-sem-enviar"});

    Exemplos(consultar, {"consultar-protocolo /srv/folha/FIRMA01 1.2.202405.0000000000000000001",
                         "consultar-protocolo /srv/folha/FIRMA01 --pendentes"});
}

} // namespace tarvex::cli

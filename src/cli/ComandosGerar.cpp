// The operator's run without the window: gerar (tick event boxes and press "Gerar Arquivos e
// Enviar") and consultar-protocolo (query a batch result and record it). Both open the company as
// the window does, with the single-user hold, and print what the window would show: the wait-dialog
// lines as they come, then the validation list, the receipt and the query results.
#include "app/TCofreSenhas.h"
#include "app/TPortaUITerminal.h"
#include "app/TSessao.h"
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "common/eFuncoeseSocial.h"

#include <iostream>
#include <set>

namespace tarvex::cli {

namespace {

// Exit codes of gerar and consultar-protocolo.
constexpr int kSaidaValidacoes = 3;
constexpr int kSaidaSemResultado = 4;

// Waits between two queries scaled for tests and benchmarks (the window always waits the full time).
class TRelogioEscalado : public app::TRelogio {
public:
    TRelogioEscalado(app::TPortaUI& porta, int esperaConsultaMs) : porta_(porta), espera_(esperaConsultaMs) {}
    void Espera(int ms) override { porta_.Dorme(espera_ < 0 ? ms : ms * espera_ / 2000); }

private:
    app::TPortaUI& porta_;
    int espera_;
};

struct TOpcoesSessao {
    std::string pasta;
    std::string usuario;
    int esperaConsulta = -1; // milliseconds between queries; -1 = as the window (2 s)
};

// The company open for a run; progress and messages on standard output, in order.
class TSessaoCli {
public:
    explicit TSessaoCli(const TOpcoesSessao& o)
        : porta_(std::cin, std::cout, std::cout), sessao(porta_, app::CriaCofreSistema(), app::ConfigInicioDoProcesso(),
                                                         std::make_unique<TRelogioEscalado>(porta_, o.esperaConsulta)) {
        std::vector<std::string> parametros{o.pasta};
        if (!o.usuario.empty()) parametros.push_back(o.usuario);
        const bool aberta = sessao.Abre(parametros, [](app::TFormDadosEmpresa& d) {
            d.eCertificadoSenha =
                LeSenha(Trim(d.edtCertificadoDiretorio).empty() ? "PIN do token: " : "Senha do certificado: ");
        });
        if (!aberta) throw CLI::RuntimeError(1);
        sessao.componente.OnMensagem = [this](const std::string& m) { porta_.Informacao(m, ""); };
    }

    void MostraMemos() {
        const app::TControlesEventos& c = sessao.form;
        auto bloco = [](const char* titulo, const std::vector<std::string>& linhas) {
            if (linhas.empty()) return;
            std::cout << "\n== " << titulo << " ==\n";
            for (const auto& l : linhas)
                std::cout << app::TPortaUITerminal::ParaTerminal(l) << "\n";
        };
        bloco("Validações", c.memo_Validacoes.Linhas);
        bloco("Dados de Retorno Envio", c.mmoRet);
        bloco("Consulta Status", c.mmoStatus);
        bloco("Consulta Retorno", c.mConsultaRetorno);
        if (!Trim(c.edRecibo).empty()) std::cout << "\nRecibo: " << c.edRecibo << "\n";
        std::cout.flush();
    }

private:
    app::TPortaUITerminal porta_;

public:
    app::TSessao sessao;
};

struct TOpcoesGerar : TOpcoesSessao {
    std::vector<std::string> eventos;
    std::string operacao = "inclusao";
    bool validarSemEnviar = false;
    std::string retificacao;
    bool excluirS1000 = false;
};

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

// The table events whose builders exist; the others are refused before the company is opened.
const std::set<std::string>& EventosGerados() {
    static const std::set<std::string> e = {"S-1000", "S-1005", "S-1010", "S-1020", "S-1030", "S-1050", "S-1070"};
    return e;
}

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

void Gerar(const TOpcoesGerar& o) {
    std::vector<std::string> eventos;
    for (const auto& lista : o.eventos)
        for (const auto& e : Separa(lista, ',')) {
            std::string codigo = Maiusculas(Trim(e));
            if (codigo.size() == 5 && codigo[0] == 'S' && codigo[1] != '-') codigo.insert(1, "-");
            if (codigo.empty()) continue;
            if (!EventosGerados().count(codigo))
                Falha("Evento " + codigo +
                      " não é gerado por este comando (eventos: S-1000, S-1005, S-1010, "
                      "S-1020, S-1030, S-1050, S-1070)");
            eventos.push_back(codigo);
        }
    if (eventos.empty()) Falha("Informe os eventos em --eventos (por exemplo S-1000)");
    const int operacao = o.operacao == "alteracao" ? 1 : (o.operacao == "exclusao" ? 2 : 0);

    TSessaoCli s(o);
    app::TSessao& sessao = s.sessao;
    app::TFormPrincipal& form = sessao.form;
    int pior = 0;
    // One run per event, in the order given: the window keeps one table family ticked at a time.
    for (const auto& codigo : eventos) {
        std::cout << "== " << codigo << " ==\n";
        form.rdgOperacao = operacao;
        form.check_Somente_Validar = o.validarSemEnviar;
        form.chkS1000Excluir = o.excluirS1000;
        if (!o.retificacao.empty()) {
            form.edRecibo = o.retificacao;
            form.chb_Retificacao = true;
            sessao.geracao.chb_RetificacaoClick();
        }
        *app::CaixaEvento(form, codigo) = true;
        sessao.geracao.cbS1000Click();
        try {
            sessao.geracao.btnGerarClick();
        } catch (const std::exception& e) {
            sessao.Porta().MensagemErro(e);
        }
        *app::CaixaEvento(form, codigo) = false;
        s.MostraMemos();
        const int saida = Saida(sessao.geracao.fim);
        if (saida != 0 && (pior == 0 || saida == 1)) pior = saida;
        if (saida == 1 || saida == kSaidaValidacoes) break;
    }
    if (pior != 0) throw CLI::RuntimeError(pior);
}

struct TOpcoesConsultar : TOpcoesSessao {
    std::string protocolo;
    bool pendentes = false;
};

void ConsultarProtocolo(const TOpcoesConsultar& o) {
    if (o.protocolo.empty() == !o.pendentes) Falha("Informe um PROTOCOLO ou --pendentes (um dos dois)");
    TSessaoCli s(o);
    app::TSessao& sessao = s.sessao;
    std::vector<std::string> protocolos;
    if (o.pendentes) {
        // Every protocol of the history still without a result, once each, in history order.
        auto& hist = sessao.DM().adst_ES_HIST();
        std::set<std::string> vistos;
        for (hist.First(); !hist.Eof(); hist.Next()) {
            const std::string p = Trim(hist.Campo("PROTOCOLO").AsString());
            if (!p.empty() && TextoVazio(hist.Campo("COD_RET").AsString()) && vistos.insert(p).second)
                protocolos.push_back(p);
        }
        if (protocolos.empty()) std::cout << "Nenhum protocolo pendente no histórico.\n";
    } else {
        protocolos.push_back(o.protocolo);
    }
    bool todos = true;
    for (const auto& p : protocolos) {
        std::cout << "== Protocolo " << p << " ==\n";
        sessao.form.edProtocolo = p;
        try {
            sessao.consulta.BtnConsultaProtocoloClick();
        } catch (const std::exception& e) {
            sessao.Porta().MensagemErro(e);
        }
        s.MostraMemos();
        if (!sessao.consulta.bResultadoFinal) todos = false;
    }
    if (!todos) throw CLI::RuntimeError(kSaidaSemResultado);
}

void OpcoesSessao(CLI::App* sub, TOpcoesSessao& o) {
    sub->add_option("PASTA_EMPRESA", o.pasta, "Pasta da empresa (FIRMAnn)")->required();
    sub->add_option("--usuario", o.usuario, "Usuário mostrado na barra de status");
    sub->add_option("--espera-consulta", o.esperaConsulta,
                    "Milissegundos entre duas consultas do protocolo (padrão: 2000, como a janela)")
        ->check(CLI::Range(0, 60000));
}

} // namespace

void RegistraComandosGerar(CLI::App& app) {
    static TOpcoesGerar g;
    auto* gerar = app.add_subcommand(
        "gerar", "Gera, assina, valida e envia os eventos marcados; consulta e grava o retorno (como a janela)");
    OpcoesSessao(gerar, g);
    gerar->add_option("--eventos", g.eventos, "Eventos a gerar, separados por vírgula: S-1000,S-1005,...")->required();
    gerar->add_option("--operacao", g.operacao, "inclusao, alteracao ou exclusao")
        ->check(CLI::IsMember({"inclusao", "alteracao", "exclusao"}));
    gerar->add_flag("--validar-sem-enviar", g.validarSemEnviar, "Gera e grava os XML, sem enviar");
    gerar->add_option("--retificacao", g.retificacao, "Retifica o evento deste recibo");
    gerar->add_flag("--excluir-s1000", g.excluirS1000, "Exclui as informações do empregador (S-1000)");
    gerar->footer("Saída: 0 enviado e retorno gravado (ou só validado); 3 validações pendentes; 4 enviado sem "
                  "retorno final; 1 outra falha.");
    gerar->callback([] { Gerar(g); });

    static TOpcoesConsultar c;
    auto* consultar = app.add_subcommand(
        "consultar-protocolo", "Consulta o retorno de um protocolo (ou de todos os pendentes) e grava o resultado");
    OpcoesSessao(consultar, c);
    consultar->add_option("PROTOCOLO", c.protocolo, "Protocolo do lote");
    consultar->add_flag("--pendentes", c.pendentes, "Todos os protocolos do histórico ainda sem retorno");
    consultar->footer("Saída: 0 retorno final gravado; 4 sem retorno final; 1 outra falha.");
    consultar->callback([] { ConsultarProtocolo(c); });
}

} // namespace tarvex::cli

#pragma once
// The operator's run against esocial-sim, shared by the run's tests: a clock that counts its waits,
// one simulator process per test, and a fresh sample company whose settings point at it, opened in
// a session whose UI port records everything.
#include "app/TSessao.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteSim.h"
#include "support/AmbienteTeste.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tarvex::app::teste_execucao {

namespace fs = std::filesystem;
using teste::Certificado;

// Counts the waits; sleeps a moment for real so the simulator gets on with its batch.
class TRelogioTeste : public TRelogio {
public:
    explicit TRelogioTeste(std::vector<int>& esperas) : esperas_(esperas) {}
    void Espera(int ms) override {
        esperas_.push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

private:
    std::vector<int>& esperas_;
};

// The simulator shared by the tests of this program; `atraso` is its processing delay.
struct TSimulador {
    std::unique_ptr<teste::TProcessoSim> processo;
    std::string ini;
    explicit TSimulador(const std::string& nome, const std::string& atraso = "0") {
        const std::string pasta = teste::NovaPasta(nome);
        ini = pasta + "eSocialServicos.ini";
        processo = std::make_unique<teste::TProcessoSim>(
            pasta + "dados", std::vector<std::string>{"--atraso-processamento", atraso, "--gravar-servicos", ini});
    }
    void Falha(const std::string& nome, int n) const {
        const auto r =
            teste::Posta(processo->Url() + "/controle/falhas?nome=" + nome + "&n=" + std::to_string(n), "", "");
        ASSERT_EQ(r.status, 200) << r.corpo;
    }
};

// A fresh sample company whose settings point at the simulator, opened in a session.
class Execucao {
public:
    // `extras`: the parameters after the company folder and the operator (shortcut, selection).
    Execucao(const std::string& nome, const TSimulador& sim, const std::vector<std::string>& extras = {}) {
        sistema = fs::path(teste::NovaPasta(nome));
        exemplo::TOpcoesExemplo o;
        o.funcionarios = 3;
        o.raizCnpj = "11222333"; // the test employer certificate's CNPJ 11222333000181
        exemplo::CriaEmpresaExemplo(sistema, o);
        empresa = sistema / "FIRMA01";
        const fs::path programa = sistema / "programa";
        fs::create_directories(programa);
        fs::create_directory_symlink(teste::PastaEsquemas(), programa / "Schemas");
        fs::copy_file(sim.ini, sistema / "eSocialServicos.ini");

        TFormDadosEmpresa d;
        d.edtCertificadoDiretorio = Certificado("empresa.pfx");
        d.eCertificadoSenha.Define(teste::kSenhaPFX);
        d.edt_UF = "SP";
        d.edt_IDTRANSMISSOR = "11222333000181";
        d.cVersaoWebService = 1;
        d.edt_AC_SERVIDOR = Certificado("raiz.pem");
        auto cofre = CriaCofreAusente();
        const std::string pastaEmpresa = Maiusculas(empresa.string()); // as the form keys its settings
        d.GravaConfiguracoes((sistema / TFormDadosEmpresa::kArquivoIni).string(), pastaEmpresa, *cofre);

        sessao = std::make_unique<TSessao>(porta, CriaCofreAusente(), TConfigInicio{programa, sistema},
                                           std::make_unique<TRelogioTeste>(esperas));
        historicoInicial = Registros("ES_HIST.dbf").size();
        std::vector<std::string> parametros{empresa.string(), "TESTE"};
        parametros.insert(parametros.end(), extras.begin(), extras.end());
        abriu = sessao->Abre(parametros);
    }
    ~Execucao() { sessao.reset(); }

    TFormPrincipal& Form() { return sessao->form; }
    // One run of the request `pedido` for the events given.
    TFimGeracao Gera(std::vector<std::string> eventos) {
        TPedidoGeracao p = pedido;
        p.eventos = std::move(eventos);
        porta.linhasAguarde.clear();
        return sessao->geracao.Gera(p);
    }
    TFimGeracao Gera(const std::string& evento) { return Gera(std::vector<std::string>{evento}); }
    // The run of the Individual tab's record.
    TFimGeracao GeraIndividual() {
        TPedidoGeracao p = pedido;
        p.individual = TRegistroIndividual{Form().iAtalho, Form().mSelecao1};
        p.operacao = Form().janela.individual.operacao;
        porta.linhasAguarde.clear();
        return sessao->geracao.Gera(p);
    }
    // The history rows appended since the company was created (the sample company brings some).
    std::vector<std::map<std::string, std::string>> Novos() {
        auto h = Registros("ES_HIST.dbf");
        h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(std::min(historicoInicial, h.size())));
        return h;
    }
    // Every record of a table read with a fresh table (not the session's).
    std::vector<std::map<std::string, std::string>> Registros(const std::string& arquivo) {
        dbf::TTabela t;
        t.AbreArquivo(empresa / arquivo);
        std::vector<std::map<std::string, std::string>> r;
        for (t.First(); !t.Eof(); t.Next()) {
            std::map<std::string, std::string> linha;
            for (int i = 0; i < t.FieldCount(); ++i)
                linha[t.Campo(i).Nome()] = Trim(t.Campo(i).AsString());
            r.push_back(std::move(linha));
        }
        return r;
    }
    // The event identifiers of the last batch sent, as "XML de Envio" shows it.
    std::set<std::string> IdsEnviados() {
        std::set<std::string> ids;
        for (const auto& linha : Form().xmlEnviado)
            for (auto p = linha.find(" Id=\"ID"); p != std::string::npos; p = linha.find(" Id=\"ID", p + 1))
                ids.insert(linha.substr(p + 5, 36));
        return ids;
    }
    bool AguardeContem(const std::string& texto) const {
        for (const auto& l : porta.Textos("aguarde"))
            if (l.find(texto) != std::string::npos) return true;
        return false;
    }

    fs::path sistema, empresa;
    // What the operator chose besides the events.
    TPedidoGeracao pedido;
    TPortaUIGravador porta;
    std::vector<int> esperas;
    std::unique_ptr<TSessao> sessao;
    bool abriu = false;
    std::size_t historicoInicial = 0;
};

} // namespace tarvex::app::teste_execucao

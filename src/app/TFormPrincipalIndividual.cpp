// The Individual tab of the main form model: the one record a shortcut of the payroll suite opens,
// located through its event's registry line.
#include "app/TFormPrincipal.h"
#include "app/TPedidoGeracao.h"
#include "builders/RegistroBuilders.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/ChaveRegistro.h"

#include <algorithm>
#include <optional>

namespace tarvex::app {

namespace {

// The shortcuts whose receipt is rectified rather than altered (the worker and payroll events).
bool AtalhoRetifica(int atalho) {
    return atalho == 8 || (atalho >= 18 && atalho <= 24) || (atalho >= 26 && atalho <= 30) || atalho == 36;
}

} // namespace

void TFormPrincipal::eSocialEvento(const std::string& texto) {
    try {
        // 1
        janela.btnGerarHabilitado = false;
        TEstadoIndividual& ind = janela.individual;
        ind = TEstadoIndividual{};
        // 2
        const auto aba = static_cast<int>(TAbaEventos::Individual);
        janela.abaVisivel[aba] = true;
        janela.abaHabilitada[aba] = true;
        janela.abaAtiva = TAbaEventos::Individual;
        janela.eventoIndividual = texto;
        ind.legenda = texto + ":";
        ind.codigo = mSelecao1;
        // 3: the record, through its event's registry line. A selection that is not a code of the
        // record's kind finds nothing.
        const auto [r, atalho] = builders::RegistroDoAtalho(iAtalho);
        const auto chave = r ? payroll::ChaveRegistro(mSelecao1, r->largura) : std::nullopt;
        if (r && atalho->descricao && chave) {
            auto& ds = dm_.Conjunto(r->conjunto);
            if (!ds.Active()) ds.Open();
            std::optional<builders::TLinhaFonte> achada;
            {
                // ES_1000's first record is the single-user hold: let go while it moves.
                std::optional<payroll::TDMeSocial::TTravaLiberada> liberada;
                if (&ds == &dm_.adst_S1000()) liberada.emplace(dm_);
                dbf::TValor v;
                if (payroll::ValorDeChave(ds, r->chave, *chave, v) && ds.Locate(r->chave, {v}))
                    achada = builders::TLinhaFonte::Le(ds);
            }
            if (achada) LocalizouIndividual(*r, *atalho, *chave, *achada);
        }
        // 4
        MostraRecibo(ind.codReg);
        // 5
        janela.alteracaoExclusaoHabilitadas = ind.recebido;
        // 6
        janela.btnGerarHabilitado = ind.encontrado;
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
        bFechar = true;
    }
}

void TFormPrincipal::LocalizouIndividual(const builders::TRegistroBuilder& r, const builders::TAtalhoIndividual& atalho,
                                         const std::string& chave, const builders::TLinhaFonte& linha) {
    TEstadoIndividual& ind = janela.individual;
    ind.encontrado = true;
    const std::string descricao = atalho.descricao(linha);
    if (!descricao.empty()) ind.descricao = descricao;
    if (atalho.aoLocalizar) {
        builders::TCabecalhoEmpresa c;
        atalho.aoLocalizar(linha, c);
        if (!c.nrInscEmpregador.empty()) nrInscEmpregador = c.nrInscEmpregador;
        if (!c.nomeEmpresa.empty()) nomeEmpresa = c.nomeEmpresa;
        if (!c.classTrib.empty()) classTribEmpresa = c.classTrib;
        if (!c.natJurid.empty()) natJuridEmpresa = c.natJurid;
    }
    auto& historico = dm_.historico;
    std::optional<payroll::TLinhaHistorico> ultimo;
    if (atalho.reciboPorCdesReg) {
        // The record points at the history row of its receipt.
        const long long codReg = linha.Tem("CDES_REG") ? linha.Valor("CDES_REG").AsInteger() : 0;
        if (codReg != 0) ultimo = historico.Linha(codReg);
    } else if (r.porPeriodo) {
        ultimo = historico.BuscaUltimoCD_Es_Hist_Mes(r.tipoReg, chave, dm_.sPerApur);
    } else {
        ultimo = historico.BuscaUltimoCD_Es_Hist(r.tipoReg, chave);
    }
    // A record whose last receipted event was an exclusion is as one without receipt.
    if (ultimo && ultimo->opcao != 3) {
        ind.operacao = 1;
        ind.recebido = true;
        ind.codReg = ultimo->codReg;
        if (atalho.exclusao) PreparaExclusao(atalho.exclusao, ultimo->nrRecibo, r.tipoReg, chave, &linha);
    }
}

void TFormPrincipal::MostraRecibo(long long codReg) {
    if (codReg == 0) return;
    const auto linha = dm_.historico.Linha(codReg);
    if (!linha) return;
    TEstadoIndividual& ind = janela.individual;
    ind.edRetificador = linha->nrRecibo;
    reciboAtual = linha->nrRecibo;
    if (AtalhoRetifica(iAtalho) || janela.rdgGrupo == 1 || janela.rdgGrupo == 2) ind.retificacao = true;
    protocoloAtual = linha->protocolo;
    codRegHistorico = linha->codReg;
}

void TFormPrincipal::PreparaExclusao(const std::string& codigo, const std::string& recibo, int tipoReg,
                                     const std::string& chave, const builders::TLinhaFonte* linha) {
    const auto& eventos = EventosExclusao();
    const auto i = std::find(eventos.begin(), eventos.end(), codigo);
    if (i == eventos.end())
        porta_.Mensagem("Não foi configurado o Evento 3000 com o Tipo de Evento");
    else
        janela.cbEventoIndice = static_cast<int>(i - eventos.begin());
    janela.individual.edRetificador = recibo;
    janela.individual.tipoRegExclusao = tipoReg;
    janela.individual.chaveExclusao = chave;
    reciboAtual = recibo;
    // The worker of an employee's or a worker without contract's own record.
    if (linha && linha->Tem("CPF_FUN")) {
        cpfExclusao = Trim(linha->Texto("CPF_FUN"));
        nisExclusao = Trim(linha->Texto("NO_PIS_FUN"));
    } else if (linha && linha->Tem("CPF_AUT")) {
        cpfExclusao = Trim(linha->Texto("CPF_AUT"));
        nisExclusao = Trim(linha->Texto("INSC_AUT"));
    }
}

} // namespace tarvex::app

/*
 * Wires one company session. The constructor builds the form, the component and the query,
 * generation and batch runs over the same port, data module and clock. Abre starts the form and
 * configures the component, Ativa runs the first activation, and Fecha closes the form once.
 */
#include "app/TSessao.h"

#include "app/ConfiguraComponente.h"
#include "common/TDateTime.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::app {

// The initialisers follow the declaration order in TSessao.h: cofre_ and relogio_ are set before
// form and the runs dereference them, so cofre must not be null, and consulta exists before
// geracao and lote take it.
TSessao::TSessao(TPortaUI& porta, std::unique_ptr<TCofreSenhas> cofre, TConfigInicio config,
                 std::unique_ptr<TRelogio> relogio)
    : porta_(porta), cofre_(std::move(cofre)),
      relogio_(relogio ? std::move(relogio) : std::make_unique<TRelogioPorta>(porta)),
      form(porta_, dm_, *cofre_, config), componente(form.ConfigInicio().pastaPrograma.string()),
      consulta(form, form, TServicosExecucao{porta_, dm_, componente, *relogio_}),
      geracao(form, form, TServicosExecucao{porta_, dm_, componente, *relogio_}, consulta),
      lote(form, form, TServicosExecucao{porta_, dm_, componente, *relogio_}, geracao, consulta) {}

TSessao::~TSessao() {
    try {
        Fecha();
    } catch (...) {
    }
}

bool TSessao::Abre(const std::vector<std::string>& parametros,
                   const std::function<void(TFormDadosEmpresa&)>& pedeSenha) {
    // FormCreate failing or setting bFechar ends start-up; only a failed FormShow needs FormClose,
    // and aberta_ stays false either way, so Fecha then does nothing.
    if (!form.FormCreate(parametros) || form.bFechar) return false;
    if (!form.FormShow()) {
        form.FormClose();
        return false;
    }
    aberta_ = true;
    TFormDadosEmpresa& d = form.dadosEmpresa;
    // Asked only with a callback, no stored password and a certificate folder or serial filled in;
    // it comes before the component is configured below.
    if (pedeSenha && d.eCertificadoSenha.Vazia() &&
        (!Trim(d.edtCertificadoDiretorio).empty() || !Trim(d.eCertificadoNoSerie).empty()))
        pedeSenha(d);
    ConfiguraComponenteeSocial(form, componente, form);
    // Why a send failed (TLS, a refused certificate, a name that does not resolve): into the
    // status memo and a message, so the operator sees more than "Sem retorno de Protocolo". A
    // front end may put its own in its place.
    componente.OnMensagem = [this](const std::string& m) {
        for (const auto& linha : LinhasDe(m)) {
            form.statusConsulta.push_back(linha);
            porta_.AguardeAdiciona(linha);
        }
        porta_.Mensagem(m);
    };
    return true;
}

void TSessao::Ativa() {
    form.FormActivate();
    // Cleared before the query, so a later activation does not run it again.
    if (form.bConsultaAutomatica) {
        form.bConsultaAutomatica = false;
        consulta.ConsultaLinhaHistorico();
    }
}

TGrade TSessao::GradeHistorico() {
    payroll::TVisaoHistorico v = dm_.historico.Visao();
    return {std::move(v.colunas), std::move(v.linhas), std::move(v.codigos)};
}

TGrade TSessao::GradeExecucao() {
    TGrade g;
    g.colunas = {"CODIGO",          "EVENTO",    "TIPO",  "TIPO_REG",    "REGISTRO",
                 "OPCAO",           "DATA",      "HORA",  "COD_RETORNO", "PROTOCOLO",
                 "VERSAO_RET_LOTE", "DESCRICAO", "NR_ID", "MES_REF",     "PERAPUR"};
    // Keys are 1-based positions in the run table, not CODIGO.
    long long i = 0;
    for (const auto& r : dm_.historico.vt_esENVIO.Linhas()) {
        g.linhas.push_back({std::to_string(r.CODIGO), r.EVENTO, r.TIPO, std::to_string(r.TIPO_REG), r.REGISTRO,
                            std::to_string(r.OPCAO), r.DATA.Vazia() ? "" : FormatDateTime("dd/mm/yyyy", r.DATA), r.HORA,
                            r.COD_RETORNO, r.PROTOCOLO, r.VERSAO_RET_LOTE, r.DESCRICAO, r.NR_ID, r.MES_REF, r.PERAPUR});
        g.chaves.push_back(++i);
    }
    return g;
}

void TSessao::Fecha() {
    // A second Fecha, or one after a failed Abre, does nothing.
    if (!aberta_) return;
    aberta_ = false;
    form.FormClose();
}

} // namespace tarvex::app

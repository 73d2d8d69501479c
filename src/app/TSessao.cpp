#include "app/TSessao.h"

#include "app/ConfiguraComponente.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::app {

TSessao::TSessao(TPortaUI& porta, std::unique_ptr<TCofreSenhas> cofre, TConfigInicio config,
                 std::unique_ptr<TRelogio> relogio)
    : porta_(porta), cofre_(std::move(cofre)),
      relogio_(relogio ? std::move(relogio) : std::make_unique<TRelogioPorta>(porta)),
      form(porta_, dm_, *cofre_, config), componente(form.ConfigInicio().pastaPrograma.string()),
      consulta(form, form, TServicosExecucao{porta_, dm_, componente, *relogio_}),
      geracao(form, form, TServicosExecucao{porta_, dm_, componente, *relogio_}, consulta) {}

TSessao::~TSessao() {
    try {
        Fecha();
    } catch (...) {
    }
}

bool TSessao::Abre(const std::vector<std::string>& parametros,
                   const std::function<void(TFormDadosEmpresa&)>& pedeSenha) {
    if (!form.FormCreate(parametros) || form.bFechar) return false;
    if (!form.FormShow()) {
        form.FormClose();
        return false;
    }
    aberta_ = true;
    TFormDadosEmpresa& d = form.dadosEmpresa;
    if (pedeSenha && d.eCertificadoSenha.Vazia() &&
        (!Trim(d.edtCertificadoDiretorio).empty() || !Trim(d.eCertificadoNoSerie).empty()))
        pedeSenha(d);
    ConfiguraComponenteeSocial(form, componente, form);
    return true;
}

void TSessao::Ativa() {
    form.FormActivate();
    if (form.bConsultaAutomatica) {
        form.bConsultaAutomatica = false;
        consulta.Btn2_ConsultaprotocoloClick();
    }
}

void TSessao::Fecha() {
    if (!aberta_) return;
    aberta_ = false;
    form.FormClose();
}

} // namespace tarvex::app

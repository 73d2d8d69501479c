#include "app/TGeracaoEnvio.h"

namespace tarvex::app {

TGeracaoEnvio::TGeracaoEnvio(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s,
                             TConsultaProtocolo& consulta)
    : ctx_(ctx), c_(c), s_(s), consulta_(consulta) {}

void TGeracaoEnvio::btnGerarClick() {}
void TGeracaoEnvio::Valida_Campos_Iniciais() {}
void TGeracaoEnvio::ChecaSelecionados() {}
void TGeracaoEnvio::chb_RetificacaoClick() {}
void TGeracaoEnvio::EnviaEventos() {}
void TGeracaoEnvio::GeraEventosSelecionados() {}
void TGeracaoEnvio::AdicionaValidacao(const std::string&, const std::string&, const std::string&) {}
bool TGeracaoEnvio::ExisteValidacao(const std::string&) const {
    return false;
}
void TGeracaoEnvio::MostraAndamento(const std::string&) {}
void TGeracaoEnvio::MostraValidacoes() {}
void TGeracaoEnvio::Limpamemos() {}

} // namespace tarvex::app

#include "app/TConsultaProtocolo.h"

namespace tarvex::app {

TConsultaProtocolo::TConsultaProtocolo(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s)
    : ctx_(ctx), c_(c), s_(s) {}

void TConsultaProtocolo::ConsultaProtocolo() {}
void TConsultaProtocolo::Consulta_Protocolo_Lote() {}
void TConsultaProtocolo::MostraRetorno() {}
void TConsultaProtocolo::MostraS5001(const TEvtBasesTrab&) {}
void TConsultaProtocolo::GravaBaseS5001(const std::string&, const std::string&, Currency, const std::string&,
                                        const std::string&) {}
void TConsultaProtocolo::GravaContribS5001(const std::string&, Currency, Currency) {}
void TConsultaProtocolo::ArquivaLogsXml(const std::string&) {}
void TConsultaProtocolo::BtnConsultaProtocoloClick() {}
void TConsultaProtocolo::Btn2_ConsultaprotocoloClick() {}
std::string TConsultaProtocolo::FormataNumero(int, Currency) {
    return {};
}
bool TConsultaProtocolo::Tentativas(int, bool) {
    return false;
}
bool CodigoFinal(int codigo) {
    return codigo != 0 && codigo != 101;
}
void LimpaXmlsDocs(const TContextoEmpresa&) {}

} // namespace tarvex::app

// The web export of the main form: at the first activation and at close, the receipted history
// rows not yet exported go to the installation's web database.
#include "app/TConfiguracaoWeb.h"
#include "app/TFormPrincipal.h"
#include "payroll/sql/Consulta.h"

namespace tarvex::app {

namespace {

// Closes the export query however the export leaves.
class FechaConsulta {
public:
    explicit FechaConsulta(sql::TConsulta& q) : q_(q) {}
    ~FechaConsulta() {
        try {
            q_.Close();
        } catch (...) {
        }
    }
    FechaConsulta(const FechaConsulta&) = delete;
    FechaConsulta& operator=(const FechaConsulta&) = delete;

private:
    sql::TConsulta& q_;
};

} // namespace

bool TFormPrincipal::ExportaBDMysql() {
    ultimaExportacaoWeb = {};
    try {
        if (dm_.adst_DADOS().State() == dbf::TEstado::dsInactive) return false;
        if (AmbienteHomologacao()) return false;
        TConfiguracaoWeb config;
        config.Le(ArquivoIni().string(), cofre_);
        // No web database configured for this installation: the rows wait, unmarked.
        if (!config.Configurada()) return false;
        if (dm_.sNomeTabelaDocumento.empty()) dm_.sNomeTabelaDocumento = "ES_HIST_" + dm_.sNomeCopia;

        payroll::TExportaWeb exporta(dm_, config.Parametros());
        exporta.OnErro = [this](const std::string& m) { porta_.MensagemErro(m); };
        exporta.OnMensagem = [this](const std::string& m) { porta_.Mensagem(m); };
        auto& q = exporta.AbreConsultaExporta(dm_.sNomeCopia, nrInscEmpregador, nomeEmpresa);
        FechaConsulta fecha(q);
        if (q.RecordCount() > 0) {
            porta_.AguardeMostra();
            porta_.AguardeAdiciona("Aguarde Exportando Protocolos/Recibos Web");
            porta_.ProcessaMensagens();
            try {
                exporta.Exporta_Es_Hist_Web();
            } catch (...) {
                ultimaExportacaoWeb = exporta.resumo;
                porta_.AguardeEsconde();
                throw;
            }
            porta_.ProcessaMensagens();
            porta_.Dorme(200);
            porta_.AguardeEsconde();
        }
        ultimaExportacaoWeb = exporta.resumo;
        return true;
    } catch (const std::exception& e) {
        porta_.MensagemErro(std::string(" =>>ExportaBDMysql \r") + e.what());
        return false;
    }
}

} // namespace tarvex::app

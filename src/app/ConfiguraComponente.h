#pragma once
// Pushing the program's settings into the eSocial component: the settings of "Dados da Empresa"
// (certificate, state, transmitter, layout version, TLS type, trusted authorities of the server),
// the company's environment and the program's fixed settings. The window calls it when the company
// is opened and after "Salvar"; the command line before sending or querying. UI-free: messages go
// through the UI port.
#include "app/TControlesEventos.h"
#include "app/TFormDadosEmpresa.h"
#include "app/TPortaUI.h"
#include "transmission/TeSocialComponente.h"

#include <string>
#include <vector>

namespace tarvex::app {

class TFormPrincipal;

// What the company adds to the settings page.
struct TContextoComponente {
    std::string pastaPrograma; // its "Schemas" folder, unless pastaEsquemas names one
    std::string pastaEsquemas; // the schema folder (TConfigInicio::pastaEsquemas); empty = the program's
    std::string pastaIni;      // folder of "Tarvex.ini"; the service-address file is looked up there
    std::string esocialDADOS;  // DADOS.ESOCIAL ("P" = production)
    int iAtalho = 0;           // shortcut 81 forces production
    std::string idEmpregador;  // nrInscEmpregador
    std::string cnpjEmpresa;   // DADOS.CGC: the transmitter when IDTRANSMISSOR is empty
    std::string pathSalvar;    // company folder + "DocseSocial" (empty: left as it is)
};

// "Validade do Certificado Vencida em:" CR + the date as DD/MM/YYYY.
std::string TextoValidadeVencida(TDateTime vencimento);

// Warns through the port (when given) that the certificate has expired; always true. A certificate
// that cannot be read is left for the operations to report.
bool ChecaValidadeCertificado(TeSocialComponente& componente, TPortaUI* porta);

// Every setting, in the order of the settings page; the warning of an expired certificate when a
// certificate is set.
void ConfiguraComponente(TeSocialComponente& componente, const TFormDadosEmpresa& dados,
                         const TContextoComponente& contexto, TPortaUI* porta);

// The component's transmission callback: requests to xmlEnviado, answers to xmlRecebido.
void eSocialComponente1TransmissaoEventos(TMemosTransmissao& memos, const std::string& AXML, TeSocialEventos ATipo);

// The context of the company open in the form.
TContextoComponente ContextoDoForm(TFormPrincipal& form);

// What FormShow does: mPathSalvarArquivos, the transmission callback, ConfiguraComponente and
// PathSalvar. `memos` must outlive the component's use of the callback.
void ConfiguraComponenteeSocial(TFormPrincipal& form, TeSocialComponente& componente, TMemosTransmissao& memos);

// The lines of "Dados de Retorno Envio" for a receipt.
std::vector<std::string> LinhasRetornoEnvio(const TRetEnvioLote& r);

} // namespace tarvex::app

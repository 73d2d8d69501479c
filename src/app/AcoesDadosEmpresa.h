#pragma once
// The buttons of the "Dados da Empresa" page without widgets: "Salvar", the two "Dados Certif."
// buttons, the certificate list of the selection dialog (token certificates that carry a CNPJ) and
// the choice of a listed certificate. The window and the command line call these; messages go
// through the UI port. Not thread-safe.
#include "app/TFormPrincipal.h"
#include "transmission/TeSocialComponente.h"

#include <string>
#include <vector>

namespace tarvex::app {

// "Salvar": writes and re-reads the settings file and configures the component again; then
// " Dados gravados com sucesso! ", or on any failure " Falha ao gravar os dados do certificado.
// Contate um suporte! " (information boxes). True when saved.
bool SalvarDadosEmpresa(TFormPrincipal& form, TeSocialComponente& componente, TCofreSenhas& cofre);

// The certificate data message of the "Dados Certif." buttons.
std::string TextoDadosCertificado(const TDadosCertificado& d);

// "Dados Certif." of the PFX file (BitBtn2) and of the token serial (BitBtn3): the certificate's
// CNPJ into edt_IDTRANSMISSOR and its data in a message. A certificate that cannot be read shows
// the standard failure message; false then.
bool DadosCertificadoArquivo(TFormPrincipal& form, TeSocialComponente& componente);
bool DadosCertificadoToken(TFormPrincipal& form, TeSocialComponente& componente);

// The rows of the selection dialog: the store's certificates (read again on every call, so a token
// plugged in later is found) that carry a CNPJ. A store that cannot be read shows the standard
// failure message and gives no rows.
TListaCertificados CertificadosDaStore(TFormPrincipal& form, TeSocialComponente& componente);
// The columns of the selection dialog: titles, widths and the texts of one row.
struct TColunaCertificado {
    const char* titulo;
    int largura;
};
const std::vector<TColunaCertificado>& ColunasCertificado();
std::vector<std::string> LinhaCertificado(const TDadosCertificado& d);
// OK of the selection dialog: the serial into eCertificadoNoSerie, the PFX path cleared, the
// component's serial set, edt_IDTRANSMISSOR := the certificate's CNPJ. Nothing is saved.
void EscolheCertificado(TFormPrincipal& form, TeSocialComponente& componente, const TDadosCertificado& d);
// A PFX file chosen in the file dialog: the serial cleared, the path set.
void EscolhePFX(TFormPrincipal& form, const std::string& arquivo);

} // namespace tarvex::app

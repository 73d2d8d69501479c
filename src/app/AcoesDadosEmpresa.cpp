/*
 * Carries out the actions of the company settings page on the form's settings and the eSocial
 * component, reporting every outcome through the form's UI port. Saving writes the settings file,
 * reads it back and reconfigures the component. The two certificate-data actions prepare the
 * component's SSL object from the PFX path or from the token serial, then share MostraDados, which
 * fills the transmitter field. The store listing, columns and row texts feed the selection dialog;
 * EscolheCertificado and EscolhePFX apply a choice to the settings.
 */
#include "app/AcoesDadosEmpresa.h"

#include "app/ConfiguraComponente.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::app {

bool SalvarDadosEmpresa(TFormPrincipal& form, TeSocialComponente& componente, TCofreSenhas& cofre) {
    try {
        const std::string ini = form.ArquivoIni().string();
        // The settings are read back straight after writing, so the component below is configured
        // from the values as loaded from the file.
        form.dadosEmpresa.GravaConfiguracoes(ini, form.mDiretorio_Empresa, cofre);
        form.dadosEmpresa.LeConfiguracoes(ini, form.mDiretorio_Empresa, cofre);
        ConfiguraComponente(componente, form.dadosEmpresa, ContextoDoForm(form), &form.Porta());
    } catch (const std::exception&) {
        form.Porta().Informacao(" Falha ao gravar os dados do certificado. Contate um suporte! ");
        return false;
    }
    form.Porta().Informacao(" Dados gravados com sucesso! ");
    return true;
}

std::string TextoDadosCertificado(const TDadosCertificado& d) {
    return "Validade:" + FormatDateTime("dd/mm/yyyy", d.DataVenc) + "\r\r" + "CNPJ:" + d.CNPJ + "\r\r\n" +
           "Razão Social: " + d.RazaoSocial + "\r\r\n" + "CertSubjectName:" + d.SubjectName + "\r\n\r\n" +
           "CertIssuerName:" + d.IssuerName + "\r\n\r\n" + "Certificadora: " + d.Certificadora;
}

namespace {

bool MostraDados(TFormPrincipal& form, TeSocialComponente& componente) {
    try {
        const TDadosCertificado d = componente.SSL.DadosCertificado();
        // The CNPJ is copied only after the certificate data was read; a read failure leaves
        // edt_IDTRANSMISSOR untouched and shows the error instead.
        form.dadosEmpresa.edt_IDTRANSMISSOR = d.CNPJ;
        form.Porta().Mensagem(TextoDadosCertificado(d));
        return true;
    } catch (const std::exception& e) {
        form.Porta().MensagemErro(e);
        return false;
    }
}

} // namespace

bool DadosCertificadoArquivo(TFormPrincipal& form, TeSocialComponente& componente) {
    try {
        // Unlike the token action, the whole component is first configured from the page, then its
        // current certificate is unloaded before MostraDados reads one.
        ConfiguraComponente(componente, form.dadosEmpresa, ContextoDoForm(form), &form.Porta());
        componente.SSL.DescarregarCertificado();
    } catch (const std::exception& e) {
        form.Porta().MensagemErro(e);
        return false;
    }
    return MostraDados(form, componente);
}

bool DadosCertificadoToken(TFormPrincipal& form, TeSocialComponente& componente) {
    try {
        TDFeSSL& ssl = componente.SSL;
        // No ConfiguraComponente here: only the certificate fields change, with PFX path and
        // password emptied and the serial taken from eCertificadoNoSerie; other SSL settings stay
        // as last configured.
        ssl.DescarregarCertificado();
        ssl.SetArquivoPFX("");
        ssl.SetNumeroSerie(form.dadosEmpresa.eCertificadoNoSerie);
        ssl.SetSenha("");
    } catch (const std::exception& e) {
        form.Porta().MensagemErro(e);
        return false;
    }
    return MostraDados(form, componente);
}

TListaCertificados CertificadosDaStore(TFormPrincipal& form, TeSocialComponente& componente) {
    TListaCertificados r;
    try {
        // No port is passed, so configuring for the listing shows no expired-certificate warning.
        ConfiguraComponente(componente, form.dadosEmpresa, ContextoDoForm(form), nullptr);
        TDFeSSL& ssl = componente.SSL;
        // These stay empty after the call; EscolheCertificado sets the serial again once a row is
        // chosen.
        ssl.SetArquivoPFX("");
        ssl.SetSenha("");
        ssl.SetNumeroSerie("");
        ssl.LerCertificadosStore();
        for (const auto& d : ssl.ListaCertificados)
            if (!d.CNPJ.empty()) r.push_back(d);
    } catch (const std::exception& e) {
        form.Porta().MensagemErro(e);
    }
    return r;
}

const std::vector<TColunaCertificado>& ColunasCertificado() {
    // Titles follow the field order of LinhaCertificado; reordering one without the other puts
    // texts under the wrong titles.
    static const std::vector<TColunaCertificado> c = {
        {"Num.Série", 220}, {"Razão Social", 250}, {"CNPJ", 120}, {"Validade", 80}, {"Certificadora", 150}};
    return c;
}

std::vector<std::string> LinhaCertificado(const TDadosCertificado& d) {
    return {d.NumeroSerie, d.RazaoSocial, d.CNPJ, FormatDateTime("dd/mm/yyyy", d.DataVenc), d.Certificadora};
}

void EscolheCertificado(TFormPrincipal& form, TeSocialComponente& componente, const TDadosCertificado& d) {
    form.dadosEmpresa.eCertificadoNoSerie = d.NumeroSerie;
    // The PFX path is cleared because ConfiguraComponente prefers a non-empty path to the serial;
    // setting the component's serial now makes the choice apply before the next configure.
    form.dadosEmpresa.edtCertificadoDiretorio.clear();
    componente.SSL.SetNumeroSerie(d.NumeroSerie);
    form.dadosEmpresa.edt_IDTRANSMISSOR = d.CNPJ;
}

void EscolhePFX(TFormPrincipal& form, const std::string& arquivo) {
    // Only the settings change; the component takes the file at the next ConfiguraComponente,
    // where the non-empty path wins.
    form.dadosEmpresa.eCertificadoNoSerie.clear();
    form.dadosEmpresa.edtCertificadoDiretorio = arquivo;
}

} // namespace tarvex::app

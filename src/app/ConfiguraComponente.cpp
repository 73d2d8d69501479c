/*
 * Copies the company page's fields and the company context into the eSocial component's settings
 * and SSL object, ending with an expiry warning when a certificate is set. ContextoDoForm gathers
 * that context from the open form and its DADOS record. ConfiguraComponenteeSocial sets the save
 * folder, hooks the transmission callback that fills the request and answer memos, then
 * configures. The other helpers format the expiry text and the receipt lines of a sent batch.
 */
#include "app/ConfiguraComponente.h"

#include "app/TFormPrincipal.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"

#include <filesystem>

namespace tarvex::app {

namespace fs = std::filesystem;

std::string TextoValidadeVencida(TDateTime vencimento) {
    return "Validade do Certificado Vencida em:\r" + FormatDateTime("dd/mm/yyyy", vencimento);
}

bool ChecaValidadeCertificado(TeSocialComponente& componente, TPortaUI* porta) {
    try {
        const TDateTime venc = componente.SSL.CertDataVenc();
        // Warns only when now is past the expiry date and a port was given; true is returned on
        // every path, a read failure included, so the result cannot signal expiry.
        if (TDateTime::Agora() > venc && porta) porta->Mensagem(TextoValidadeVencida(venc));
    } catch (const std::exception&) {
        // Wrong password, missing file, token absent: the operation that needs it reports it.
    }
    return true;
}

// A cbSSLType outside the list, such as -1, leaves SSLType as it was; the schema folder is
// pastaEsquemas, or pastaPrograma/Schemas when that is empty.
void ConfiguraComponente(TeSocialComponente& componente, const TFormDadosEmpresa& dados,
                         const TContextoComponente& contexto, TPortaUI* porta) {
    TConfiguracoeseSocial& cfg = componente.Configuracoes;
    TDFeSSL& ssl = componente.SSL;
    // 1
    if (dados.cbSSLType >= 0 && dados.cbSSLType < static_cast<int>(TFormDadosEmpresa::kItensSSLType.size()))
        ssl.SSLType = static_cast<TSSLType>(dados.cbSSLType);
    // 2
    cfg.Geral.VersaoDF = dados.Versao020402() ? TVersaoeSocial::ve02_04_02 : TVersaoeSocial::ve02_04_01;
    // 3
    cfg.Arquivos.SetPathSchemas(contexto.pastaEsquemas.empty() ? (fs::path(contexto.pastaPrograma) / "Schemas").string()
                                                               : contexto.pastaEsquemas);
    // 4
    cfg.Arquivos.Salvar = true;
    cfg.Arquivos.SepararPorCNPJ = false;
    cfg.Geral.Salvar = true;
    // 5
    const bool producao = Trim(contexto.esocialDADOS) == "P" || contexto.iAtalho == 81;
    cfg.WebServices.Ambiente = producao ? TpTpAmb::taProducao : TpTpAmb::taProducaoRestrita;
    cfg.WebServices.Salvar = false;
    cfg.WebServices.SetUF(dados.edt_UF);
    // 6
    cfg.Certificados.VerificarValidade = true;
    cfg.WebServices.AguardarConsultaRet = 5000;
    cfg.WebServices.SetIntervaloTentativas(3000);
    cfg.WebServices.SetTentativas(10);
    cfg.WebServices.AjustaAguardaConsultaRet = true;
    // 7
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    ssl.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.ArquivoCA = Trim(dados.edt_AC_SERVIDOR);
    // 8: a token certificate keeps its PIN (the password field), a PFX its password.
    const std::string pfx = Trim(dados.edtCertificadoDiretorio);
    // A non-empty trimmed path wins and clears the serial; with no path the stored serial is used.
    // The password goes to either. The validity check at the end runs only when one of them is
    // set.
    if (pfx.empty()) {
        ssl.SetArquivoPFX("");
        ssl.SetNumeroSerie(dados.eCertificadoNoSerie);
    } else {
        ssl.SetNumeroSerie("");
        ssl.SetArquivoPFX(pfx);
    }
    ssl.SetSenha(dados.eCertificadoSenha);
    // 9
    cfg.Geral.IdEmpregador = SoNumeros(contexto.idEmpregador);
    // A blank transmitter field (after trimming) falls back to the company's CGC; both ids go
    // through SoNumeros.
    const std::string transmissor =
        Trim(dados.edt_IDTRANSMISSOR).empty() ? contexto.cnpjEmpresa : dados.edt_IDTRANSMISSOR;
    cfg.Geral.IdTransmissor = SoNumeros(transmissor);
    // The service-address file beside the settings file: an installation can aim elsewhere.
    if (!contexto.pastaIni.empty())
        cfg.Arquivos.IniServicos = (fs::path(contexto.pastaIni) / (cfg.WebServices.ResourceName + ".ini")).string();
    // An empty pathSalvar leaves the component's save path unchanged.
    if (!contexto.pathSalvar.empty()) cfg.Arquivos.SetPathSalvar(contexto.pathSalvar);
    // 10
    if (!pfx.empty() || !Trim(dados.eCertificadoNoSerie).empty()) ChecaValidadeCertificado(componente, porta);
}

void eSocialComponente1TransmissaoEventos(TMemosTransmissao& memos, const std::string& AXML, TeSocialEventos ATipo) {
    // Only eseEnvioLote and eseEnvioConsulta go to xmlEnviado, every other type to xmlRecebido;
    // the chosen memo is replaced, not appended to.
    std::vector<std::string>& memo =
        (ATipo == TeSocialEventos::eseEnvioLote || ATipo == TeSocialEventos::eseEnvioConsulta) ? memos.xmlEnviado
                                                                                               : memos.xmlRecebido;
    memo = LinhasDe(AXML);
}

TContextoComponente ContextoDoForm(TFormPrincipal& form) {
    TContextoComponente c;
    c.pastaPrograma = form.ConfigInicio().pastaPrograma.string();
    c.pastaEsquemas = form.ConfigInicio().pastaEsquemas.string();
    c.pastaIni = form.ArquivoIni().parent_path().string();
    c.esocialDADOS = form.DM().adst_DADOS().Campo("ESOCIAL").AsString();
    c.iAtalho = form.iAtalho;
    c.idEmpregador = form.nrInscEmpregador;
    c.cnpjEmpresa = form.DM().adst_DADOS().Campo("CGC").AsString();
    c.pathSalvar = form.mPathSalvarArquivos;
    return c;
}

void ConfiguraComponenteeSocial(TFormPrincipal& form, TeSocialComponente& componente, TMemosTransmissao& memos) {
    // Must be set before ConfiguraComponente, because ContextoDoForm copies it into pathSalvar.
    form.mPathSalvarArquivos = (form.PastaEmpresa() / "DocseSocial").string();
    componente.OnTransmissaoEventos = [&memos](const std::string& x, TeSocialEventos t) {
        eSocialComponente1TransmissaoEventos(memos, x, t);
    };
    ConfiguraComponente(componente, form.dadosEmpresa, ContextoDoForm(form), &form.Porta());
    componente.Configuracoes.Arquivos.SetPathSalvar(form.mPathSalvarArquivos);
}

std::vector<std::string> LinhasRetornoEnvio(const TRetEnvioLote& r) {
    std::vector<std::string> l;
    l.push_back("Código Retorno: " + std::to_string(r.Status.cdResposta));
    l.push_back("Mensagem: " + r.Status.descResposta);
    // The receipt details are added only for codes 201 and 202; any other code gives just the two
    // lines above.
    if (r.Status.cdResposta == 201 || r.Status.cdResposta == 202) {
        l.push_back("ideEmpregador");
        l.push_back(" - NrInsc: " + r.IdeEmpregador.NrInsc);
        l.push_back("ideTransmissor");
        l.push_back(" - NrInsc: " + r.IdeTransmissor.NrInsc);
        l.push_back("dadosRecepcaoLote");
        l.push_back(" - dhRecepcao: " + FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DadosRecLote.dhRecepcao));
        l.push_back(" - versaoAplicativoRecepcao: " + r.DadosRecLote.versaoAplicRecepcao);
        l.push_back(" - protocoloEnvio: " + r.DadosRecLote.Protocolo);
    }
    return l;
}

} // namespace tarvex::app

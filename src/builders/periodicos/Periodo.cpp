// What the period events share: the period of assessment, their header and the person responsible
// for the information.
#include "builders/TraducoesCodigos.h"
#include "builders/periodicos/BuildersPeriodicos.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"

namespace tarvex::builders {

tpIndApuracao IndApuracao(const std::string& periodo) {
    return Trim(periodo).size() == 4 ? tpIndApuracao::ipaAnual : tpIndApuracao::iapuMensal;
}

void CabecalhoPeriodo(const TContextoBuilder& ctx, TeSocialEvento& e, TIdeEvento4& ide, TIdeEmpregador& empregador) {
    e.Id.assign(1, '1');
    ide.perApur = Trim(ctx.dm.sPerApur);
    ide.IndApuracao = IndApuracao(ide.perApur);
    ide.TpAmb = ctx.ambienteHomologacao ? TpTpAmb::taProducaoRestrita : TpTpAmb::taProducao;
    ide.ProcEmi = TpProcEmi::peAplicEmpregador;
    ide.VerProc = "1.0";
    empregador.TpInsc = tpTpInsc::tiCNPJ;
    empregador.NrInsc = BuscaInscricaoEmpregador(ctx);
}

std::string CpfSemFormatacao(TContextoBuilder& ctx, const std::string& campo, const std::string& cpf) {
    const std::string limpo = Trim(LimpaFormatacao(Trim(cpf)));
    if (limpo.empty()) return {};
    if (limpo.size() != 11 || SoNumeros(limpo) != limpo) {
        ctx.validacoes.AdicionaValidacao(campo, "", "inválido: " + Trim(cpf));
        return {};
    }
    return limpo;
}

void ResponsavelInformacao(TContextoBuilder& ctx, TIdeRespInf& resp) {
    const TLinhaFonte& d = ctx.empresa;
    resp.nmResp = Trim(d.Texto("RESP_BU"));
    // A blank CPF is reported by the start-of-run checks; a malformed one here.
    resp.cpfResp = CpfSemFormatacao(ctx, "Dados da Empresa, CPF Responsavel", d.Texto("CPF_BU"));
    resp.telefone = LimpaFormatacao(d.Texto("FONE_BU"));
    resp.email = Trim(d.Texto("EMAIL_BU"));
}

} // namespace tarvex::builders

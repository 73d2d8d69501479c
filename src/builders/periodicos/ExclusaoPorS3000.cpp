// The hand-over of the operation "Exclusão" of a worker or periodic event: an S-3000 citing the
// record's last receipt (of the run's period for the monthly events), with the worker's CPF and NIS
// read from the record or from the worker it belongs to, registered as the record's own event
// (its code, record type and key) with OPCAO 3.
#include "builders/RegistroBuilders.h"
#include "builders/periodicos/BuildersPeriodicos.h"
#include "common/Conversoes.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"

namespace tarvex::builders {

namespace {

// CPF and NIS of the worker of the record: its own columns, or those of its employee (worker
// without contract) found by the record's employee code.
void Trabalhador(TContextoBuilder& ctx, const TRegistroBuilder& r, const TLinhaFonte& linha, TExclusao& x) {
    auto de = [&](const TLinhaFonte& l, const char* cpf, const char* nis) {
        x.cpf = l.Texto(cpf);
        x.nis = l.Texto(nis);
    };
    if (linha.Tem("CPF_FUN")) return de(linha, "CPF_FUN", "NO_PIS_FUN");
    if (linha.Tem("CPF_AUT")) return de(linha, "CPF_AUT", "INSC_AUT");
    const bool semVinculo = std::string(r.conjunto) == "adst_AUTAFA";
    for (const char* coluna : {"CODFUN_AFA", "CODFUN_REC", "CODIGO_FUN"}) {
        if (!linha.Tem(coluna)) continue;
        const std::string codigo = Trim(linha.Texto(coluna));
        if (semVinculo) {
            if (auto w = ctx.Busca("adst_FOCADAUT", "CODCAD_AUT", codigo)) de(*w, "CPF_AUT", "INSC_AUT");
        } else if (auto f = ctx.Busca("adst_FUNCIONARIOS", "CODIGO_FUN", codigo)) {
            de(*f, "CPF_FUN", "NO_PIS_FUN");
        }
        return;
    }
}

} // namespace

void ExcluiPorS3000(TContextoBuilder& ctx, const TRegistroBuilder& r, const TLinhaFonte& linha) {
    TExclusao x;
    x.evento = "S" + SoNumeros(r.codigo);
    x.tipoReg = r.tipoReg;
    x.chave = *r.chave ? Trim(linha.Texto(r.chave)) : std::string();
    auto& h = ctx.dm.historico;
    const auto ultimo = r.porPeriodo ? h.BuscaUltimoCD_Es_Hist_Mes(r.tipoReg, x.chave, ctx.dm.sPerApur)
                                     : h.BuscaUltimoCD_Es_Hist(r.tipoReg, x.chave);
    // A record whose last receipted event was an exclusion has nothing left to exclude: the blank
    // receipt becomes the S-3000's validation line.
    if (ultimo && ultimo->opcao != 3) x.recibo = ultimo->nrRecibo;
    Trabalhador(ctx, r, linha, x);
    ctx.exclusao = x;
    GeraS3000(ctx, linha);
}

} // namespace tarvex::builders

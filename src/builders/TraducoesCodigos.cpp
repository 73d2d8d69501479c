/*
 * These functions translate payroll code texts into enumerations of the event model, with two
 * cursor-moving table look-ups at the end. PorCodigo does the exact match through the conversion
 * table. Rejeita writes the validation line and returns the table's first value. MesmoCodigo
 * accepts any code of the enumeration, while CodigoListado also requires the text to be in a fixed
 * list. The remaining functions map by position in a list, with their own fallbacks; some of those
 * fallbacks add no validation line.
 */
#include "builders/TraducoesCodigos.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/ConjuntoDados.h"

#include <array>
#include <cstdio>
#include <initializer_list>

namespace tarvex::builders {

namespace {

// The value whose code text is exactly the text (the model's own lookup ignores case; the payroll
// codes are compared as stored).
template <class E> bool PorCodigo(const std::string& texto, E& valor) {
    // ValorDe ignores case, so the round trip through TextoDe makes the match exact: a lower-case
    // spelling of an upper-case code is found by ValorDe but refused here.
    bool ok = false;
    const E v = ValorDe<E>(texto, ok);
    if (!ok || TextoDe(v) != texto) return false;
    valor = v;
    return true;
}

template <class E> E Primeiro() {
    // The fallback is whatever value the enumeration's conversion table lists first, not
    // necessarily the enumeration's zero.
    return TabelaConversao(E{}).pares.front().valor;
}

// A rejected text: the function's name and the text on the validation list, the first value back.
template <class E> E Rejeita(TValidacoes& v, const char* funcao, const std::string& texto) {
    // The empty value makes AdicionaValidacao always record the line, since it records only when
    // the trimmed value is empty.
    v.AdicionaValidacao(funcao, "", texto);
    return Primeiro<E>();
}

// Same code text, every code text of the enumeration accepted.
template <class E> E MesmoCodigo(TValidacoes& v, const char* funcao, const std::string& texto) {
    E r{};
    if (PorCodigo(texto, r)) return r;
    return Rejeita<E>(v, funcao, texto);
}

// Same code text, only the listed codes accepted.
template <class E>
E CodigoListado(TValidacoes& v, const char* funcao, const std::string& texto,
                std::initializer_list<const char*> lista) {
    // Being listed is checked before PorCodigo, so an enumeration code outside the list is
    // rejected, and so is a listed code the enumeration lacks.
    for (const char* c : lista) {
        E r{};
        if (texto == c && PorCodigo(texto, r)) return r;
    }
    return Rejeita<E>(v, funcao, texto);
}

} // namespace

// The code is already an integer. Codes 4 and 8, and any outside 1..9, are reported as their
// decimal text and fall back to tpPgtoRemun1200.
tpTpPgto BuscaTpPgto1210(TValidacoes& v, int codigo) {
    switch (codigo) {
    case 1:
        return tpTpPgto::tpPgtoRemun1200;
    case 2:
        return tpTpPgto::tpPgtoResc2299;
    case 3:
        return tpTpPgto::tpPgtoResc2399;
    case 5:
        return tpTpPgto::tpPgtoRemun1202;
    case 6:
        return tpTpPgto::tpPgtoBenefPrev1207;
    case 7:
        return tpTpPgto::tpPgtoFerias;
    case 9:
        return tpTpPgto::tpPgtoCompAnt;
    default:
        v.AdicionaValidacao("BuscaTpPgto1210", "", std::to_string(codigo));
        return tpTpPgto::tpPgtoRemun1200;
    }
}

tpClassTrabEstrang BuscaClassTrabEstrang(TValidacoes& v, const std::string& texto) {
    const std::string t = Trim(texto);
    int n = 0;
    // The text must be the plain decimal of 1..12. "1" passes, but "01" fails the to_string round
    // trip and is rejected.
    if (TryStrToInt(t, n) && n >= 1 && n <= 12 && t == std::to_string(n)) {
        char codigo[4];
        // PorCodigo matches the two-digit form, so 7 is looked up as "07".
        std::snprintf(codigo, sizeof codigo, "%02d", n);
        tpClassTrabEstrang r{};
        if (PorCodigo(codigo, r)) return r;
    }
    // The payroll's own field name of this check.
    v.AdicionaValidacao("BuscaTipoSalarioFixo", "", texto);
    // The fallback is fixed at ctVistoPermanente, not the table's first value.
    return tpClassTrabEstrang::ctVistoPermanente;
}

TpClassTrib BuscaClassTrib(TValidacoes& v, const std::string& texto) {
    // "05" is translated to ct06 before the list check. Neither "05" nor "06" is in the list, so
    // this is the only way to reach ct06.
    if (texto == "05") return TpClassTrib::ct06;
    return CodigoListado<TpClassTrib>(v, "BuscaClassTrib", texto,
                                      {"00", "01", "02", "03", "04", "07", "08", "09", "10", "11", "13", "14", "21",
                                       "22", "60", "70", "80", "85", "99"});
}

tpCodIncCP CodIncCp(TValidacoes& v, const std::string& texto) {
    return MesmoCodigo<tpCodIncCP>(v, "CodIncCp", texto);
}

tpCodIncFGTS codIncFGTS(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpCodIncFGTS>(v, "codIncFGTS", texto, {"00", "11", "12", "21", "91"});
}

tpCodIncIRRF codIncIRRF(TValidacoes& v, const std::string& texto) {
    return MesmoCodigo<tpCodIncIRRF>(v, "codIncIRRF", texto);
}

tpCodIncSIND codIncSIND(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpCodIncSIND>(v, "codIncSIND", texto, {"00", "11", "31", "91"});
}

tpIndSusp BuscacodSupessaoProcessoJudicial(TValidacoes& v, const std::string& texto) {
    return MesmoCodigo<tpIndSusp>(v, "BuscacodSupessaoProcessoJudicial", texto);
}

tpTpDia BuscaHorarioDia(TValidacoes& v, const std::string& texto) {
    // Blank text is handled before StrToInt, which would throw on it. It is reported with a fixed
    // label and an empty description.
    if (TextoVazio(texto)) {
        v.AdicionaValidacao("BuscaHorarioDia, Horario Turno/Dia  ", "", "");
        return tpTpDia::diSegundaFeira;
    }
    const int n = StrToInt(texto);
    // Days 1..8 map to ordinals 0..7 of tpTpDia, so "3" becomes ordinal 2.
    if (n >= 1 && n <= 8) return static_cast<tpTpDia>(n - 1);
    char codigo[16];
    // A rejected number is reported in two digits, so 9 becomes "09".
    std::snprintf(codigo, sizeof codigo, "%02d", n);
    v.AdicionaValidacao("BuscaHorarioDia", "", codigo);
    return tpTpDia::diSegundaFeira;
}

int BuscaRacaCor(const std::string& texto) {
    static const int resultado[] = {5, 1, 2, 4, 3};
    // The position in the list indexes resultado, so "4" (position 2) gives 2. Any other text,
    // blank included, gives 6 without a validation line.
    const int i = Posicao(texto, {"1", "2", "4", "6", "8"});
    return i < 0 ? 6 : resultado[i];
}

int BuscaEstadoCivil(TValidacoes& v, const std::string& texto) {
    static const int resultado[] = {2, 1, 5, 3, 4};
    // The mapping is not the identity: "1" gives 2 and "2" gives 1. An unknown text gives 0.
    const int i = Posicao(texto, {"1", "2", "3", "4", "5"});
    if (i >= 0) return resultado[i];
    v.AdicionaValidacao("BuscaEstadoCivil", "", texto);
    return 0;
}

tpGrauExp BuscaGrauExpAgNocivo(TValidacoes& v, const std::string& texto) {
    static const tpGrauExp resultado[] = {tpGrauExp::ge1, tpGrauExp::ge1, tpGrauExp::ge2,
                                          tpGrauExp::ge3, tpGrauExp::ge4, tpGrauExp::ge1,
                                          tpGrauExp::ge2, tpGrauExp::ge3, tpGrauExp::ge4};
    // "00" gives ge1. Then "01".."04" and "05".."08" each run through ge1..ge4.
    const int i = Posicao(texto, {"00", "01", "02", "03", "04", "05", "06", "07", "08"});
    if (i >= 0) return resultado[i];
    return Rejeita<tpGrauExp>(v, "BuscaGrauExpAgNocivo", texto);
}

std::string BuscaGrauInstrucao(TValidacoes& v, const std::string& texto) {
    static const char* resultado[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    // The letters follow "9": "C" gives "10", "A" gives "11" and "B" gives "12". An unknown text
    // gives "" and a validation line.
    const int i = Posicao(texto, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "A", "B"});
    if (i >= 0) return resultado[i];
    v.AdicionaValidacao("BuscaGrauInstrucao", "", texto);
    return {};
}

tpTpJornada BuscaTipoJornada(const std::string& texto) {
    // The case numbers are positions, so "2" (position 1) is 12x36. "1" and any unknown text both
    // give the fixed-and-day-off default, with no validation line.
    switch (Posicao(texto, {"1", "2", "3", "9"})) {
    case 1:
        return tpTpJornada::tjJornada12x36;
    case 2:
        return tpTpJornada::tjJornadaComHorarioDiarioFixoFolgaVariavel;
    case 3:
        return tpTpJornada::tjDemaisTiposJornada;
    default:
        return tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos;
    }
}

tpTpDep BuscaTipoDependente(TValidacoes& v, const std::string& texto) {
    return MesmoCodigo<tpTpDep>(v, "BuscaTipoDependente", texto);
}

tpCumprParcialAviso BuscaTipoIndicadorCumprimentoAviso(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpCumprParcialAviso>(v, "BuscaTipoIndicadorCumprimentoAviso", texto,
                                              {"0", "1", "2", "3", "4"});
}

tpPensaoAlim BuscaPensaoAlimenticia(const std::string& texto) {
    const int i = Posicao(texto, {"0", "1", "2", "3"});
    // The position is cast straight to the enumeration, so "0".."3" become ordinals 0..3. Anything
    // else silently means no alimony.
    return i < 0 ? tpPensaoAlim::paNaoExistePensaoAlimenticia : static_cast<tpPensaoAlim>(i);
}

tpTpRegJor BuscaRegimeJornada(const std::string& texto) {
    tpTpRegJor r{};
    // Only "1".."4" are tried. Any other text, or one the enumeration lacks, silently gives
    // rjSubmetidosHorarioTrabalho.
    if (Posicao(texto, {"1", "2", "3", "4"}) >= 0 && PorCodigo(texto, r)) return r;
    return tpTpRegJor::rjSubmetidosHorarioTrabalho;
}

tpTpReint BuscaTipoReintegracao(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpTpReint>(v, "BuscaTipoReintegracao", texto, {"1", "2", "3", "4", "5", "9"});
}

tpUndSalFixo BuscaTipoSalarioFixo(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpUndSalFixo>(v, "BuscaTipoSalarioFixo", texto, {"1", "2", "3", "4", "5", "6", "7"});
}

tpCodIncIRRF BuscaTp1200iaPagAnt(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpCodIncIRRF>(v, "BuscaTp1200iaPagAnt", texto, {"00", "11", "31", "51"});
}

tpIndSimples BuscatpIndSimples(TValidacoes& v, const std::string& texto) {
    // Positions 0..2 map the codes "1".."3". An unknown text gives idsNenhum and a validation
    // line.
    switch (Posicao(texto, {"1", "2", "3"})) {
    case 0:
        return tpIndSimples::idsIntegralmente;
    case 1:
        return tpIndSimples::idsNaosubstituida;
    case 2:
        return tpIndSimples::idsConcomitante;
    default:
        v.AdicionaValidacao("BuscatpIndSimples", "", texto);
        return tpIndSimples::idsNenhum;
    }
}

tpCnh Busca_Categoria_Cnh(TValidacoes& v, const std::string& texto) {
    // Only here is the text trimmed before matching, so " AB " is position 5. The validation line
    // still shows the untrimmed text.
    const int i = Posicao(Trim(texto), {"A", "B", "C", "D", "E", "AB", "AC", "AD", "AE"});
    if (i >= 0) return static_cast<tpCnh>(i);
    v.AdicionaValidacao("Busca_Categoria_Cnh", "", texto);
    return tpCnh::cnA;
}

tpMotivosAfastamento Busca_MotivoAfastamento(TValidacoes& v, const std::string& texto) {
    return MesmoCodigo<tpMotivosAfastamento>(v, "Busca_MotivoAfastamento", texto);
}

tpNatAtividade BuscaNaturezaAtividade(const std::string& texto) {
    // Only "2" is rural. Any other text, blank included, is urban with no validation line.
    return texto == "2" ? tpNatAtividade::navRural : tpNatAtividade::navUrbano;
}

tpInclContr Busca_TemporarioTipoContrato(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpInclContr>(v, "Busca_TemporarioTipoContrato", texto, {"1", "2", "3"});
}

tpTpAvPrevio Busca_TipoDesligamento(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpTpAvPrevio>(v, "Busca_TipoDesligamento", texto, {"1", "2", "4", "5"});
}

tpMtvCancAvPrevio Busca_Cancela_TipoDesligamento(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpMtvCancAvPrevio>(v, "Busca_Cancela_TipoDesligamento", texto, {"1", "2", "3", "9"});
}

tpTpAdmissao Busca_Tipo_Admissao(TValidacoes& v, const std::string& texto) {
    // A blank text is a plain admission with no validation line. A non-blank text must be in the
    // list.
    if (TextoVazio(texto)) return tpTpAdmissao::taAdmissao;
    return CodigoListado<tpTpAdmissao>(v, "Busca_Tipo_Admissao", texto, {"1", "2", "3", "4", "5"});
}

tpTpInsc BuscaTipoInscricao(const std::string& texto) {
    tpTpInsc r{};
    // Same pattern as the working-regime case: unlisted texts silently give tiCNPJ.
    if (Posicao(texto, {"1", "2", "3", "4"}) >= 0 && PorCodigo(texto, r)) return r;
    return tpTpInsc::tiCNPJ;
}

tpIndMV BuscaINdMultiploVinculos(TValidacoes& v, const std::string& texto) {
    return CodigoListado<tpIndMV>(v, "BuscaINdMultiploVinculos", texto, {"1", "2", "3"});
}

tpuf Busca_UF(TValidacoes& v, const std::string& texto) {
    // Every state: an employer anywhere in the country must get through.
    tpuf r{};
    // Any two-character state code the enumeration knows is accepted. Otherwise the line carries a
    // fixed request message followed by the text, and ufMG comes back.
    if (texto.size() == 2 && PorCodigo(texto, r)) return r;
    v.AdicionaValidacao("Busca_UF", "", "Solicitar ao Desenvolvedor acrecentar a UF:" + texto);
    return tpuf::ufMG;
}

TTipoEvento BuscaTipoEventoExclusao(TValidacoes& v, const std::string& texto) {
    // There are 21 accepted codes, matched exactly. Anything else is reported with " Não
    // Configurado" appended and gives teS1000, which is not among them.
    static const std::pair<const char*, TTipoEvento> aceitos[] = {
        {"S1200", TTipoEvento::teS1200}, {"S1202", TTipoEvento::teS1202}, {"S1207", TTipoEvento::teS1207},
        {"S1210", TTipoEvento::teS1210}, {"S1220", TTipoEvento::teS1220}, {"S1250", TTipoEvento::teS1250},
        {"S1300", TTipoEvento::teS1300}, {"S2190", TTipoEvento::teS2190}, {"S2200", TTipoEvento::teS2200},
        {"S2205", TTipoEvento::teS2205}, {"S2206", TTipoEvento::teS2206}, {"S2230", TTipoEvento::teS2230},
        {"S2240", TTipoEvento::teS2240}, {"S2241", TTipoEvento::teS2241}, {"S2250", TTipoEvento::teS2250},
        {"S2260", TTipoEvento::teS2260}, {"S2298", TTipoEvento::teS2298}, {"S2299", TTipoEvento::teS2299},
        {"S2300", TTipoEvento::teS2300}, {"S2305", TTipoEvento::teS2305}, {"S2306", TTipoEvento::teS2306},
    };
    for (const auto& [codigo, tipo] : aceitos)
        if (texto == codigo) return tipo;
    v.AdicionaValidacao("BuscaTipoEventoExclusao", "", texto + " Não Configurado");
    return TTipoEvento::teS1000;
}

bool Checa_Categoria_TSV(const std::string& sCategoria) {
    // Only these three category codes count; the text is compared as is, without trimming.
    return sCategoria == "701" || sCategoria == "711" || sCategoria == "712";
}

std::string Busca_CodRubr(TValidacoes& v, dbf::TConjuntoDados& eventos, const std::string& codigoEve) {
    dbf::TValor chave;
    // ValorDeChave converts the text to the key column's type before Locate. If either step fails,
    // the result is "" plus a validation line. On success the cursor stays on the found record.
    if (payroll::ValorDeChave(eventos, "CODIGO_EVE", codigoEve, chave) && eventos.Locate("CODIGO_EVE", chave))
        return eventos.Campo("CD_ESOCIAL").AsString();
    v.AdicionaValidacao("Busca_CodRubr", "", codigoEve);
    return {};
}

std::string BuscaLotacaoSecao(dbf::TConjuntoDados& secao, const std::string& codigoSec) {
    dbf::TValor chave;
    // An unconvertible or unknown section code is returned unchanged.
    if (!payroll::ValorDeChave(secao, "CODIGO_SEC", codigoSec, chave) || !secao.Locate("CODIGO_SEC", chave))
        return codigoSec;
    // A section flagged "S" in SEFIP gives its own code.
    if (secao.Campo("SEFIP").AsString() == "S") return secao.Campo("CD_ESOCIAL").AsString();
    // Otherwise the table is scanned from the first record for a SEFIP section, whose code is used
    // and which keeps the cursor. Locate has succeeded, so the table is not empty.
    secao.First();
    while (!secao.Eof() && secao.Campo("SEFIP").AsString() != "S")
        secao.Next();
    // With no SEFIP section at all, the last record's code is returned.
    if (secao.Eof()) secao.Last();
    return secao.Campo("CD_ESOCIAL").AsString();
}

std::string BuscaInscricaoEmpregador(const TContextoBuilder& ctx) {
    // This reads the number already stored in the frame, with no look-up.
    return ctx.nrInscEmpregador;
}

} // namespace tarvex::builders

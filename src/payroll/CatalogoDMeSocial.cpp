// The table map of the data module: every dataset of the program with its file or SQL text.
#include "payroll/TDMeSocial.h"

#include "payroll/EstruturaTabelas.h"

#include <stdexcept>

namespace tarvex::payroll {

namespace {

using T = TTipoConjunto;
using Cx = TConexaoDM;
using F = TFamilia;

// A table: its index files are those of the table's layout.
TItemCatalogo Tab(std::string nome, Cx c, F f, std::string arquivo, std::string ativo, bool inicio) {
    // The layout is found by the file's name without extension, in upper case, so "ES_HINFC" finds
    // the ES_HINFC.dbf layout. A file with no layout throws std::logic_error naming that file.
    // Since the catalog is built inside CatalogoDMeSocial's static, that first call is the one
    // that throws.
    const TEstruturaTabela* e = EstruturaTabela(arquivo);
    if (!e) throw std::logic_error("Tabela sem estrutura: " + arquivo);
    TItemCatalogo i;
    i.nome = std::move(nome);
    i.tipo = T::Tabela;
    i.conexao = c;
    i.familia = f;
    i.arquivoOuSql = std::move(arquivo);
    // Index files come from the layout's tags in tag order, with duplicates dropped. ES_HIST gives
    // ESCODHIS.CDX and ESREGHIS.CDX. FOPLANO's two tags both live in FOCODPLA.CDX, so they give
    // that one file. A layout without tags gives an empty list.
    i.indices = e->ArquivosIndice();
    // The active index is a tag name, not a file. FOPLANO's "FOCODEVE" is the tag kept in
    // FOCODPLA.CDX, not the FOCODEVE.CDX of EVENTOS. It is empty for most tables.
    i.indiceAtivo = std::move(ativo);
    i.inicio = inicio;
    return i;
}

// A query keeps no index files. Its parametros lists the :names of its text without the colon, in
// their order of appearance and spelled as in the text ("xCodigoREg"). The list is empty for a
// text without placeholders.
TItemCatalogo Sql(std::string nome, Cx c, F f, std::string sql, std::vector<std::string> parametros, bool inicio) {
    TItemCatalogo i;
    i.nome = std::move(nome);
    i.tipo = T::Consulta;
    i.conexao = c;
    i.familia = f;
    i.arquivoOuSql = std::move(sql);
    i.parametros = std::move(parametros);
    i.inicio = inicio;
    return i;
}

// Every table item uses the company connection E, even one of a shared family. The unparameterized
// queries of the events, functions, schedules and unions use the shared connection S, while
// adsq_Auxiliar_HORARIO, of family ARQ_HOR, stays on E. Every parameterized query has inicio
// false, and so does adsq_ES_HISTExporta with its empty text.
std::vector<TItemCatalogo> MontaCatalogo() {
    const Cx E = Cx::Empresa, S = Cx::Compartilhada;
    const F N = F::Nenhuma;
    return {
        Tab("adst_DADOS", E, N, "DADOS.dbf", "", false),
        Tab("adst_S1000", E, N, "ES_1000.dbf", "", false),
        Tab("adst_ES_HIST", E, N, "ES_HIST.dbf", "ESCODHIS", true),
        Tab("adst_ES_HINFB", E, N, "ES_HINFB.dbf", "", true),
        Tab("adst_ES_HINFC", E, N, "ES_HINFC", "", true),
        Tab("adst_ES_PROCJ", E, N, "ES_PROCJ.dbf", "", true),
        Tab("adst_ES_PROFS", E, N, "ES_PROFS.dbf", "", true),
        Tab("adst_S1005", E, N, "ES_1005.dbf", "", true),
        Tab("adst_S1020", E, N, "ES_1020.dbf", "", true),
        Tab("adst_S1250", E, N, "ES_1250.dbf", "", false),
        Tab("adst_S1260", E, N, "ES_1260.dbf", "", false),
        Tab("adst_S1270", E, N, "ES_1270.dbf", "", false),
        Tab("adst_S1280", E, N, "ES_1280.dbf", "", false),
        Tab("adst_S1300", E, N, "ES_1300.dbf", "", false),
        Tab("adst_S2260", E, N, "ES_2260.dbf", "", false),
        Tab("adst_S2298", E, N, "ES_2298.dbf", "", false),
        Tab("adst_FUNCIONARIOS", E, N, "FUNCIONA.dbf", "FOCODFUN", true),
        Tab("adst_DEPENDENTES", E, N, "FODEPEND.dbf", "FOCODDEP", true),
        Tab("adst_FUNAFA", E, N, "FUNAFA.dbf", "FOCODAFA", true),
        Tab("adst_AUTAFA", E, N, "AUTAFA.dbf", "", false),
        Tab("adst_FORECISA", E, N, "FORECISA.dbf", "FOCODREC", true),
        Tab("adst_FOAVISOP", E, N, "FO_AVISOP.DBF", "", true),
        Tab("adst_FOCADAUT", E, N, "FOCADAUT.dbf", "FOCCDAUT", true),
        Tab("adst_FOAUTONOMO", E, N, "FOAUTONO.DBF", "FOCODAUT", true),
        Tab("adst_SECAO", E, N, "SECAO.dbf", "FOCODSEC", true),
        // The schedule table itself always stays with the company, whatever ARQ_HOR says.
        Tab("adst_FOTABESC", E, N, "FOTABESC.dbf", "", true),
        Tab("adst_FOENTIDADE", E, F::ARQ_ENT, "FOENTIDA.DBF", "FOCODENT", true),
        Tab("adst_EVENTOS", E, F::ARQ_EVE, "EVENTOS.dbf", "FOCODEVE", true),
        Tab("adst_FOPLANO", E, F::ARQ_EVE, "FOPLANO.dbf", "FOCODEVE", true),
        Tab("adst_FUNCAO", E, F::ARQ_FUN, "FUNCAO.dbf", "FOCODFC", true),
        Tab("adst_FOHORAR", E, F::ARQ_HOR, "FOHORAR.dbf", "FOCODHOR", true),
        Tab("adst_FOHORESC", E, F::ARQ_HOR, "FOHORESC.dbf", "", true),
        Tab("adst_SINDICATOS", E, F::ARQ_SID, "SINDICAT.dbf", "FOCODSID", true),

        Sql("adsq_FUNCIONARIOS", E, N, "select * from Funciona ORDER BY CODIGO_FUN", {}, true),
        Sql("adsq_SECAO", E, N, "select * from SECAO order by CODIGO_SEC", {}, true),
        Sql("adsq_Eventos", S, F::ARQ_EVE, "select * from eventos ORDER BY CODIGO_EVE", {}, true),
        Sql("adsq_FUNCAO", S, F::ARQ_FUN, "select * from FUNCAO ORDER BY COD_FUNC", {}, true),
        Sql("adsq_FOHORARIO", S, F::ARQ_HOR, "select * from FOHORAR", {}, true),
        Sql("adsq_FOHORESC", S, F::ARQ_HOR, "select * from FOHORESC", {}, true),
        Sql("adsq_FOTABESC", S, F::ARQ_HOR, "select * from FOTABESC", {}, true),
        Sql("adsq_SINDICATOS", S, F::ARQ_SID, "select * from SINDICAT ORDER BY CODIGO_SID", {}, true),
        Sql("adsq_Auxiliar_HORARIO", E, F::ARQ_HOR,
            "select FOHORESC.COD_ESC, FOHORESC.DIA_ESC, FOTABESC.* FROM FOHORESC , FOTABESC WHERE (FOTABESC.COD_ESC "
            "= FOHORESC.COD_ESC) AND (FOHORESC.COD_HOR = :XCODHORARIO)",
            {"XCODHORARIO"}, false),
        Sql("adsq_FODEPEND", E, N, "select * from FODEPEND WHERE CODIGO_FUN = :xCodigoFun", {"xCodigoFun"}, false),
        Sql("adsq_FOREC_MOV", E, N, "select * from FOREC_MOV WHERE CODFUN_REC=:xCodigoFun", {"xCodigoFun"}, false),
        Sql("adsq_Consulta_Protocolo_ES_HIST", E, N, "select * from ES_HIST WHERE COD_REG=:xCodigoREg", {"xCodigoREg"},
            false),
        // Design text; Grava_Consulta_Protocolo replaces it at run time.
        Sql("adsq_Consulta_Protocolo_Auxiliar", E, N, "select * from ES_HIST WHERE COD_REG=:xCodigoREg", {"xCodigoREg"},
            false),
        // Text set by the web export.
        Sql("adsq_ES_HISTExporta", E, N, "", {}, false),
        Sql("adsq_s1250N", E, N, "select * from ES_1250N where NO_S1250P = :xNoReg ORDER BY NO_REG", {"xNoReg"}, false),
        Sql("adsq_s1250P", E, N,
            "select * from ES_1250P where (NO_S1250 = :xNoReg AND ADQ_IND = :xAdqInd) ORDER BY NO_REG",
            {"xNoReg", "xAdqInd"}, false),
        Sql("adsq_s1250Adq", E, N,
            "select ADQ_IND as IndAquis,SUM(PRO_VRBRUT) AS VrTotAquis from ES_1250P where NO_S1250 = :xNoReg GROUP "
            "BY ADQ_IND Order By ADQ_IND",
            {"xNoReg"}, false),
        Sql("adsq_s1260N", E, N, "select * from ES_1260N where NO_S1260A = :xNoReg ORDER BY NO_REG", {"xNoReg"}, false),
        Sql("adsq_s1260A", E, N,
            "select * from ES_1260A where (NO_S1260 = :xNoReg AND COM_IND = :xComInd) ORDER BY NO_REG",
            {"xNoReg", "xComInd"}, false),
        Sql("adsq_s1260IndCom", E, N,
            "select COM_IND as IndCom,SUM(ADQ_VRCOM) AS VrTotCom from ES_1260A where NO_S1260 = :xNoReg GROUP BY "
            "COM_IND ORDER BY COM_IND",
            {"xNoReg"}, false),
        Sql("ADSq_ES1200", E, N,
            "select * from ES1200 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur and CODTRAB = :xCodTrab ORDER BY "
            "PERAPUR,CODCATEG,IDEDMDEV,CPF",
            {"xPeriodo", "xIndApur", "xCodTrab"}, false),
        Sql("ADSq_ES1200RE", E, N, "select * from ES1200RE WHERE NO_REG = :xNoReg ORDER BY NO_REG,IDEDMDEV", {"xNoReg"},
            false),
        Sql("ADSq_ES1200OE", E, N, "select * from ES1200OE WHERE NO_REG = :xNoReg ORDER BY NO_REG", {"xNoReg"}, false),
        Sql("ADSq_ES1200SA", E, N, "select * from ES1200SA WHERE NO_REG = :xNoReg ORDER BY NO_REG,COD_PLANO",
            {"xNoReg"}, false),
        Sql("ADSq_ES1200CPFMes", E, N,
            "select PERAPUR,INDAPUR,CPF from ES1200 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur group by "
            "PERAPUR,INDAPUR,CPF ORDER BY PERAPUR,indapur,CPF",
            {"xPeriodo", "xIndApur"}, false),
        Sql("ADSq_ES1210", E, N, "select * from ES1210 WHERE PERAPUR =:xPerApur AND CPF = :xCPF", {"xPerApur", "xCPF"},
            false),
        Sql("ADSq_ES1210CPFMes", E, N,
            "select PERAPUR,INDAPUR,CPF from ES1210 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur group by "
            "PERAPUR,INDAPUR,CPF ORDER BY PERAPUR,indapur,CPF",
            {"xPeriodo", "xIndApur"}, false),
        Sql("ADSq_ES1210rp", E, N, "select * from ES1210rp WHERE no_reg =:xNoReg", {"xNoReg"}, false),
        Sql("ADSq_ES1210PA", E, N, "select * from ES1210PA WHERE no_reg =:xNoReg and CODIGO_EVE = :xCodEve",
            {"xNoReg", "xCodEve"}, false),
        Sql("ADSq_ES1210F", E, N, "select * from ES1210F WHERE no_reg =:xNoReg", {"xNoReg"}, false),
        Sql("ADSq_ES1210IA", E, N, "select * from ES1210IA WHERE no_reg =:xNoReg", {"xNoReg"}, false),
        Sql("ADSq_ES1210RF", E, N, "select * from ES1210RF WHERE no_reg =:xNoReg", {"xNoReg"}, false),
    };
}

} // namespace

// The catalog is built once, on the first call, into a function-local static whose reference stays
// valid until exit. If MontaCatalogo throws for a file without a layout, the static stays unbuilt
// and the next call tries again.
const std::vector<TItemCatalogo>& CatalogoDMeSocial() {
    static const std::vector<TItemCatalogo> catalogo = MontaCatalogo();
    return catalogo;
}

// Pairs each shared family with the DADOS.dbf column of the same name, each one character wide
// there; Nenhuma has no entry. The count 5 is part of the return type, so adding a family means
// changing that type as well.
const std::array<std::pair<TFamilia, const char*>, 5>& FlagsLocalizacao() {
    static const std::array<std::pair<TFamilia, const char*>, 5> flags = {{
        {TFamilia::ARQ_ENT, "ARQ_ENT"},
        {TFamilia::ARQ_EVE, "ARQ_EVE"},
        {TFamilia::ARQ_FUN, "ARQ_FUN"},
        {TFamilia::ARQ_HOR, "ARQ_HOR"},
        {TFamilia::ARQ_SID, "ARQ_SID"},
    }};
    return flags;
}

// Holds the 31 catalog items whose inicio is true, each once, in the order listed here rather than
// catalog order. Queries and tables of the same family are interleaved, as with adsq_FOHORARIO
// before adst_FOHORAR.
const std::vector<std::string>& OrdemAbreTabelas() {
    static const std::vector<std::string> ordem = {
        "adst_EVENTOS",      "adst_FOPLANO",  "adst_FOENTIDADE", "adst_FUNCAO",   "adst_FOHORESC",
        "adst_SINDICATOS",   "adst_ES_HIST",  "adst_ES_PROCJ",   "adst_ES_HINFC", "adst_ES_HINFB",
        "adsq_Eventos",      "adsq_FUNCAO",   "adsq_FOHORARIO",  "adst_FOHORAR",  "adsq_FOHORESC",
        "adsq_SINDICATOS",   "adsq_FOTABESC", "adst_FOTABESC",   "adst_SECAO",    "adst_FUNCIONARIOS",
        "adst_DEPENDENTES",  "adst_FOCADAUT", "adst_FOAUTONOMO", "adst_FOAVISOP", "adst_FUNAFA",
        "adst_FORECISA",     "adst_S1005",    "adst_S1020",      "adst_ES_PROFS", "adsq_SECAO",
        "adsq_FUNCIONARIOS",
    };
    return ordem;
}

} // namespace tarvex::payroll

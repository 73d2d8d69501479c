#include "payroll/EstruturaTabelas.h"

#include <algorithm>

namespace tarvex::payroll {
namespace {

using dbf::TDefCampo;

TDefCampo C(const char* n, int t) {
    return {n, 'C', t, 0};
}
TDefCampo N(const char* n, int t, int d = 0) {
    return {n, 'N', t, d};
}
TDefCampo D(const char* n) {
    return {n, 'D', 8, 0};
}
TIndiceEstrutura Tag(const char* arquivo, const char* nome, const char* expr) {
    return {arquivo, {nome, expr, "", false, false}};
}

std::vector<TEstruturaTabela> Monta() {
    const TDefCampo cdes = N("CDES_REG", 8);
    return {
        {"DADOS.dbf",
         {C("EMPRESA", 60), C("CGC", 18), C("CNAE", 7), C("RESP_BU", 40), C("CPF_BU", 14), C("FONE_BU", 15),
          C("EMAIL_BU", 60), C("EDINI_TAB", 7), D("DT_INIES"), C("MES_FO", 7), C("ESOCIAL", 1), C("ARQ_ENT", 1),
          C("ARQ_EVE", 1), C("ARQ_FUN", 1), C("ARQ_HOR", 1), C("ARQ_SID", 1), C("NRREGETT", 30)},
         {}},
        {"ES_1000.dbf",
         {N("NO_REG", 6),    C("CLASSTRIB", 2), C("NATJURID", 4),  C("INDCOOP", 1),  C("INDCONSTR", 1),
          C("INDDESFOL", 1), C("INDOPREGP", 1), C("INDENTED", 1),  C("INDETT", 1),   C("NRREGETT", 30),
          C("NMCTT", 70),    C("CPFCTT", 11),   C("FONEFIXO", 13), C("FONECEL", 13), C("EMAIL", 60),
          C("INDSITPJ", 1),  C("INDSITPF", 1),  C("INIVALID", 7),  C("FIMVALID", 7), cdes},
         {}},
        {"ES_1005.dbf",
         {N("NO_REG", 6),      C("TPINSC", 1),      C("NRINSC", 14),
          C("INIVALID", 7),    C("FIMVALID", 7),    C("CNAEPREP", 7),
          N("ALIQRAT", 1),     N("FAP", 6, 4),      C("R_NRPROC", 20),
          C("R_CODSUSP", 14),  C("F_NRPROC", 20),   C("F_CODSUSP", 14),
          C("INDSUBSPOB", 1),  C("REGPT", 1),       C("APR_CONT", 1),
          C("APR_NRPROC", 20), C("NRINS_ED", 14),   C("CONTENTED", 1),
          C("PCD_CONT", 1),    C("PCD_NRPROC", 20), cdes},
         {}},
        {"ES_1020.dbf",
         {N("NO_REG", 6), C("CD_ESOCIAL", 30), C("INIVALID", 7), C("FIMVALID", 7), C("TP_LOTA", 2), C("O_NRINS", 14),
          C("O_TPINS", 1), C("FPAS", 3), C("CDTERC", 4), C("CDTERC_SUS", 4), cdes},
         {}},
        {"ES_HIST.dbf",
         {N("COD_REG", 8), C("EVENTO", 10), C("TIPO", 30), N("TIPO_REG", 3), C("REGISTRO", 10), N("OPCAO", 1),
          D("DATA"), C("HORA", 8), C("PROTOCOLO", 35), C("VERS_LOTE", 20), C("PERAPUR", 7), C("COD_RET", 8),
          C("NR_RECIBO", 40), C("DESCRICAO", 254), C("ST_WEB", 1), C("MES_REF", 7), C("NR_ID", 40), C("STATUS", 1)},
         {Tag("ESCODHIS.CDX", "ESCODHIS", "COD_REG"),
          Tag("ESREGHIS.CDX", "ESREGHIS", "STR(TIPO_REG,3)+REGISTRO+STR(COD_REG,8)")}},
        {"ES_HINFB.dbf",
         {N("COD_REG", 8), C("EVENTO", 4), N("TIPO_REG", 3), C("REGISTRO", 10), C("LOTACAO", 30), C("IND13", 1),
          C("CATEGOR", 3), C("TIPO", 2), N("VALOR", 16, 4)},
         {Tag("ESCODHFB.CDX", "ESCODHFB", "COD_REG")}},
        {"ES_HINFC.dbf",
         {N("COD_REG", 8), C("EVENTO", 4), N("TIPO_REG", 3), C("REGISTRO", 10), C("TPCR", 6), N("VRCPSEG", 16, 4),
          N("VRDESCSEG", 16, 4)},
         {Tag("ESCODHFC.CDX", "ESCODHFC", "COD_REG")}},
        {"ES_PROCJ.dbf",
         {N("COD_REG", 6), C("TPPROC", 1), C("NRPROC", 20), C("INI_VALID", 7), C("FIM_VALID", 7), C("INDAUTORI", 1),
          N("INDMATPRO", 1), C("CODSUSP", 14), C("INDSUSP", 2), D("DTDECISAO"), C("INDDEPOS", 1), C("OBSERV", 60), cdes,
          C("UFVARA", 2), N("CODMUNIC", 7), C("IDVARA", 4)},
         {}},
        {"ES_PROFS.dbf", {N("COD_REG", 6), C("CPF", 11), C("NOME", 60), C("PERAPUR", 7)}, {}},
        {"ES_1250.dbf", {N("NO_REG", 8), C("PERAPUR", 7), C("TPINSC", 1), C("NRINSC", 14), cdes}, {}},
        {"ES_1250N.dbf", {N("NO_REG", 8), N("NO_S1250P", 8), C("SERIE", 5), C("NUMDOC", 20), N("VRBRUTO", 14, 2)}, {}},
        {"ES_1250P.dbf",
         {N("NO_REG", 8), N("NO_S1250", 8), C("ADQ_IND", 1), C("CPFCNPJ", 14), N("PRO_VRBRUT", 14, 2)},
         {}},
        {"ES_1260.dbf", {N("NO_REG", 8), C("PERAPUR", 7), C("NRINSC", 14), cdes}, {}},
        {"ES_1260A.dbf", {N("NO_REG", 8), N("NO_S1260", 8), C("COM_IND", 1), N("ADQ_VRCOM", 14, 2)}, {}},
        {"ES_1260N.dbf", {N("NO_REG", 8), N("NO_S1260A", 8), C("SERIE", 5), C("NUMDOC", 20), N("VRBRUTO", 14, 2)}, {}},
        {"ES_1270.dbf", {N("NO_REG", 8), C("PERAPUR", 7), C("CPF", 11), N("VALOR", 14, 2), cdes}, {}},
        {"ES_1280.dbf", {N("NO_REG", 8), C("PERAPUR", 7), C("INDSUBST", 1), N("PERCRED", 6, 2), cdes}, {}},
        {"ES_1300.dbf", {N("NO_REG", 8), C("PERAPUR", 7), C("CNPJSIND", 14), N("VALOR", 14, 2), cdes}, {}},
        {"ES_2260.dbf", {N("NO_REG", 8), N("CODIGO_FUN", 6), D("DT_INICIO"), D("DT_FIM"), cdes}, {}},
        {"ES_2298.dbf", {N("NO_REG", 8), N("CODIGO_FUN", 6), D("DT_REINT"), C("TPREINT", 1), cdes}, {}},
        {"FUNCIONA.dbf",
         {N("CODIGO_FUN", 6),  C("NOME_FUN", 40),  C("CPF_FUN", 11),
          C("PIS_FUN", 11),    D("DATA_NASC"),     D("ADMISSAO"),
          C("SEXO", 1),        N("CODIGO_SEC", 4), N("COD_FUNC", 4),
          N("COD_HOR", 4),     N("CODIGO_SID", 4), N("NO_1005", 6),
          N("SALARIO", 12, 2), C("SITUACAO", 1),   C("CATEGORIA", 3),
          C("MATRICULA", 30),  C("ENDERECO", 60),  C("CIDADE", 30),
          C("UF", 2),          C("CEP", 8),        cdes,
          C("REG_PRELIM", 40)},
         {Tag("FOCODFUN.CDX", "FOCODFUN", "CODIGO_FUN"),
          Tag("FODATFUN.CDX", "FODATFUN", "DTOS(ADMISSAO)+STR(CODIGO_FUN,6)"),
          Tag("FONOMFUN.CDX", "FONOMFUN", "UPPER(NOME_FUN)")}},
        {"FODEPEND.dbf",
         {N("CODIGO_FUN", 6), N("SEQ_DEP", 2), C("NOME_DEP", 40), C("CPF_DEP", 11), D("NASC_DEP"), C("TIPO_DEP", 2),
          C("DEP_IRRF", 1), C("DEP_SF", 1)},
         {Tag("FOCODDEP.CDX", "FOCODDEP", "STR(CODIGO_FUN,6)+STR(SEQ_DEP,2)")}},
        {"FUNAFA.dbf",
         {N("CODIGO_AFA", 6), N("CODIGO_FUN", 6), D("DT_INICIO"), D("DT_FIM"), C("MOTIVO", 2), C("OBSERV", 60), cdes},
         {Tag("FOCODAFA.CDX", "FOCODAFA", "CODIGO_AFA"),
          Tag("FOFUNAFA.CDX", "FOFUNAFA", "STR(CODIGO_FUN,6)+DTOS(DT_INICIO)")}},
        {"AUTAFA.dbf",
         {N("CODIGO_AAU", 6), C("CODAUT_AUT", 5), D("DT_INICIO"), D("DT_FIM"), C("MOTIVO", 2)},
         {Tag("FOCODAAU.CDX", "FOCODAAU", "CODIGO_AAU"),
          Tag("FOFUNAAU.CDX", "FOFUNAAU", "CODAUT_AUT+DTOS(DT_INICIO)")}},
        {"FORECISA.dbf",
         {N("CODFUN_REC", 6), D("DT_RESC"), C("MOTIVO", 2), D("DT_AVISO"), N("VALOR", 12, 2), cdes},
         {Tag("FOCODREC.CDX", "FOCODREC", "CODFUN_REC")}},
        {"FO_AVISOP.DBF", {N("CODIGO_FUN", 6), D("DT_AVISO"), D("DT_PROJ"), C("TP_AVISO", 1)}, {}},
        {"FOCADAUT.dbf",
         {N("CODCAD_AUT", 6), C("CODAUT_AUT", 5), D("DT_INICIO"), C("CATEGORIA", 3), N("COD_FUNC", 4), cdes},
         {Tag("FOCCDAUT.CDX", "FOCCDAUT", "CODCAD_AUT")}},
        {"FOAUTONO.DBF",
         {C("CODAUT_AUT", 5), C("NOME_AUT", 40), C("CPF_AUT", 11), C("PIS_AUT", 11), D("NASC_AUT"), cdes},
         {Tag("FOCODAUT.CDX", "FOCODAUT", "CODAUT_AUT"), Tag("FONOMAUT.CDX", "FONOMAUT", "UPPER(NOME_AUT)")}},
        {"SECAO.dbf",
         {N("CODIGO_SEC", 4), C("NOME_SEC", 40), C("CD_ESOCIAL", 30), C("SEFIP", 1), N("NO_1005", 6)},
         {Tag("FOCODSEC.CDX", "FOCODSEC", "CODIGO_SEC")}},
        {"FOTABESC.dbf",
         {N("COD_ESC", 4), C("DESC_ESC", 40), C("CD_ESOCIAL", 30), C("INI_VALID", 7), C("FIM_VALID", 7), C("ENT_01", 5),
          C("SAI_01", 5), N("DURJORNADA", 4), C("PERHORFLEX", 1), C("TPINTERV", 1), N("DURINTERV", 4),
          C("INIINTERV", 5), C("TERMINTERV", 5), cdes},
         {}},
        {"FOENTIDA.DBF",
         {N("CODIGO_ENT", 4), C("NOME_ENT", 40), C("CNPJ_ENT", 14), C("TIPO_ENT", 1)},
         {Tag("FOCODENT.CDX", "FOCODENT", "CODIGO_ENT")}},
        {"EVENTOS.dbf",
         {N("CODIGO_EVE", 4), C("DESC_EVE", 40), C("TIPO_EVE", 1), C("TPRUBR", 1), C("CD_ESOCIAL", 30),
          C("INI_VALID", 7), C("FIM_VALID", 7), C("NATRUBR", 4), C("CODINCCP", 2), C("CODINCIRRF", 2),
          C("CODINCFGTS", 2), C("CODINCSIND", 2), cdes},
         {Tag("FOCODEVE.CDX", "FOCODEVE", "CODIGO_EVE"), Tag("FODESEVE.CDX", "FODESEVE", "UPPER(DESC_EVE)")}},
        {"FOPLANO.dbf",
         {N("COD_PLANO", 4), N("CODIGO_EVE", 4), C("CNPJ_OPER", 14), C("REG_ANS", 6), C("NOME_PLA", 40)},
         {Tag("FOCODPLA.CDX", "FOCODEVE", "CODIGO_EVE")}},
        {"FUNCAO.dbf",
         {N("COD_FUNC", 4), C("NOME_FC", 40), C("CBO", 6), C("CD_ESOCIAL", 30), C("INI_VALID", 7), C("FIM_VALID", 7),
          C("CARGO", 1), cdes, C("DESC_FUNC", 40), C("CBO_FUNC", 6)},
         {Tag("FOCODFC.CDX", "FOCODFC", "COD_FUNC"), Tag("FONOMFC.CDX", "FONOMFC", "UPPER(NOME_FC)")}},
        {"FOHORAR.dbf", {N("COD_HOR", 4), C("DESC_HOR", 40)}, {Tag("FOCODHOR.cdx", "FOCODHOR", "COD_HOR")}},
        {"FOHORESC.dbf", {N("COD_HOR", 4), N("DIA_ESC", 1), N("COD_ESC", 4)}, {}},
        {"SINDICAT.dbf",
         {N("CODIGO_SID", 4), C("NOME_SID", 40), C("CNPJ_SID", 14)},
         {Tag("FOCODSID.CDX", "FOCODSID", "CODIGO_SID")}},
        {"FOREC_MOV.dbf", {N("CODFUN_REC", 6), N("CODIGO_EVE", 4), N("VALOR", 12, 2), N("REFER", 8, 2)}, {}},
        {"ES1200.dbf",
         {N("NO_REG", 8), C("PERAPUR", 7), C("INDAPUR", 1), N("CODTRAB", 6), C("CPF", 11), C("CODCATEG", 3),
          C("IDEDMDEV", 30), C("TP_TRAB", 1), C("INDMV", 1), cdes},
         {}},
        {"ES1200RE.dbf",
         {N("NO_REG", 8), C("IDEDMDEV", 30), N("CODIGO_EVE", 4), N("QTDRUBR", 8, 2), N("VRUNIT", 14, 2),
          N("VRRUBR", 14, 2)},
         {}},
        {"ES1200OE.dbf", {N("NO_REG", 8), C("TPINSC", 1), C("NRINSC", 14), N("VLRREMUNOE", 14, 2)}, {}},
        {"ES1200SA.dbf",
         {N("NO_REG", 8), N("COD_PLANO", 4), C("CPF_DEP", 11), N("VLRPGTIT", 12, 2), N("VLRPGDEP", 12, 2)},
         {}},
        {"ES1210.dbf",
         {N("NO_REG", 8), C("PERAPUR", 7), C("INDAPUR", 1), C("CPF", 11), N("CODTRAB", 6), C("TP_TRAB", 1), cdes},
         {}},
        {"ES1210rp.dbf", {N("NO_REG", 8), C("TPPGTO", 1), D("DTPGTO"), C("IDEDMDEV", 30), N("VRLIQ", 14, 2)}, {}},
        {"ES1210PA.dbf", {N("NO_REG", 8), N("CODIGO_EVE", 4), C("CPFBENEF", 11), N("VLRPENSAO", 14, 2)}, {}},
        {"ES1210F.dbf", {N("NO_REG", 8), C("TPREND", 2), N("VRRENDTRIB", 14, 2)}, {}},
        {"ES1210IA.dbf", {N("NO_REG", 8), C("INDRESBR", 1), N("VLRRENDIM", 14, 2)}, {}},
        {"ES1210RF.dbf", {N("NO_REG", 8), C("TPREND", 2), N("VLRDEDPREV", 14, 2)}, {}},
    };
}

std::string Chave(std::string_view arquivo) {
    std::string s(arquivo);
    if (auto p = s.rfind('.'); p != std::string::npos) s.erase(p);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

std::vector<std::string> TEstruturaTabela::ArquivosIndice() const {
    std::vector<std::string> r;
    for (const auto& i : indices)
        if (std::find(r.begin(), r.end(), i.arquivo) == r.end()) r.push_back(i.arquivo);
    return r;
}

const std::vector<TEstruturaTabela>& EstruturasTabelas() {
    static const std::vector<TEstruturaTabela> t = Monta();
    return t;
}

const TEstruturaTabela* EstruturaTabela(std::string_view arquivo) {
    const std::string k = Chave(arquivo);
    for (const auto& t : EstruturasTabelas())
        if (Chave(t.arquivo) == k) return &t;
    return nullptr;
}

} // namespace tarvex::payroll

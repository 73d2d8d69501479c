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
// Money: two decimals.
TDefCampo V(const char* n, int t = 14) {
    return {n, 'N', t, 2};
}
TIndiceEstrutura Tag(const char* arquivo, const char* nome, const char* expr) {
    return {arquivo, {nome, expr, "", false, false}};
}
std::vector<TDefCampo> operator+(std::vector<TDefCampo> a, const std::vector<TDefCampo>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const TDefCampo kCdes = N("CDES_REG", 8);
constexpr int kFuncionario = 5; // an employee's or a worker's code
constexpr int kAfastamento = 6; // a leave's code
constexpr int kObservacao = 254;

// The company record, the employer and its table events, the history and the totalizers.
std::vector<TEstruturaTabela> Empresa() {
    return {
        {"DADOS.dbf",
         {C("EMPRESA", 60), C("CGC", 18), C("CNAE", 7), C("RESP_BU", 40), C("CPF_BU", 14), C("FONE_BU", 15),
          C("EMAIL_BU", 60), C("EDINI_TAB", 7), D("DT_INIES"), C("MES_FO", 7), C("ESOCIAL", 1), C("ARQ_ENT", 1),
          C("ARQ_EVE", 1), C("ARQ_FUN", 1), C("ARQ_HOR", 1), C("ARQ_SID", 1), C("NRREGETT", 30)},
         {}},
        {"ES_1000.dbf",
         {N("NO_REG", 6),    C("CLASSTRIB", 2),
          C("NATJURID", 4),  C("INDCOOP", 1),
          C("INDCONSTR", 1), C("INDDESFOL", 1),
          C("INDOPREGP", 1), C("INDENTED", 1),
          C("INDETT", 1),    C("NRREGETT", 30),
          C("NMCTT", 70),    C("CPFCTT", 11),
          C("FONEFIXO", 13), C("FONECEL", 13),
          C("EMAIL", 60),    C("INDSITPJ", 1),
          C("INDSITPF", 1),  C("INIVALID", 7),
          C("FIMVALID", 7),  C("NMRAZAO", 100),
          C("NRINSC", 14),   kCdes},
         {}},
        {"ES_1005.dbf",
         {N("NO_REG", 6),      C("TPINSC", 1),      C("NRINSC", 14),
          C("INIVALID", 7),    C("FIMVALID", 7),    C("CNAEPREP", 7),
          N("ALIQRAT", 1),     N("FAP", 6, 4),      C("R_NRPROC", 20),
          C("R_CODSUSP", 14),  C("F_NRPROC", 20),   C("F_CODSUSP", 14),
          C("INDSUBSPOB", 1),  C("REGPT", 1),       C("APR_CONT", 1),
          C("APR_NRPROC", 20), C("NRINS_ED", 14),   C("CONTENTED", 1),
          C("PCD_CONT", 1),    C("PCD_NRPROC", 20), kCdes},
         {}},
        // TPINSC/NRINSC: the tax unit's inscription (S-1270 reads it).
        {"ES_1020.dbf",
         {N("NO_REG", 6), C("CD_ESOCIAL", 30), C("INIVALID", 7), C("FIMVALID", 7), C("TP_LOTA", 2), C("O_NRINS", 14),
          C("O_TPINS", 1), C("FPAS", 3), C("CDTERC", 4), C("CDTERC_SUS", 4), kCdes, C("TPINSC", 1), C("NRINSC", 14)},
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
        // INDMATPRO holds 1 to 8 and 99 (other matters).
        {"ES_PROCJ.dbf",
         {N("COD_REG", 6), C("TPPROC", 1), C("NRPROC", 20), C("INI_VALID", 7), C("FIM_VALID", 7), C("INDAUTORI", 1),
          N("INDMATPRO", 2), C("CODSUSP", 14), C("INDSUSP", 2), D("DTDECISAO"), C("INDDEPOS", 1), C("OBSERV", 60),
          kCdes, C("UFVARA", 2), N("CODMUNIC", 7), C("IDVARA", 4)},
         {}},
        // Health professionals who sign the certificates of a leave (FUNAFA/AUTAFA COD_PROFS = NO_REG).
        // OC_IDE: "1" CRM, "2" CRO, "3" RMS.
        {"ES_PROFS.dbf",
         {N("NO_REG", 6), C("CPF", 11), C("NOME", 70), C("OC_IDE", 1), C("OC_NR", 14), C("OC_UF", 2), C("PERAPUR", 7)},
         {}},
    };
}

// The tables several companies may share (placement flags of DADOS): pay items, health plans,
// functions, schedules, unions and their entities; and the sections.
std::vector<TEstruturaTabela> Cadastros() {
    return {
        // SECAO.CD_ESOCIAL is the section's lotação code, which the termination reads under the name
        // S_1020: one column.
        {"SECAO.dbf",
         {N("CODIGO_SEC", 4), C("NOME_SEC", 40), C("CD_ESOCIAL", 30), C("SEFIP", 1), N("NO_1005", 6)},
         {Tag("FOCODSEC.CDX", "FOCODSEC", "CODIGO_SEC")}},
        // TIPO: weekday of the schedule, "1" Sunday to "7" Saturday.
        {"FOTABESC.dbf",
         {N("COD_ESC", 4), C("DESC_ESC", 40), C("TIPO", 1), C("CD_ESOCIAL", 30), C("INI_VALID", 7), C("FIM_VALID", 7),
          C("ENT_01", 5), C("SAI_01", 5), N("DURJORNADA", 4), C("PERHORFLEX", 1), C("TPINTERV", 1), N("DURINTERV", 4),
          C("INIINTERV", 5), C("TERMINTERV", 5), kCdes},
         {}},
        // TIPO_ENT: "S" union, "P" pension fund. CGC_ENT as typed (punctuation allowed).
        {"FOENTIDA.DBF",
         {N("CODIGO_ENT", 4), C("DESC_ENT", 40), C("CGC_ENT", 18), C("TIPO_ENT", 1)},
         {Tag("FOCODENT.CDX", "FOCODENT", "CODIGO_ENT")}},
        // STATUS_EVE "N": an item no longer used, never sent in S-1010. OBS: its note to the service.
        {"EVENTOS.dbf",
         {N("CODIGO_EVE", 4), C("DESC_EVE", 40), C("TIPO_EVE", 1), C("TPRUBR", 1), C("CD_ESOCIAL", 30),
          C("INI_VALID", 7), C("FIM_VALID", 7), C("NATRUBR", 4), C("CODINCCP", 2), C("CODINCIRRF", 2),
          C("CODINCFGTS", 2), C("CODINCSIND", 2), kCdes, C("OBS", kObservacao), C("STATUS_EVE", 1)},
         {Tag("FOCODEVE.CDX", "FOCODEVE", "CODIGO_EVE"), Tag("FODESEVE.CDX", "FODESEVE", "UPPER(DESC_EVE)")}},
        // COD_PLA: the plan's code in five digits. REG_ANS is wider than the six characters of the
        // operator's registration, so that a longer one typed in is reported rather than cut.
        // CODIGO_EVE: the plan's deduction pay item (tag FOCODEVE, which the data module opens).
        {"FOPLANO.dbf",
         {C("COD_PLA", 5), N("CODIGO_EVE", 4), C("CNPJ_PLA", 14), C("REG_ANS", 10), C("NOME_PLA", 40)},
         {Tag("FOCODPLA.CDX", "FOCODEVE", "CODIGO_EVE"), Tag("FOCODPLA.CDX", "FOCODPLA", "COD_PLA")}},
        {"FUNCAO.dbf",
         {N("COD_FUNC", 4), C("DESC_FUNC", 100), C("CBO_FUNC", 6), C("CD_ESOCIAL", 30), C("INI_VALID", 7),
          C("FIM_VALID", 7), C("CARGO", 1), kCdes},
         {Tag("FOCODFC.CDX", "FOCODFC", "COD_FUNC"), Tag("FONOMFC.CDX", "FONOMFC", "UPPER(DESC_FUNC)")}},
        {"FOHORAR.dbf", {N("CODIGO_HOR", 4), C("DESC_HOR", 40)}, {Tag("FOCODHOR.cdx", "FOCODHOR", "CODIGO_HOR")}},
        // The days of a working timetable (FOHORAR) and the schedule of each day (FOTABESC).
        // DIA_ESC: 1 Monday to 7 Sunday, 8 a variable day.
        {"FOHORESC.dbf", {N("COD_HOR", 4), N("DIA_ESC", 1), N("COD_ESC", 4)}, {}},
        // The union's CNPJ is its entity's (CODENTIDA = FOENTIDA.CODIGO_ENT); MES_DTBASE its base month.
        {"SINDICAT.dbf",
         {N("CODIGO_SID", 4), C("NOME_SID", 60), N("CODENTIDA", 4), N("MES_DTBASE", 2)},
         {Tag("FOCODSID.CDX", "FOCODSID", "CODIGO_SID")}},
    };
}

// FUNCIONA: one record per employment contract. A person with two contracts has two records with
// the same CPF_FUN.
std::vector<TDefCampo> Funcionario() {
    const std::vector<TDefCampo> cadastro = {
        C("CODIGO_FUN", kFuncionario),
        C("NOME_FUN", 70),
        C("NMSOC", 70),
        C("CPF_FUN", 14),
        C("NO_PIS_FUN", 14),
        C("CD_ESOCIAL", 30), // matricula
        C("SITUAC_FUN", 1),  // "A" active, "D" dismissed, ...
        N("NO_1005", 6),     // establishment (ES_1005.NO_REG)
        N("SECAO_FUN", 4),   // section (SECAO.CODIGO_SEC)
        N("FUNCAO_FUN", 4),  // function (FUNCAO.COD_FUNC)
        N("HORARIO", 4),     // timetable (FOHORAR.CODIGO_HOR)
        N("SINDIC_FUN", 4),  // union (SINDICAT.CODIGO_SID)
        C("SINDICAL", 1),    // "1": a union member
        C("COD_PLANO", 5),   // health plan (FOPLANO.COD_PLA), blank or zero when none
        kCdes,
        C("REG_PRELIM", 40)};
    const std::vector<TDefCampo> pessoa = {
        C("SEXO_FUN", 1),   C("RACA_FUN", 1),   C("ESTCIV_FUN", 1), C("GRAU_I_FUN", 1), C("ES_1OEMP", 1),
        D("DT_NAS_FUN"),    C("COD_M_NAS", 7),  C("UF_NAS", 2),     C("PAIS_NASC", 3),  C("PAIS_NAC", 3),
        C("MAE_FUN", 70),   C("PAI_FUN", 70),   C("TRAAPOS", 1),    C("FONE_FUN", 15),  C("FONE2_FUN", 15),
        C("EMAIL_FUN", 60), C("EMAIL2_FUN", 60)};
    const std::vector<TDefCampo> documentos = {
        C("CART_FUN", 11),   C("SERIE_FUN", 5), C("UF_CART_FU", 2), C("RIC_NO", 14),  C("RIC_EMIS", 20), D("RIC_DTEXP"),
        C("CART_I_FUN", 14), C("CI_EXP", 20),   D("CI_DTEXP"),      C("RNE_NO", 14),  C("RNE_EMIS", 20), D("RNE_DTEX"),
        C("OC_NO", 14),      C("OC_EMIS", 20),  D("OC_DTEXP"),      D("OC_DTVAL"),    C("CNH_NO", 12),   D("CNH_DTEXP"),
        C("CNH_UFEMIS", 2),  D("CNH_DTVAL"),    D("CNH_DTPHAB"),    C("CNH_CATEG", 2)};
    // The address in Brazil; REX_*: the address abroad; TE_* and E_CLASTRA: a foreign worker.
    const std::vector<TDefCampo> endereco = {
        C("TP_LOGRAD", 4),  C("END_FUN", 80),  C("NRO_FUN", 10),         C("COMPL_FUN", 30),  C("BAIRRO_FUN", 60),
        C("CEP_FUN", 9),    C("COD_MUN", 7),   C("CIDADE_FUN", 50),      C("ESTADO_FUN", 2),  C("REX_PAIS", 3),
        C("REX_L_DES", 80), C("REX_L_NO", 10), C("REX_COMPL", 30),       C("REX_BAIRRO", 60), C("REX_CIDADE", 50),
        C("REX_CEP", 12),   D("TE_DT_CHE"),    C("E_CLASTRA", 2),        C("TE_CASADO", 1),   C("TE_FILHOS", 1),
        C("DEF_MOT", 1),    C("DEF_VIS", 1),   C("DEF_AUD", 1),          C("DEF_MENT", 1),    C("DEF_INTE", 1),
        C("DEF_REAB", 1),   C("DEF_COTA", 1),  C("DEF_OBS", kObservacao)};
    // SITAFA_ES and DT_DEM_FUN: the reason and start of a leave in progress at admission, for
    // contracts older than the company's eSocial start. DSCTPJORN: the working time of a contract
    // of "other kinds of working time" (TPJORNADA 9), in the hundred characters the service takes;
    // DSCSALVAR is the pay's own description.
    const std::vector<TDefCampo> contrato = {C("TP_REG_TRA", 1),        C("TP_REG_PRE", 1),
                                             D("DT_ADM_FUN"),           C("TP_ADM_ES", 1),
                                             C("IND_ADMIS", 1),         C("TPREGJOR", 1),
                                             C("NATATIVIDA", 1),        C("CODCATEG", 3),
                                             D("DT_OPC_FUN"),           C("SITAFA_ES", 2),
                                             D("DT_DEM_FUN"),           V("SAL_CONT", 12),
                                             C("TP_SAL_FUN", 1),        C("DSCSALVAR", kObservacao),
                                             C("CONT_TP", 1),           D("CONT_DTTER"),
                                             C("CLAUASSEC", 1),         N("NO_HOR_SEM", 5, 2),
                                             N("NO_HOR_FUN", 6, 2),     C("TPJORNADA", 1),
                                             C("DSCTPJORN", 100),       C("OCOR_FUN", 2),
                                             C("OBS_FUN", kObservacao), C("MENNR_PROC", 21),
                                             C("NO_PRO_JUD", 21)};
    // A temporary worker (T_*): legal ground, reason, kind of hiring, the client the worker serves
    // (T_TPINSTOM/T_NRINSTOM, the eSocial ideTomadorServ), the client's establishment where that
    // differs (T_TPINSVIN/T_NRINSVIN) and the CPF of the worker replaced.
    // A statutory servant (EST_*): kind of appointment (indProvim), kind of post (tpProv),
    // appointment, taking of office and start dates, social-security plan (tpPlanRP).
    // A contract taken over from another employer (EANT_*, DT_TRANSF).
    const std::vector<TDefCampo> vinculo = {
        C("T_HIPLEG", 1),    C("T_JUSTCONT", kObservacao), C("T_TPCONT", 1),    C("T_TPINSTOM", 1),
        C("T_NRINSTOM", 14), C("T_TPINSVIN", 1),           C("T_NRINSVIN", 14), C("T_CPFTSUBS", 11),
        C("EST_INDPRO", 1),  C("EST_TPPROV", 1),           D("EST_DTNOME"),     D("EST_DTPOSS"),
        D("EST_DTEXER"),     C("EST_TPPLAN", 1),           C("EANT_CNPJ", 14),  D("DT_TRANSF"),
        C("EANT_MAT", 30),   C("EANT_OBS", kObservacao)};
    return cadastro + pessoa + documentos + endereco + contrato + vinculo;
}

// A leave (FUNAFA for employees, AUTAFA for workers without employment link, same columns).
// CODAFA_AFA is the payroll's own leave code; CODMOTAFA the eSocial reason. TPACIDTRA: the kind of
// traffic accident (reasons 01 and 03), and for a worker lent to another body the burden of pay.
// Certificates: CODCID01 to CODCID09 as typed ("J11.1"), the days DIAS_AFA, the professional
// COD_PROFS. ST_ES "S": the leave goes to eSocial.
std::vector<TDefCampo> Afastamento() {
    return {C("CODIGO_AFA", kAfastamento),
            C("CODFUN_AFA", kFuncionario),
            C("CODAFA_AFA", 2),
            C("CODMOTAFA", 2),
            D("DTINI_AFA"),
            D("DTFIM_AFA"),
            N("DIAS_AFA", 3),
            C("INFOMTV", 1),
            C("TPACIDTRA", 1),
            C("OBS_AFA", kObservacao),
            C("CNPJCESS", 14),
            C("CODCID01", 6),
            C("CODCID02", 6),
            C("CODCID03", 6),
            C("CODCID04", 6),
            C("CODCID05", 6),
            C("CODCID06", 6),
            C("CODCID07", 6),
            C("CODCID08", 6),
            C("CODCID09", 6),
            N("COD_PROFS", 6),
            C("ST_ES", 1),
            kCdes};
}

// A termination. The severance amounts CAM*_2/CA*_2 each belong to one pay item (the builder's
// table), the EVE* columns name the pay items of the last six amounts. AVISOTRAB "N": the notice
// was not worked; DT_PROJAPI its projected end. CONS_*: the payroll loan guaranteed by the FGTS.
std::vector<TDefCampo> Rescisao() {
    std::vector<TDefCampo> c = {C("CODFUN_REC", kFuncionario),
                                D("DT_DEM"),
                                C("MTVDESL", 2),
                                C("AVISOTRAB", 1),
                                D("DT_PROJAPI"),
                                C("PENSALIM", 1),
                                N("PERCALIM", 5, 2),
                                V("VRALIM", 12),
                                C("NRCERTO", 32),
                                C("NRPROCT", 21),
                                C("INDCUMAV", 1),
                                C("OBS_RES", kObservacao),
                                C("CNPJSUC", 14),
                                C("INDSIMP", 1),
                                D("DT_FIMQU"),
                                C("CONS_ID", 1),
                                C("CONS_INS", 5),
                                C("CONS_NRC", 15)};
    for (const char* v :
         {"CAM28_2", "CAM26_2", "CAM31_2", "CAM33_2", "CAM39_2", "CAM42_2", "CAM45_2", "CAM36_2", "CAM40_2", "CAM29_2",
          "CAM34_2", "CAM32_2", "CAM37_2", "CAM35_2", "CAM38_2", "CAM41_2", "CA52_2"})
        c.push_back(V(v, 12));
    for (const auto& [eve, valor] :
         {std::pair{"EVE42", "CAM43_2"}, std::pair{"EVE43", "CAM46_2"}, std::pair{"EVE44", "CA44_2"},
          std::pair{"EVE45", "CA45_2"}, std::pair{"EVE51", "CAM47_2"}, std::pair{"EVE53", "CA53_2"}}) {
        c.push_back(N(eve, 4));
        c.push_back(V(valor, 12));
    }
    c.push_back(kCdes);
    return c;
}

// Employees, their dependants and lifecycle records; workers without employment link.
std::vector<TEstruturaTabela> Trabalhadores() {
    return {
        {"FUNCIONA.dbf",
         Funcionario(),
         {Tag("FOCODFUN.CDX", "FOCODFUN", "CODIGO_FUN"), Tag("FODATFUN.CDX", "FODATFUN", "DTOS(DT_ADM_FUN)+CODIGO_FUN"),
          Tag("FONOMFUN.CDX", "FONOMFUN", "UPPER(NOME_FUN)")}},
        {"FODEPEND.dbf",
         {C("CODIGO_FUN", kFuncionario), N("SEQ_DEP", 2), C("TP_E_DEP", 2), C("NOME_DEP", 70), D("DTNASC_DEP"),
          C("DEP_CPF", 14), C("DEP_IRRF", 1), C("DEP_SF", 1), C("DEP_INCT", 1)},
         {Tag("FOCODDEP.CDX", "FOCODDEP", "CODIGO_FUN+STR(SEQ_DEP,2)")}},
        {"FUNAFA.dbf",
         Afastamento(),
         {Tag("FOCODAFA.CDX", "FOCODAFA", "CODIGO_AFA"),
          Tag("FOFUNAFA.CDX", "FOFUNAFA", "CODFUN_AFA+DTOS(DTINI_AFA)")}},
        {"AUTAFA.dbf",
         Afastamento(),
         {Tag("FOCODAAU.CDX", "FOCODAAU", "CODIGO_AFA"),
          Tag("FOFUNAAU.CDX", "FOFUNAAU", "CODFUN_AFA+DTOS(DTINI_AFA)")}},
        // A notice of dismissal, or its cancellation (DTCANCAV filled).
        {"FO_AVISOP.DBF",
         {N("NO_REG", 8), C("CODIGO_FUN", kFuncionario), D("DTAVPRV"), D("DTPREVDES"), C("TPAVPREV", 1),
          C("OBS", kObservacao), D("DTCANCAV"), C("MTVCANC", 1), C("OBS_CANC", kObservacao), kCdes},
         {}},
        // A call of an intermittent worker: its own agreement code (COD_CONV), the schedule, the
        // period, the expected payment date, and the place of work (LOC_IND "1": the address below;
        // "2": the employer's own establishment).
        {"ES_2260.dbf",
         {N("NO_REG", 8), C("CODIGO_FUN", kFuncionario), C("COD_CONV", 30), N("COD_ESC", 4), D("DTINICIO"), D("DTFIM"),
          D("DTPREVPGTO"), C("DSC_JOR", kObservacao), C("LOC_IND", 1), C("LOC_TPLOG", 4), C("LOC_DSC", 80),
          C("LOC_NRLOG", 10), C("LOC_COMPL", 30), C("LOC_BAIRRO", 60), C("LOC_CEP", 9), C("LOC_CODMUN", 7),
          C("LOC_UF", 2), kCdes},
         {}},
        // A reinstatement: DTEFTRET the day the worker came back, DTEFEITO the day the
        // reinstatement takes effect from.
        {"ES_2298.dbf",
         {N("NO_REG", 8), C("CODIGO_FUN", kFuncionario), C("TPREINT", 1), C("NRPROCJUD", 21), D("DTEFTRET"),
          D("DTEFEITO"), C("INDPGTOJUI", 1), kCdes},
         {}},
        {"FORECISA.dbf", Rescisao(), {Tag("FOCODREC.CDX", "FOCODREC", "CODFUN_REC")}},
        // Other pay items of a termination.
        {"FOREC_MOV.dbf",
         {C("CODFUN_REC", kFuncionario), N("CODEVE_REC", 4), N("QTDEVE_REC", 8, 2), V("VR_EVE_REC", 12)},
         {}},
        // The register of workers without employment link (TSV).
        {"FOCADAUT.dbf",
         {C("CODCAD_AUT", kFuncionario),
          C("NOME_AUT", 70),
          C("CPF_AUT", 14),
          C("INSC_AUT", 14),
          C("SEXO", 1),
          C("RACACOR", 1),
          C("GRAUINSTR", 1),
          C("ESTCIV", 1),
          D("DATA_NAS"),
          C("NAS_CODMU", 7),
          C("NAS_UF", 2),
          C("NAS_PAIS", 3),
          C("NAS_P_NAC", 3),
          C("MAE_AUT", 70),
          C("PAI_AUT", 70),
          C("DEF_FIS", 1),
          C("DEF_VIS", 1),
          C("DEF_AUD", 1),
          C("DEF_MENT", 1),
          C("DEF_INTE", 1),
          C("DEF_REAB", 1),
          C("END_TP", 4),
          C("END_AUT", 80),
          C("NRO_AUT", 10),
          C("COMPL_AUT", 30),
          C("BAIRRO_AUT", 60),
          C("CEP_AUT", 9),
          C("END_CODM", 7),
          C("ESTADO_AUT", 2),
          C("TRABAPOS", 1),
          C("FONE_AUT", 15),
          D("DATA_ADM"),
          D("DATA_DES"),
          C("CODCATEG", 3),
          C("CBO_AUT", 6),
          N("CODFUN_AUT", 4),
          C("TP_SAL_AUT", 1),
          V("VR_SAL_AUT", 12),
          C("DSCSALVAR", kObservacao),
          kCdes},
         {Tag("FOCCDAUT.CDX", "FOCCDAUT", "CODCAD_AUT")}},
        // Payments to workers without employment link: CODIGO_AUT the payment's code, CODAUT_AUT
        // the worker's (FOCADAUT.CODCAD_AUT). The worker's name and documents are the register's;
        // the name index file keeps its name and orders the payments by worker.
        {"FOAUTONO.DBF",
         {C("CODIGO_AUT", kFuncionario), C("CODAUT_AUT", kFuncionario), N("SECAO_AUT", 4), V("VRSAL_AUT", 12),
          V("VR_GPS", 12), N("DIAS_TRAB", 2), kCdes},
         {Tag("FOCODAUT.CDX", "FOCODAUT", "CODIGO_AUT"), Tag("FONOMAUT.CDX", "FONOMAUT", "CODAUT_AUT+CODIGO_AUT")}},
    };
}

// The staging tables of the payroll month, filled by the payroll suite. ES1200: one row per
// demonstrative of a worker (TP_TRAB "F" an employee, CODTRAB its CODIGO_FUN; any other value a
// worker without employment link, CODTRAB its CODCAD_AUT); a 13th-salary row has INDAPUR "2" and
// the year as PERAPUR. ES1210: one row per payment; TP_PGTO 1 the month's pay, 7 vacation, 9 pay of
// earlier periods. A vacation payment's periods (ES1210F) and their pay items (ES1210RF) carry the
// period's number SEQ_GOZO; an item with SEQ_GOZO 0 belongs to every period of its payment.
std::vector<TEstruturaTabela> Folha() {
    const std::vector<TDefCampo> rubrica = {N("CODIGO_EVE", 4), N("QTDE", 8, 2), N("FATOR_EVE", 9, 4), V("VR_UNIT"),
                                            V("VR_TOTAL")};
    return {
        {"ES1200.dbf",
         {N("NO_REG", 8), C("PERAPUR", 7), C("INDAPUR", 1), C("CODTRAB", kFuncionario), C("CPF", 11), C("TP_TRAB", 1),
          C("IDEDMDEV", 30), C("CODCATEG", 3), C("CODLOTACAO", 30), N("QTDDIASAV", 2), C("INDSIMPLES", 1),
          C("GRAUEXP", 2), C("INDMV", 1), kCdes},
         {}},
        {"ES1200RE.dbf", std::vector<TDefCampo>{N("NO_REG", 8), C("IDEDMDEV", 30)} + rubrica, {}},
        {"ES1200OE.dbf", {N("NO_REG", 8), C("TPINSC", 1), C("NRINSC", 14), C("CODCATEG", 3), V("VLRRENUMOE")}, {}},
        // Health-plan payments of a demonstrative: the holder's (VLRPGTIT) and each dependant's.
        {"ES1200SA.dbf",
         {N("NO_REG", 8), C("COD_PLANO", 5), V("VLRPGTIT", 12), V("VLRPGDEP", 12), C("TPDEP", 2), C("CPFDEP", 11),
          C("NMDEP", 70), D("DTNASCTO")},
         {}},
        {"ES1210.dbf",
         {N("NO_REG", 8), C("PERAPUR", 7), C("INDAPUR", 1), C("CPF", 11), C("CODTRAB", kFuncionario), C("TP_TRAB", 1),
          V("VRDEDDEP", 12), C("PER_REF", 7), D("DT_PGTO"), C("TP_PGTO", 2), C("INDRESBR", 1), C("IDEDMDEV", 30),
          C("INDPGTOTOT", 1), V("VR_LIQUI"), kCdes},
         {}},
        {"ES1210rp.dbf", {N("NO_REG", 8), N("CODIGO_EVE", 4), N("QTDE", 8, 2), V("VR_TOTAL")}, {}},
        // Alimony beneficiaries of one pay item of a payment.
        {"ES1210PA.dbf",
         {N("NO_REG", 8), N("CODIGO_EVE", 4), C("CPFBENIF", 11), D("DTNASCBEN"), C("NMBENEFIC", 70), V("VRPENSAO")},
         {}},
        {"ES1210F.dbf",
         {N("NO_REG", 8), N("SEQ_GOZO", 2), C("CATEGOR", 3), D("DTINIGOZ"), N("QTDDIAS", 2), V("VR_LIQ")},
         {}},
        {"ES1210RF.dbf", std::vector<TDefCampo>{N("NO_REG", 8), N("SEQ_GOZO", 2)} + rubrica, {}},
        // Tax bases of a payment of earlier periods.
        {"ES1210IA.dbf", {N("NO_REG", 8), C("CODCATEG", 3), C("TIPO_BASE", 2), V("VALOR_BASE")}, {}},
    };
}

// The other periodic staging tables: rural production bought (ES_1250, producers ES_1250P,
// invoices ES_1250N) and sold (ES_1260, acquirers ES_1260A, invoices ES_1260N) by an establishment
// (COD_S1005 = ES_1005.NO_REG); pay of casual workers by tax unit (ES_1270, COD_S1020 =
// ES_1020.CD_ESOCIAL); complementary information of the period (ES_1280); union contributions
// (ES_1300, COD_ENT = FOENTIDA.CODIGO_ENT).
// ES_1280 carries the establishment (COD_S1005) the Individual tab shows with it.
// ES_1280: the employer whose payroll tax is replaced fills INDSUBSPAT ("1" wholly, "2" partly)
// and the reduction PERCREDCON; one with a concomitant activity under the Simples fills FATORMES
// and FATOR13. Either pair stays blank (zero) for an employer of neither kind.
std::vector<TEstruturaTabela> Periodicos() {
    const std::vector<TDefCampo> notas = {C("NF_SERIE", 5), C("NF_NRDOC", 20), D("NF_DTEMIS"), V("NF_VRBRUTO"),
                                          V("NF_VRCPDPR"),  V("NF_RATDPR"),    V("NF_VRSEND")};
    const std::vector<TDefCampo> periodo = {N("NO_REG", 8), C("PERAPUR", 7), C("INDAPUR", 1)};
    return {
        {"ES_1250.dbf", periodo + std::vector<TDefCampo>{N("COD_S1005", 6), kCdes}, {}},
        {"ES_1250P.dbf",
         {N("NO_REG", 8), N("NO_S1250", 8), C("ADQ_IND", 1), C("PRO_TPINS", 1), C("PRO_NRINS", 14), V("PRO_VRBRUT"),
          V("PRO_VRCPD"), V("PRO_VRRATD"), V("PRO_VRSEND"), C("PJD_NR", 21), C("PJD_CODSUS", 14), V("PJD_VRCPNR"),
          V("PJD_VRRATR"), V("PJD_VRSENR")},
         {}},
        {"ES_1250N.dbf", std::vector<TDefCampo>{N("NO_REG", 8), N("NO_S1250P", 8)} + notas, {}},
        {"ES_1260.dbf", periodo + std::vector<TDefCampo>{N("COD_S1005", 6), kCdes}, {}},
        // PJD_TP: "1" administrative, "2" judicial.
        {"ES_1260A.dbf",
         {N("NO_REG", 8), N("NO_S1260", 8), C("COM_IND", 1), C("ADQ_TPINS", 1), C("ADQ_NRINS", 14), V("ADQ_VRCOM"),
          C("PJD_TP", 1), C("PJD_NR", 21), C("PJD_CODSUS", 14), V("PJD_VRCPS"), V("PJD_VRRATS"), V("PJD_VRSENA")},
         {}},
        {"ES_1260N.dbf", std::vector<TDefCampo>{N("NO_REG", 8), N("NO_S1260A", 8)} + notas, {}},
        {"ES_1270.dbf",
         periodo + std::vector<TDefCampo>{C("COD_S1020", 30), V("VRBCCP_00"), V("VRBCCP_15"), V("VRBCCP_20"),
                                          V("VRBCCP_25"), V("VRBCCP_13"), V("VRBCFGTS"), V("VRDESCCP"), kCdes},
         {}},
        {"ES_1280.dbf",
         periodo + std::vector<TDefCampo>{N("COD_S1005", 6), C("INDSUBSPAT", 1), N("PERCREDCON", 6, 2),
                                          N("FATORMES", 6, 4), N("FATOR13", 6, 2), kCdes},
         {}},
        // TPCONTRIB: "1" union, "2" associative, "3" assistance, "4" confederative contribution.
        {"ES_1300.dbf",
         periodo + std::vector<TDefCampo>{N("COD_ENT", 4), C("TPCONTRIB", 1), V("VRCONTRIB"), kCdes},
         {}},
    };
}

std::vector<TEstruturaTabela> Monta() {
    std::vector<TEstruturaTabela> t;
    for (auto&& familia : {Empresa(), Cadastros(), Trabalhadores(), Folha(), Periodicos()})
        t.insert(t.end(), familia.begin(), familia.end());
    return t;
}

std::string Maiusc(std::string_view texto) {
    std::string s(texto);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A table file's name without extension, in upper case.
std::string Chave(std::string_view arquivo) {
    return Maiusc(arquivo.substr(0, std::min(arquivo.size(), arquivo.rfind('.'))));
}

} // namespace

std::vector<std::string> TEstruturaTabela::ArquivosIndice() const {
    std::vector<std::string> r;
    for (const auto& i : indices)
        if (std::find(r.begin(), r.end(), i.arquivo) == r.end()) r.push_back(i.arquivo);
    return r;
}

const dbf::TDefCampo* TEstruturaTabela::Campo(std::string_view nome) const {
    const std::string k = Maiusc(nome);
    for (const auto& c : campos)
        if (Maiusc(c.nome) == k) return &c;
    return nullptr;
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

// The registry of buildable events. One line per event and record type; the order is the order in
// which the selection walk looks at the boxes.
#include "builders/RegistroBuilders.h"

#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

#include <set>

namespace tarvex::builders {

namespace {

using T = TTipoEvento;
using N = TNaoEnviado;

// Builds a shortcut that carries only its number, caption, group and exclusion code. descricao and
// aoLocalizar stay null and reciboPorCdesReg stays false, so the record it opens gets no
// description look-up and gives no company header values. The periodic and worker lines use it;
// the table lines spell their shortcut out with designated initializers so they can set the
// look-up functions.
TAtalhoIndividual Atalho(int atalho, const char* texto, int grupo = -1, const char* exclusao = nullptr) {
    TAtalhoIndividual a;
    a.atalho = atalho;
    a.texto = texto;
    a.grupo = grupo;
    a.exclusao = exclusao;
    return a;
}

// Builds the record a receipt marks: the dataset and key column named here and the column set,
// which is CDES_REG unless given (S-2190 passes REG_PRELIM). tipoReg and largura are left empty
// here for TiposRegistro, which copies them from the registry line.
payroll::TTipoRegistro Marca(const char* conjunto, const char* chave, const char* coluna = "CDES_REG") {
    payroll::TTipoRegistro m;
    m.conjunto = conjunto;
    m.chave = chave;
    m.coluna = coluna;
    return m;
}

// Builds the table once for RegistroBuilders. Its order is a contract read in several places. The
// selection walk looks at the boxes in this order. RegistroDe and RegistroDoCodigo return the
// first line of an event, so S-1200 and S-1210 give their employee lines (52, 53) before the TSV
// lines (65, 66). TiposRegistro keeps the first line of each record type, and EventosComBuilder
// only folds codes that follow each other.
std::vector<TRegistroBuilder> Monta() {
    // Each line omits the fields that keep their TRegistroBuilder default. No caixa means no box
    // in the window. No gera means TemBuilder is false and Constroi builds nothing. ordemLote 0
    // keeps the line off the batch-of-tables tab. limite stays kMaxEventosLote except on S-2200,
    // S-2300 and the first S-2230, which set 1. Designated initializers must follow the member
    // order of TRegistroBuilder and TPercurso, so a new field goes in its declared place.
    return {
        // ------------------------------------------------------------ employer and tables
        {.tipo = T::teS1000,
         .codigo = "S-1000",
         .tipoReg = 56,
         .tipoTexto = "Empresa",
         .conjunto = "adst_S1000",
         .chave = "NO_REG",
         .naoEnviado = N::CdesReg,
         .ordemLote = 1,
         .caixa = "cbS1000",
         .familiaTabelas = true,
         .unico = true,
         .percurso = {.andamentoSempre = true},
         .atalhos = {{.atalho = 25,
                      .texto = "Empresa/Empregador - S-1000",
                      .grupo = 0,
                      .descricao = DescricaoS1000,
                      .aoLocalizar = CabecalhoS1000}},
         .marcacao = Marca("adst_S1000", "NO_REG"),
         .gera = GeraS1000},
        {.tipo = T::teS1005,
         .codigo = "S-1005",
         .tipoReg = 57,
         .tipoTexto = "Estabelecimentos/CEI",
         .conjunto = "adst_S1005",
         .chave = "NO_REG",
         .naoEnviado = N::CdesReg,
         .ordemLote = 2,
         .caixa = "cbS1005",
         .familiaTabelas = true,
         .percurso = {.andamentoSempre = true},
         .atalhos = {{.atalho = 6,
                      .texto = "Estabelecimento(SEFIP/Obra) - S-1005",
                      .descricao = DescricaoS1005,
                      .aoLocalizar = CabecalhoS1005}},
         .marcacao = Marca("adst_S1005", "NO_REG"),
         .gera = GeraS1005},
        {.tipo = T::teS1010,
         .codigo = "S-1010",
         .tipoReg = 49,
         .tipoTexto = "Rubricas",
         .conjunto = "adsq_Eventos",
         .chave = "CODIGO_EVE",
         .naoEnviado = N::SemRecibo,
         .ordemLote = 6,
         .caixa = "cbS1010",
         .familiaTabelas = true,
         .percurso = {.conjunto = "adst_EVENTOS",
                      .continua = true,
                      .elegivel = RubricaAtiva,
                      .localizaPor = "CODIGO_EVE",
                      .contadosPorLote = 48,
                      .faixa = "Rubricas de:",
                      .encerra = true},
         .atalhos = {{.atalho = 7, .texto = "Evento(Rubrica) -  S-1010", .descricao = DescricaoS1010}},
         .marcacao = Marca("adst_EVENTOS", "CODIGO_EVE"),
         .gera = GeraS1010},
        {.tipo = T::teS1020,
         .codigo = "S-1020",
         .tipoReg = 47,
         .tipoTexto = "S-1020",
         .conjunto = "adst_S1020",
         .chave = "NO_REG",
         .naoEnviado = N::CdesReg,
         .ordemLote = 3,
         .caixa = "cbS1020",
         .familiaTabelas = true,
         // Each section of the payroll that goes to the government (SEFIP "S") is sent through its
         // lotação row of ES_1020 (same CD_ESOCIAL).
         .percurso = {.conjunto = "adsq_SECAO",
                      .elegivel = SecaoDoGoverno,
                      .localizaPor = "CD_ESOCIAL",
                      .andamentoSempre = true},
         .atalhos = {{.atalho = 5, .texto = "Seção(Lotação/Departamento) - S-1020", .descricao = DescricaoS1020}},
         .marcacao = Marca("adst_S1020", "NO_REG"),
         .gera = GeraS1020},
        {.tipo = T::teS1030,
         .codigo = "S-1030",
         .tipoReg = 48,
         .tipoTexto = "Funções ",
         .conjunto = "adst_FUNCAO",
         .chave = "COD_FUNC",
         .naoEnviado = N::SemRecibo,
         .ordemLote = 4,
         .caixa = "cbS1030",
         .familiaTabelas = true,
         .percurso = {.continua = true, .elegivel = FuncaoDescrita, .faixa = "Funções de:", .encerra = true},
         .atalhos = {{.atalho = 4, .texto = "Função - S-1030", .descricao = DescricaoS1030}},
         .marcacao = Marca("adst_FUNCAO", "COD_FUNC"),
         .gera = GeraS1030},
        {.tipo = T::teS1050,
         .codigo = "S-1050",
         .tipoReg = 50,
         .tipoTexto = "FOTABESC",
         .conjunto = "adsq_FOTABESC",
         .chave = "COD_ESC",
         .naoEnviado = N::SemRecibo,
         .ordemLote = 5,
         .caixa = "cbS1050",
         .familiaTabelas = true,
         .percurso = {.encerra = true},
         .atalhos = {{.atalho = 9, .texto = "Horário de Estaca - S-1050", .descricao = DescricaoS1050}},
         .marcacao = Marca("adst_FOTABESC", "COD_ESC"),
         .gera = GeraS1050},
        {.tipo = T::teS1070,
         .codigo = "S-1070",
         .tipoReg = 55,
         .tipoTexto = "Processos Jud",
         .conjunto = "adst_ES_PROCJ",
         .chave = "COD_REG",
         .naoEnviado = N::CdesReg,
         .caixa = "cbS1070",
         .familiaTabelas = true,
         .percurso = {.encerra = true},
         .atalhos = {{.atalho = 10,
                      .texto = "Processos Judiciais - S-1070",
                      .descricao = DescricaoS1070,
                      .reciboPorCdesReg = true}},
         .marcacao = Marca("adst_ES_PROCJ", "COD_REG"),
         .gera = GeraS1070},
        // Optional, never offered: registered once per function record by its builder.
        {.tipo = T::teS1040,
         .codigo = "S-1040",
         .tipoReg = 48,
         .tipoTexto = "Funções/Cargo",
         .conjunto = "adst_FUNCAO",
         .chave = "COD_FUNC",
         .marcacao = Marca("adst_FUNCAO", "COD_FUNC")},

        // ------------------------------------------------------------ periodic
        {.tipo = T::teS1200,
         .codigo = "S-1200",
         .tipoReg = 52,
         .tipoTexto = "Remuneração ",
         .conjunto = "adst_FUNCIONARIOS",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .naoEnviado = N::SemRecibo,
         .grupo = 2,
         .ordemLote = 10,
         .caixa = "cbS1200",
         .exclusaoS3000 = true,
         .porPeriodo = true,
         .atalhos = {Atalho(26, "Remuneração - S-1200", 2, "S1200"), Atalho(46, "Remuneração - S-1200", 2, "S1200")}},
        {.tipo = T::teS1200,
         .codigo = "S-1200",
         .tipoReg = 65,
         .tipoTexto = "Remuneração ",
         .conjunto = "adst_FOCADAUT",
         .chave = "CODCAD_AUT",
         .largura = 5,
         .naoEnviado = N::SemRecibo,
         .grupo = 2,
         .exclusaoS3000 = true,
         .porPeriodo = true,
         .atalhos = {Atalho(29, "Remuneração - S-1200 - TSV", 2, "S1200")},
         .marcacao = Marca("adst_FOAUTONOMO", "CODAUT_AUT")},
        {.tipo = T::teS1210,
         .codigo = "S-1210",
         .tipoReg = 53,
         .tipoTexto = "Renum. Pgto ",
         .conjunto = "adst_FUNCIONARIOS",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .naoEnviado = N::SemRecibo,
         .grupo = 2,
         .ordemLote = 11,
         .caixa = "cbS1210",
         .exclusaoS3000 = true,
         .porPeriodo = true,
         .atalhos = {Atalho(27, "Pagamentos - S-1210", 2, "S1210"), Atalho(47, "Pagamentos - S-1210", 2, "S1210")}},
        {.tipo = T::teS1210,
         .codigo = "S-1210",
         .tipoReg = 66,
         .tipoTexto = "Renum. Pgto ",
         .conjunto = "adst_FOCADAUT",
         .chave = "CODCAD_AUT",
         .largura = 5,
         .naoEnviado = N::SemRecibo,
         .grupo = 2,
         .exclusaoS3000 = true,
         .porPeriodo = true,
         .atalhos = {Atalho(30, "Remuneração - S-1210 TSV", 2, "S1200")},
         .marcacao = Marca("adst_FOAUTONOMO", "CODAUT_AUT")},
        {.tipo = T::teS1250,
         .codigo = "S-1250",
         .tipoReg = 76,
         .tipoTexto = "Aquis. Prod.Rural",
         .conjunto = "adst_S1250",
         .chave = "NO_REG",
         .grupo = 2,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(40, "Aquisição de Produção Rural S-1250", 2, "S1250")}},
        {.tipo = T::teS1260,
         .codigo = "S-1260",
         .tipoReg = 77,
         .tipoTexto = "Com. Prod.Rural Física",
         .conjunto = "adst_S1260",
         .chave = "NO_REG",
         .grupo = 2,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(41, "Comercialização da Produção Rural Pessoa Fisical S-1260", 2, "S1260")}},
        {.tipo = T::teS1270,
         .codigo = "S-1270",
         .tipoReg = 73,
         .tipoTexto = "S-1270",
         .conjunto = "adst_S1270",
         .chave = "NO_REG",
         .grupo = 2,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(37, "Contratação de Trabalhadores Avulsos Não Portuários - S-1270", 2, "S1270")}},
        {.tipo = T::teS1280,
         .codigo = "S-1280",
         .tipoReg = 74,
         .tipoTexto = "S-1280",
         .conjunto = "adst_S1280",
         .chave = "NO_REG",
         .grupo = 2,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(38, "Informações Complementares aos Eventos Periódicos S-1280", 2, "S1280")}},
        {.tipo = T::teS1300,
         .codigo = "S-1300",
         .tipoReg = 75,
         .tipoTexto = "S-1300",
         .conjunto = "adst_S1300",
         .chave = "NO_REG",
         .grupo = 2,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(39, "Contribuição Sindical Patronal S-1300", 2, "S1300")}},
        // The period events carry no record key: their results are matched by their Id alone.
        {.tipo = T::teS1295,
         .codigo = "S-1295",
         .tipoReg = 0,
         .tipoTexto = "Contigência S-1295",
         .grupo = 2,
         .caixa = "cbS1295"},
        {.tipo = T::teS1298,
         .codigo = "S-1298",
         .tipoReg = 0,
         .tipoTexto = "Reabertura Periódicos",
         .grupo = 2,
         .caixa = "cbS1298"},
        {.tipo = T::teS1299,
         .codigo = "S-1299",
         .tipoReg = 0,
         .tipoTexto = "Fechamento S-1299",
         .grupo = 2,
         .caixa = "cbS1299"},

        // ------------------------------------------------------------ workers
        {.tipo = T::teS2200,
         .codigo = "S-2200",
         .tipoReg = 51,
         .tipoTexto = "Funcionário",
         .conjunto = "adst_FUNCIONARIOS",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .naoEnviado = N::CdesReg,
         .grupo = 1,
         .ordemLote = 7,
         .caixa = "cbS2200",
         .limite = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(8, "Funcionário S-2200", -1, "S2200")},
         .marcacao = Marca("adst_FUNCIONARIOS", "CODIGO_FUN")},
        {.tipo = T::teS2300,
         .codigo = "S-2300",
         .tipoReg = 61,
         .tipoTexto = "Autonomo",
         .conjunto = "adst_FOCADAUT",
         .chave = "CODCAD_AUT",
         .largura = 5,
         .naoEnviado = N::CdesReg,
         .grupo = 1,
         .ordemLote = 8,
         .caixa = "cbS2300",
         .limite = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(28, "Trabalhador sem Vínculo S-2300", -1, "S2300")},
         .marcacao = Marca("adst_FOCADAUT", "CODCAD_AUT")},
        {.tipo = T::teS2230,
         .codigo = "S-2230",
         .tipoReg = 64,
         .tipoTexto = "Afastamento",
         .conjunto = "adst_FUNAFA",
         .chave = "CODIGO_AFA",
         .largura = 6,
         .naoEnviado = N::CdesReg,
         .grupo = 1,
         .ordemLote = 9,
         .caixa = "cbS2230",
         .limite = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(23, "Funcionário S-2230 - Afastamento Temporário", 1, "S2230")},
         .marcacao = Marca("adst_FUNAFA", "CODIGO_AFA")},
        {.tipo = T::teS2230,
         .codigo = "S-2230",
         .tipoReg = 72,
         .tipoTexto = "TSV Afastamento",
         .conjunto = "adst_AUTAFA",
         .chave = "CODIGO_AFA",
         .largura = 6,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(36, "Funcionário S-2230 - Afastamento Temporário TSV", 1, "S2230")}},
        {.tipo = T::teS2190,
         .codigo = "S-2190",
         .tipoReg = 78,
         .tipoTexto = "Funcionário",
         .conjunto = "adst_FUNCIONARIOS",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(20, "Funcionário S-2190 - Admissão Registro Preliminar", 1, "S2190")},
         // The preliminary registration keeps its receipt in the employee's REG_PRELIM.
         .marcacao = Marca("adst_FUNCIONARIOS", "CODIGO_FUN", "REG_PRELIM")},
        {.tipo = T::teS2205,
         .codigo = "S-2205",
         .tipoReg = 58,
         .tipoTexto = "Funcionário",
         .conjunto = "adst_FUNCIONARIOS",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(18, "Funcionário S-2205 - Alteração Dados Cadastrais", 1, "S2205")}},
        {.tipo = T::teS2206,
         .codigo = "S-2206",
         .tipoReg = 59,
         .tipoTexto = "Funcionário",
         .conjunto = "adst_FUNCIONARIOS",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(21, "Funcionário S-2206 - Alteração de Contrato de Trabalho", 1, "S2206")}},
        {.tipo = T::teS2250,
         .codigo = "S-2250",
         .tipoReg = 62,
         .tipoTexto = "Aviso Prévio",
         .conjunto = "adst_FOAVISOP",
         .chave = "CODIGO_FUN",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(22, "Funcionário S-2250 - Aviso Prévio", 1, "S2250")}},
        {.tipo = T::teS2260,
         .codigo = "S-2260",
         .tipoReg = 67,
         .tipoTexto = "S-2260",
         .conjunto = "adst_S2260",
         .chave = "NO_REG",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(31, "Convocação para Trabalho Intermitente - S-2260", -1, "S2260")}},
        {.tipo = T::teS2298,
         .codigo = "S-2298",
         .tipoReg = 68,
         .tipoTexto = "S-2298",
         .conjunto = "adst_S2298",
         .chave = "NO_REG",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(32, "Reintegração - S-2298", 1, "S2298")}},
        {.tipo = T::teS2299,
         .codigo = "S-2299",
         .tipoReg = 63,
         .tipoTexto = "Rescisão",
         .conjunto = "adst_FORECISA",
         .chave = "CODFUN_REC",
         .largura = 5,
         .grupo = 1,
         .exclusaoS3000 = true,
         .atalhos = {Atalho(24, "Funcionário S-2299 - Desligamento (Rescisão)", 1)},
         .marcacao = Marca("adst_FORECISA", "CODFUN_REC")},

        // ------------------------------------------------------------ exclusion
        // Not registered in the history (no record type).
        {.tipo = T::teS3000, .codigo = "S-3000", .tipoReg = -1, .grupo = 1, .caixa = "cbS3000"},
    };
}

} // namespace

// A function-local static: the table is built on the first call, with initialization that C++
// makes thread-safe, and it lives until the program ends. Because of that, the pointers that
// RegistroDe, RegistroDoCodigo and RegistroDoAtalho return into it stay valid.
const std::vector<TRegistroBuilder>& RegistroBuilders() {
    static const std::vector<TRegistroBuilder> registro = Monta();
    return registro;
}

// Linear scan in registry order. A tipoReg of 0 accepts any record type and so returns the first
// line of the event: RegistroDe(teS1200) gives the adst_FUNCIONARIOS line (52), while
// RegistroDe(teS1200, 65) gives the adst_FOCADAUT line. An unknown pair gives nullptr, which
// IniciaEvento turns into a logic_error.
const TRegistroBuilder* RegistroDe(TTipoEvento tipo, int tipoReg) {
    for (const auto& r : RegistroBuilders())
        if (r.tipo == tipo && (tipoReg == 0 || r.tipoReg == tipoReg)) return &r;
    return nullptr;
}

const TRegistroBuilder* RegistroDoCodigo(const std::string& codigo) {
    // Trim and Maiusculas run before the length test below, so surrounding blanks do not change
    // it.
    std::string c = Maiusculas(Trim(codigo));
    // Accepts the code with or without its hyphen. "S1030" is five characters with '1' second, so
    // "-" is inserted at position 1, giving "S-1030". "S-1030" is six characters and is compared
    // as it is. A form such as "1030" matches no line.
    if (c.size() == 5 && c[0] == 'S' && c[1] != '-') c.insert(1, "-");
    // The first line with the code wins, so "S-2230" gives the adst_FUNAFA line, never the
    // adst_AUTAFA one.
    for (const auto& r : RegistroBuilders())
        if (c == r.codigo) return &r;
    return nullptr;
}

// Looks through every shortcut of every line in registry order and returns the first with that
// number, pointing into the static table. Several numbers can share a line: 26 and 46 both open
// the employee S-1200 line, each through its own TAtalhoIndividual.
TRegistroAtalho RegistroDoAtalho(int atalho) {
    for (const auto& r : RegistroBuilders())
        for (const auto& a : r.atalhos)
            if (a.atalho == atalho) return {&r, &a};
    // An unknown number gives both pointers null.
    return {};
}

// Collects the codes of the lines that have a builder. With this table only the seven table events
// have one (S-1000, S-1005, S-1010, S-1020, S-1030, S-1050, S-1070), and they come out in that
// order; S-1040 has none.
std::vector<std::string> EventosComBuilder() {
    std::vector<std::string> e;
    for (const auto& r : RegistroBuilders())
        if (r.TemBuilder() && (e.empty() || e.back() != r.codigo)) e.push_back(r.codigo);
    return e;
}

// Gives one entry per record type, taken from the first line that carries it. Each entry is that
// line's marcacao with the line's tipoReg and key width put in. A line without marcacao, such as
// S-2205 (59), still gives its width 5, with an empty dataset that marks nothing.
std::vector<payroll::TTipoRegistro> TiposRegistro() {
    std::vector<payroll::TTipoRegistro> tipos;
    std::set<int> vistos;
    for (const auto& r : RegistroBuilders()) {
        // Negative types (S-3000's -1) are skipped. insert(...).second is false for a type already
        // seen, so S-1040 adds nothing after S-1030 under 48. The three period events share one
        // entry for 0, taken from S-1295, with an empty marcacao.
        if (r.tipoReg < 0 || !vistos.insert(r.tipoReg).second) continue;
        payroll::TTipoRegistro t = r.marcacao;
        t.tipoReg = r.tipoReg;
        t.largura = r.largura;
        tipos.push_back(std::move(t));
    }
    return tipos;
}

// The S-3000 builder comes with the exclusion events: its entry goes here.
TFuncaoExclusao GeraS3000() {
    // A null entry makes Constroi answer every S-3000 exclusion with a validation line instead of
    // an event.
    return nullptr;
}

void Constroi(TContextoBuilder& ctx, const TRegistroBuilder& r, const TLinhaFonte& linha) {
    // Only lines with exclusaoS3000 are diverted, and only when Operacao normalizes ctx.operacao
    // to the Exclusão value. The table lines fall through to their own builder, which reads the
    // operation through Modo.
    if (r.exclusaoS3000 && Operacao(ctx) == static_cast<int>(TOperacao::Exclusao)) {
        if (const TFuncaoExclusao gera = GeraS3000()) {
            gera(ctx, r, linha);
        } else {
            // The validation list is pointed at this event first, so the line reads, for example,
            // "Evento:S-2200 Exclusão Exclusão do S-2200 pelo S-3000 ainda não disponível", and a
            // repeat is indented under it. The valor passed is empty, so AdicionaValidacao always
            // keeps the line.
            ctx.validacoes.DefineEvento(r.codigo, "Exclusão");
            ctx.validacoes.AdicionaValidacao("Exclusão", "",
                                             std::string("do ") + r.codigo + " pelo S-3000 ainda não disponível");
        }
        // Returning here keeps the line's own builder from also building the record as an ordinary
        // event.
        return;
    }
    // A line with no builder builds nothing and writes no validation line.
    if (r.gera) r.gera(ctx, linha);
}

} // namespace tarvex::builders

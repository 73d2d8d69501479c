/*
 * Writes a sample company of 1 to 1,000,000 employees as DBF tables. FIRMA0 receives only the
 * registers companies may share. FIRMA01 receives those registers plus the employer,
 * establishments, sections, lawsuits, employees with their contract events and month's payroll,
 * workers without employment link, rural production and other periodic records. TGerador writes
 * each row through Linha, on tables opened on first use and cached by file name, and builds tags
 * only after a folder's tables are closed. Values come from TSorteio seeded by seed, family and
 * record number, and member counters number event rows across employees.
 */
#include "payroll/exemplo/EmpresaExemplo.h"

#include "common/Documentos.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tarvex::exemplo {
namespace {

namespace fs = std::filesystem;
using dbf::TTabela;
using dbf::TValor;
using TColunas = std::vector<std::pair<const char*, TValor>>;

// A new company is written in bulk and checked afterwards: its files are not synced one by one.
dbf::TAmbienteDbf SemSincronizacao() {
    dbf::TAmbienteDbf a;
    a.sincroniza = false;
    return a;
}

std::string Zeros(long long n, int largura) {
    char b[24];
    // Pads with zeros to the width without cutting wider numbers: Zeros(7, 5) is "00007", and
    // Zeros(123456, 5) stays "123456".
    std::snprintf(b, sizeof b, "%0*lld", largura, n);
    return b;
}

Currency Reais(const char* ponto) {
    // Amounts in this file are written with "." as the separator whatever the process format:
    // Reais("15.50") is fifteen reais and fifty centavos.
    return Currency::DePonto(ponto);
}

// A percentage of an amount, in cents.
Currency Parte(Currency valor, const char* fracao) {
    // Multiplies by the fraction and rounds to centavos: 1500.50 at 0.012 is 18.006, which becomes
    // 18.01.
    return (valor * Currency::DePonto(fracao)).Arredonda(2);
}

std::string Cnpj(const std::string& raiz, int filial) {
    // Twelve digits, the eight of the root and four of the branch, followed by their two check
    // digits: Cnpj("33445566", 1) starts with "334455660001".
    const std::string doze = raiz + Zeros(filial, 4);
    return doze + DigitosCNPJ(doze);
}

// The random values of one record: the same seed, family and record number always give the same
// values, whatever else the company holds.
class TSorteio {
public:
    TSorteio(std::uint32_t semente, std::uint32_t familia, std::uint32_t registro) {
        // The three numbers seed one Mersenne Twister through seed_seq, so a record's values
        // change only with its own seed, family and number.
        std::seed_seq s{semente, familia, registro};
        g_.seed(s);
    }
    // A value from 0 to n - 1, taken as the remainder of one draw; n must not be 0.
    std::uint32_t Ate(std::uint32_t n) { return static_cast<std::uint32_t>(g_() % n); }
    // Both ends are included: Entre(1, 12) draws Ate(12) and returns 1 to 12.
    int Entre(int de, int ate) { return de + static_cast<int>(Ate(static_cast<std::uint32_t>(ate - de + 1))); }
    std::string Digitos(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>('0' + Ate(10)));
        return s;
    }
    std::string Cpf() {
        // Nine random digits take their check digits. A number ValidaCPF refuses is drawn again,
        // so the count of draws used varies, but it is the same for the same seed.
        for (;;) {
            const std::string nove = Digitos(9);
            const std::string c = nove + DigitosCPF(nove);
            if (ValidaCPF(c)) return c;
        }
    }
    std::string Pis() {
        // Ten digits and their check digit, redrawn until ValidaPIS accepts them, as in Cpf.
        for (;;) {
            const std::string dez = Digitos(10);
            const std::string p = dez + DigitoPIS(dez);
            if (ValidaPIS(p)) return p;
        }
    }
    std::string Nome() {
        static const char* nomes[] = {"José",      "Maria",  "João",     "Antônio", "Conceição", "Luís", "Fátima",
                                      "Sebastião", "Mônica", "Ângela",   "Cícero",  "Inês",      "Raí",  "Lúcia",
                                      "Cláudio",   "Tânia",  "Vinícius", "Débora",  "Márcio",    "Zélia"};
        static const char* sobrenomes[] = {"da Silva",  "de Souza", "Gonçalves", "Araújo",  "Conceição",
                                           "Magalhães", "Simões",   "Assunção",  "Brandão", "Peçanha",
                                           "Ribeiro",   "Lima",     "Falcão",    "Damião",  "Guimarães"};
        // One of the 20 first names and two of the 15 surnames, drawn independently, so both
        // surnames may be the same.
        return std::string(nomes[Ate(20)]) + " " + sobrenomes[Ate(15)] + " " + sobrenomes[Ate(15)];
    }
    // Days stop at 28, so every month of every year gives a valid date.
    TDateTime Data(int anoDe, int anoAte) { return TDateTime::Data(Entre(anoDe, anoAte), Entre(1, 12), Entre(1, 28)); }

private:
    std::mt19937 g_;
};

// Families of random values: each record of a family draws from its own sequence.
enum : std::uint32_t { sPessoa = 1, sFuncionario, sDependente, sTrabalhadorSemVinculo, sRural, sProfissional };

struct TPessoa {
    std::string nome, cpf, pis, mae, pai;
    TDateTime nascimento;
    bool masculino = true;
};

TPessoa Pessoa(std::uint32_t semente, std::uint32_t familia, int numero) {
    // Draws come in a fixed order: sex, name, CPF, PIS, birth date, mother, then a one-in-four
    // chance of no father, whose name is then left empty.
    TSorteio s(semente, familia, static_cast<std::uint32_t>(numero));
    TPessoa p;
    p.masculino = s.Ate(2) == 0;
    p.nome = s.Nome();
    p.cpf = s.Cpf();
    p.pis = s.Pis();
    p.nascimento = s.Data(1962, 2004);
    p.mae = s.Nome();
    if (s.Ate(4) != 0) p.pai = s.Nome();
    return p;
}

// What each employee stands for, in turn: employee f plays the role (f - 1) % kPapeis, so that every
// kPapeis employees bring every case, and a larger company repeats them.
enum TPapel {
    pIndeterminado,         // indefinite term, overtime, a health plan with dependants, RIC
    pPrazoDeterminado,      // fixed term with its end, CNH, alimony, a traffic-accident leave
    pTemporario,            // temporary worker placed with a client
    pEstrangeiro,           // a foreigner with RNE, two vacation periods in the month
    pNascidoNoExterior,     // a Brazilian born abroad, another employer, a leave without professional
    pComDeficiencia,        // a disabled worker, OC, a work-accident leave with three CIDs, earlier pay
    pAdmitidoAntesDoInicio, // admitted before the eSocial start, on leave since then
    pIntermitente,          // intermittent worker with two calls
    pDesligado,             // terminated this month: amounts, movements, health plan, payroll loan
    pComAviso,              // under notice of dismissal
    pAvisoCancelado,        // a notice given and cancelled
    pReintegrado,           // reinstated by a court
    pSegundoContrato,       // a second contract of the person of the cycle's first employee
    pDemitidoAntigo,        // dismissed before the eSocial start ("D"), nothing to send
    // Equals the number of roles, 14, so employee 15 starts a new cycle as pIndeterminado.
    kPapeis
};

struct TDependente {
    std::string nome, cpf, tipo;
    TDateTime nascimento;
    bool irrf = false;
};

// What the later families need of an employee written to FUNCIONA.
struct TFuncionario {
    int numero = 0;
    std::string codigo, categoria;
    TPapel papel = pIndeterminado;
    TPessoa pessoa;
    Currency salario; // monthly, or per hour for the intermittent worker
    int secao = 1;
    // plano marks a health-plan holder; Funcionario sets ativo to false only for pDemitidoAntigo.
    bool plano = false, ativo = true;
    // Filled by Dependentes; FolhaDoMes and PlanoDeSaude read it for the plan deduction, the tax
    // deduction and the dependants' plan rows.
    std::vector<TDependente> dependentes;
};

// A pay item of a demonstrative or payment.
struct TItem {
    int codigo;
    // qtde, fator and unitario stay zero when the item carries only a total.
    Currency total, qtde, fator, unitario;
    // Deductions subtract in Liquido; earnings add.
    bool desconto;
};

// The pay items of the company. Codes 500 to 515 and 603 are the termination's amounts, 542 to 553
// its EVE* items, 521 and 524 the pay of workers without employment link, 13 their contribution.
struct TRubrica {
    int codigo;
    const char* descricao;
    // Its first character picks TPRUBR in Cadastros: P gives "1", D gives "2", and anything else
    // gives "3".
    const char* tipo; // P earning, D deduction, B base
    const char* natureza;
    const char* cp;
    const char* irrf;
    const char* fgts;
    const char* sind;
};
// Written to EVENTOS in both folders, each code also becoming its own eSocial code as text.
const TRubrica kRubricas[] = {
    {1, "Salário Base", "P", "1000", "11", "11", "11", "11"},
    {2, "Horas Extras 50%", "P", "1003", "11", "11", "11", "11"},
    {3, "Adicional Noturno", "P", "1205", "11", "11", "11", "11"},
    {4, "Insalubridade", "P", "1202", "11", "11", "11", "11"},
    {5, "Férias", "P", "1016", "11", "13", "11", "00"},
    {6, "13º Salário", "P", "5001", "12", "12", "12", "00"},
    {7, "1/3 Constitucional de Férias", "P", "1017", "11", "13", "11", "00"},
    {9, "IRRF Rescisão", "D", "9203", "00", "31", "00", "00"},
    {13, "INSS Contribuinte", "D", "9201", "31", "41", "00", "00"},
    {50, "INSS", "D", "9201", "31", "41", "00", "00"},
    {51, "IRRF", "D", "9203", "00", "31", "00", "00"},
    {52, "Vale Transporte", "D", "9216", "00", "09", "00", "00"},
    {53, "Pensão Alimentícia", "D", "9213", "00", "51", "00", "00"},
    {54, "INSS sobre Férias", "D", "9201", "31", "43", "00", "00"},
    {60, "Assistência Médica", "D", "9219", "00", "09", "00", "00"},
    {70, "Empréstimo Consignado", "D", "9253", "00", "09", "00", "00"},
    {90, "Base FGTS", "B", "9902", "00", "00", "00", "00"},
    {500, "Saldo de Salário", "P", "6000", "11", "11", "11", "00"},
    {501, "Aviso Prévio Indenizado", "P", "6003", "00", "00", "11", "00"},
    {502, "13º Salário Proporcional", "P", "5001", "12", "12", "12", "00"},
    {504, "Férias Vencidas", "P", "6007", "00", "00", "00", "00"},
    {505, "1/3 Férias Rescisão", "P", "6007", "00", "00", "00", "00"},
    {506, "13º Salário Indenizado", "P", "6001", "00", "00", "12", "00"},
    {507, "Multa Art. 477 CLT", "P", "6008", "00", "00", "00", "00"},
    {508, "Multa Art. 479 CLT", "P", "6009", "00", "00", "00", "00"},
    {509, "Salário-Família Rescisão", "P", "1409", "51", "09", "00", "00"},
    {510, "Adicional Noturno Rescisão", "P", "1205", "11", "11", "11", "00"},
    {511, "Horas Extras Rescisão", "P", "1003", "11", "11", "11", "00"},
    {512, "Insalubridade Rescisão", "P", "1202", "11", "11", "11", "00"},
    {513, "Periculosidade Rescisão", "P", "1203", "11", "11", "11", "00"},
    {515, "Gratificação Rescisão", "P", "1099", "11", "11", "11", "00"},
    {521, "Pró-labore", "P", "1000", "11", "11", "00", "00"},
    {524, "Remuneração de Autônomo", "P", "1000", "11", "11", "00", "00"},
    {542, "Indenização Adicional", "P", "6010", "00", "00", "00", "00"},
    {543, "Férias em Dobro", "P", "6004", "00", "00", "00", "00"},
    {544, "Comissões Rescisão", "P", "1004", "11", "11", "11", "00"},
    {545, "Gorjetas Rescisão", "P", "1300", "11", "11", "11", "00"},
    {551, "Prêmios Rescisão", "P", "1099", "11", "11", "11", "00"},
    {553, "Adiantamento Salarial", "D", "9200", "00", "09", "00", "00"},
    {603, "Férias Proporcionais", "P", "6006", "00", "00", "00", "00"},
};

class TGerador {
public:
    TGerador(const fs::path& pasta, const TOpcoesExemplo& o) : pasta_(pasta), o_(o), per_(o.periodo) {
        // The period must be "yyyy-mm". The year is read from the first four characters and the
        // month from the two after the separator, so "2024-03" gives 2024 and 3; stoi throws on
        // text without digits there.
        ano_ = std::stoi(per_.substr(0, 4));
        mes_ = std::stoi(per_.substr(5, 2));
        // Branch 1 is the head office and branch 2 the second establishment, both on the same
        // root.
        cnpjMatriz_ = Cnpj(o_.raizCnpj, 1);
        cnpjFilial_ = Cnpj(o_.raizCnpj, 2);
    }

    void Executa();

private:
    TTabela& T(const std::string& arquivo);
    static void Linha(TTabela& t, const TColunas& colunas);
    void Linha(const std::string& arquivo, const TColunas& colunas) { Linha(T(arquivo), colunas); }
    void Cria(const fs::path& pasta);
    void Indexa(const fs::path& pasta);
    TDateTime Dia(int dia, int meses = 0) const;
    std::string Periodo(int meses) const;

    // Families of tables.
    void Cadastros();
    void HorariosESindicatos();
    void Empregador();
    void LotacoesEProcessos();
    TFuncionario Funcionario(int f);
    void Contrato(const TFuncionario& fu, TColunas& c);
    void Documentos(const TFuncionario& fu, TSorteio& s, TColunas& c);
    void Dependentes(TFuncionario& fu);
    void CicloDeVida(const TFuncionario& fu);
    void Afastamento(const char* tabela, int& numero, const std::string& trabalhador, const char* motivo,
                     TDateTime inicio, TDateTime fim, int profissional, std::vector<const char*> cids,
                     const char* acidente);
    void Afastamento(const TFuncionario& fu, const char* motivo, TDateTime inicio, TDateTime fim, int profissional,
                     std::vector<const char*> cids, const char* acidente) {
        Afastamento("FUNAFA.dbf", noAfastamento_, fu.codigo, motivo, inicio, fim, profissional, std::move(cids),
                    acidente);
    }
    void Chamadas(const TFuncionario& fu);
    void Aviso(const TFuncionario& fu, TDateTime aviso, TDateTime desligamento, const char* tipo,
               const char* observacao, TDateTime cancelamento = {});
    void Desligamento(const TFuncionario& fu);
    void FolhaDoMes(const TFuncionario& fu);
    void PlanoDeSaude(const TFuncionario& fu, int noReg);
    void Ferias(const TFuncionario& fu, const std::string& lotacao);
    void TrabalhadorSemVinculo(int k, int total);
    void Nota(const char* tabela, const char* pai, int noPai, int numero, const char* serie, TDateTime emissao,
              Currency valor);
    void Aquisicao();
    void Comercializacao();
    void OutrosPeriodicos();

    // One demonstrative (ES1200 + ES1200RE) and its payment (ES1210 + ES1210rp): their NO_REG.
    struct TDemonstrativo {
        std::string perApur, indApur, codTrab, cpf, tpTrab, ideDmDev, categoria, lotacao, indMV;
    };
    int Demonstrativo(const TDemonstrativo& d, const std::vector<TItem>& itens);
    int Pagamento(const TDemonstrativo& d, const char* tipo, TDateTime data, Currency deducaoDependentes,
                  const std::vector<TItem>& itens);
    void Complementos(const TFuncionario& fu, const TDemonstrativo& d, int pagamento, Currency pensao);

    // atual_ is the folder being written; Executa switches it between FIRMA0 and FIRMA01, and T
    // opens files under it.
    fs::path pasta_, atual_;
    TOpcoesExemplo o_;
    std::string per_, cnpjMatriz_, cnpjFilial_;
    int ano_ = 0, mes_ = 0;
    // Open tables are keyed by file name only. Executa clears the map after each folder, so no
    // table of FIRMA0 is reused for FIRMA01 and each table is destroyed before Indexa opens it
    // again.
    std::map<std::string, std::unique_ptr<TTabela>> abertas_;
    // Running NO_REG and code counters for the event tables. Each is incremented before use, so
    // the first row gets 1, and they keep growing across employees, numbering rows in the order
    // employees are generated.
    int no1200_ = 0, no1210_ = 0, noAfastamento_ = 0, noAfastamentoSemVinculo_ = 0, noAviso_ = 0, no2260_ = 0,
        no2298_ = 0;
    // Set by Funcionario for each pIndeterminado employee and copied into the pSegundoContrato
    // employee of the same cycle. This works because employees are generated in ascending order.
    TPessoa pessoaDoCiclo_; // the first employee of the current cycle of roles
};

TTabela& TGerador::T(const std::string& arquivo) {
    // operator[] inserts an empty pointer the first time a name is asked for; only then is the
    // table created and opened under atual_, with syncing off.
    auto& t = abertas_[arquivo];
    if (!t) {
        t = std::make_unique<TTabela>();
        t->SetAmbiente(SemSincronizacao());
        t->AbreArquivo(atual_ / arquivo);
    }
    return *t;
}

void TGerador::Linha(TTabela& t, const TColunas& colunas) {
    // Each column must be a field of the table. Columns are set in the order given, and the row is
    // posted once.
    t.Append();
    for (const auto& [c, v] : colunas)
        t.Campo(c).SetValor(v);
    t.Post();
}

void TGerador::Cria(const fs::path& pasta) {
    // The folder is created if missing; then every table of the payroll structure is created
    // empty, in code page 850.
    fs::create_directories(pasta);
    for (const auto& t : payroll::EstruturasTabelas())
        TTabela::Cria(pasta / t.arquivo, t.campos, TCodePage::cp850, SemSincronizacao());
}

void TGerador::Indexa(const fs::path& pasta) {
    for (const auto& t : payroll::EstruturasTabelas()) {
        // Tables without indexes are not reopened. Each of the others is opened and gets each of
        // its tags after all its rows exist.
        if (t.indices.empty()) continue;
        TTabela tab;
        tab.SetAmbiente(SemSincronizacao());
        tab.AbreArquivo(pasta / t.arquivo);
        for (const auto& i : t.indices)
            tab.CriaTag(i.arquivo, i.tag);
    }
}

// A day of the payroll month, or of a month before (negative) or after it.
TDateTime TGerador::Dia(int dia, int meses) const {
    // Months are counted from year zero so that offsets cross year ends: for March 2024, m is
    // 24290, and with meses = -4 it becomes 24286, which gives year 2023 and month 11. The day is
    // not checked, and callers pass days up to 28.
    const int m = ano_ * 12 + (mes_ - 1) + meses;
    return TDateTime::Data(m / 12, m % 12 + 1, dia);
}

std::string TGerador::Periodo(int meses) const {
    const int m = ano_ * 12 + (mes_ - 1) + meses;
    // Uses the same month arithmetic as Dia, written as "yyyy-mm": for 2024-01, Periodo(-2) gives
    // "2023-11".
    return Zeros(m / 12, 4) + "-" + Zeros(m % 12 + 1, 2);
}

void TGerador::Executa() {
    // FIRMA0 gets only the shared registers; its tables are closed and indexed before FIRMA01
    // starts.
    atual_ = pasta_ / "FIRMA0";
    Cria(atual_);
    Cadastros();
    HorariosESindicatos();
    abertas_.clear();
    Indexa(atual_);

    atual_ = pasta_ / "FIRMA01";
    Cria(atual_);
    Cadastros();
    HorariosESindicatos();
    Empregador();
    LotacoesEProcessos();
    // Funcionario runs before CicloDeVida and FolhaDoMes because it writes FUNCIONA and fills the
    // dependants they read.
    for (int f = 1; f <= o_.funcionarios; ++f) {
        const TFuncionario fu = Funcionario(f);
        CicloDeVida(fu);
        FolhaDoMes(fu);
    }
    // Workers without employment link: one for every ten employees, five at least (one of each
    // category), the last one with a code above 10000.
    const int semVinculo = std::min(5 + o_.funcionarios / 10, 5000);
    for (int k = 1; k <= semVinculo; ++k)
        TrabalhadorSemVinculo(k, semVinculo);
    Aquisicao();
    Comercializacao();
    OutrosPeriodicos();
    // Tables are dropped before Indexa reopens them by path, so every row is in place when the
    // tags are created.
    abertas_.clear();
    Indexa(atual_);
}

// The tables several companies may share; the sample writes them to both folders, so that the
// placement flags of DADOS can move them. Pay items, the health plan, functions.
void TGerador::Cadastros() {
    for (const auto& r : kRubricas) {
        const char t = r.tipo[0];
        Linha("EVENTOS.dbf", {{"CODIGO_EVE", r.codigo},
                              {"DESC_EVE", r.descricao},
                              {"TIPO_EVE", r.tipo},
                              {"TPRUBR", t == 'P' ? "1" : (t == 'D' ? "2" : "3")},
                              {"CD_ESOCIAL", std::to_string(r.codigo)},
                              {"INI_VALID", "2018-01"},
                              {"NATRUBR", r.natureza},
                              {"CODINCCP", r.cp},
                              {"CODINCIRRF", r.irrf},
                              {"CODINCFGTS", r.fgts},
                              {"CODINCSIND", r.sind},
                              {"STATUS_EVE", "S"},
                              {"CDES_REG", 0}});
    }
    Linha("FOPLANO.dbf", {{"COD_PLA", "00001"},
                          {"CODIGO_EVE", 60},
                          {"CNPJ_PLA", Cnpj("33445566", 1)},
                          {"REG_ANS", "326305"},
                          {"NOME_PLA", "Saúde Integral Ltda."}});
    const char* funcoes[] = {"Auxiliar Administrativo", "Analista Contábil", "Técnico de Manutenção",
                             "Operador de Máquinas",    "Gerente Comercial", "Recepcionista"};
    const char* cbos[] = {"411010", "252210", "313110", "784205", "142305", "422105"};
    // Function 6 is given only to second contracts; other employees draw 1 to 5.
    for (int i = 0; i < 6; ++i)
        Linha("FUNCAO.dbf", {{"COD_FUNC", i + 1},
                             {"DESC_FUNC", funcoes[i]},
                             {"CBO_FUNC", cbos[i]},
                             {"CD_ESOCIAL", "F" + std::to_string(i + 1)},
                             {"INI_VALID", "2018-01"},
                             {"CARGO", "N"},
                             {"CDES_REG", 0}});
}

// Schedules and timetables; the unions, each with its entity (the entity holds the CNPJ), and a
// pension fund.
void TGerador::HorariosESindicatos() {
    const char* entradas[] = {"08:00", "07:00", "22:00"};
    const char* saidas[] = {"17:00", "16:00", "06:00"};
    const char* diasSemana[] = {"2", "3", "7"};
    const char* horarios[] = {"Comercial", "Fabril", "Noturno"};
    // Schedule i + 1 uses one code across FOTABESC, FOHORAR and FOHORESC, where each of days 1 to
    // 5 points to the timetable of the same code. Employees draw HORARIO from 1 to 3.
    for (int i = 0; i < 3; ++i) {
        Linha("FOTABESC.dbf", {{"COD_ESC", i + 1},
                               {"DESC_ESC", std::string("Jornada ") + entradas[i] + " às " + saidas[i]},
                               {"TIPO", diasSemana[i]},
                               {"CD_ESOCIAL", "H" + std::to_string(i + 1)},
                               {"INI_VALID", "2018-01"},
                               {"ENT_01", entradas[i]},
                               {"SAI_01", saidas[i]},
                               {"DURJORNADA", 480},
                               {"PERHORFLEX", "N"},
                               {"TPINTERV", "1"},
                               {"DURINTERV", 60},
                               {"INIINTERV", "12:00"},
                               {"TERMINTERV", "13:00"},
                               {"CDES_REG", 0}});
        Linha("FOHORAR.dbf", {{"CODIGO_HOR", i + 1}, {"DESC_HOR", horarios[i]}});
        for (int dia = 1; dia <= 5; ++dia)
            Linha("FOHORESC.dbf", {{"COD_HOR", i + 1}, {"DIA_ESC", dia}, {"COD_ESC", i + 1}});
    }
    Linha("FOENTIDA.DBF", {{"CODIGO_ENT", 1},
                           {"DESC_ENT", "Previdência Complementar Atlântica"},
                           {"CGC_ENT", Cnpj("55667788", 1)},
                           {"TIPO_ENT", "P"}});
    Linha("FOENTIDA.DBF", {{"CODIGO_ENT", 2},
                           {"DESC_ENT", "Sind. Comerciários de São Paulo"},
                           {"CGC_ENT", "61.234.567/0001-" + DigitosCNPJ("612345670001")},
                           {"TIPO_ENT", "S"}});
    Linha("FOENTIDA.DBF", {{"CODIGO_ENT", 3},
                           {"DESC_ENT", "Sind. Metalúrgicos do ABC"},
                           {"CGC_ENT", Cnpj("43211234", 1)},
                           {"TIPO_ENT", "S"}});
    Linha("SINDICAT.dbf", {{"CODIGO_SID", 1},
                           {"NOME_SID", "Sindicato dos Comerciários de São Paulo"},
                           {"CODENTIDA", 2},
                           {"MES_DTBASE", 5}});
    Linha("SINDICAT.dbf",
          {{"CODIGO_SID", 2}, {"NOME_SID", "Sindicato dos Metalúrgicos do ABC"}, {"CODENTIDA", 3}, {"MES_DTBASE", 9}});
}

// The company record, the employer and its establishments.
void TGerador::Empregador() {
    // Both CPFs of the employer come from this one sequence, the second call continuing where the
    // first stopped.
    TSorteio s(o_.semente, sPessoa, 0);
    Linha("DADOS.dbf", {{"EMPRESA", "Indústria e Comércio Pão de Açúcar Ltda."},
                        {"CGC", cnpjMatriz_},
                        {"CNAE", "1091101"},
                        {"RESP_BU", "Márcia Conceição Simões"},
                        {"CPF_BU", s.Cpf()},
                        {"FONE_BU", "11-3456-7890"},
                        {"EMAIL_BU", "rh@paodeacucar.exemplo.com.br"},
                        {"EDINI_TAB", "2018-01"},
                        {"DT_INIES", TDateTime::Data(2018, 1, 1)},
                        {"MES_FO", per_.substr(5, 2) + "/" + per_.substr(0, 4)},
                        {"ESOCIAL", "H"},
                        {"ARQ_ENT", "N"},
                        {"ARQ_EVE", "N"},
                        {"ARQ_FUN", "N"},
                        {"ARQ_HOR", "N"},
                        {"ARQ_SID", "N"}});
    Linha("ES_1000.dbf", {{"NO_REG", 1},
                          {"NMRAZAO", "Indústria e Comércio Pão de Açúcar Ltda."},
                          {"NRINSC", cnpjMatriz_},
                          {"CLASSTRIB", "99"},
                          {"NATJURID", "2062"},
                          {"INDCOOP", "0"},
                          {"INDCONSTR", "0"},
                          {"INDDESFOL", "0"},
                          {"INDOPREGP", "0"},
                          {"INDENTED", "N"},
                          {"INDETT", "N"},
                          {"NMCTT", "Márcia Simões"},
                          {"CPFCTT", s.Cpf()},
                          {"FONEFIXO", "1134567890"},
                          {"EMAIL", "rh@paodeacucar.exemplo.com.br"},
                          {"INDSITPJ", "0"},
                          {"INIVALID", "2018-01"},
                          {"CDES_REG", 0}});
    // The head office and a branch.
    struct TEstabelecimento {
        std::string cnpj;
        const char *inicio, *cnae;
        int rat;
        const char *fap, *ponto, *aprendiz, *pcd;
    };
    // NO_REG follows the order of this list, so the head office is establishment 1 and the branch
    // is 2, the numbers SECAO's and FUNCIONA's NO_1005 refer to.
    const TEstabelecimento estabelecimentos[] = {{cnpjMatriz_, "2018-01", "1091101", 2, "1.0523", "3", "2", "9"},
                                                 {cnpjFilial_, "2019-06", "4721102", 1, "0.8710", "1", "0", "0"}};
    int n = 0;
    for (const auto& e : estabelecimentos)
        Linha("ES_1005.dbf", {{"NO_REG", ++n},
                              {"TPINSC", "1"},
                              {"NRINSC", e.cnpj},
                              {"INIVALID", e.inicio},
                              {"CNAEPREP", e.cnae},
                              {"ALIQRAT", e.rat},
                              {"FAP", Reais(e.fap)},
                              {"REGPT", e.ponto},
                              {"APR_CONT", e.aprendiz},
                              {"PCD_CONT", e.pcd},
                              {"CDES_REG", 0}});
}

// Sections and their tax units, lawsuits, and the health professionals who sign medical
// certificates.
void TGerador::LotacoesEProcessos() {
    // Sections 1 to 3 at the head office, 4 at the branch; 5 does not go to the government.
    const char* secoes[] = {"Administração", "Produção", "Manutenção", "Vendas - Loja Centro", "Expedição"};
    for (int i = 1; i <= 5; ++i) {
        // The eSocial code "L" + i is also the lotacao FolhaDoMes gives an employee of section i;
        // section 4 belongs to the branch, by NO_1005 and by CNPJ.
        const std::string lotacao = "L" + std::to_string(i);
        Linha("SECAO.dbf", {{"CODIGO_SEC", i},
                            {"NOME_SEC", secoes[i - 1]},
                            {"CD_ESOCIAL", lotacao},
                            {"SEFIP", i == 5 ? "N" : "S"},
                            {"NO_1005", i == 4 ? 2 : 1}});
        Linha("ES_1020.dbf", {{"NO_REG", i},
                              {"CD_ESOCIAL", lotacao},
                              {"INIVALID", "2018-01"},
                              {"TP_LOTA", "01"},
                              {"FPAS", "507"},
                              {"CDTERC", "0079"},
                              {"CDES_REG", 0},
                              {"TPINSC", "1"},
                              {"NRINSC", i == 4 ? cnpjFilial_ : cnpjMatriz_}});
    }
    // A lawsuit on a contribution (the rural producers' and acquirers' lawsuits cite it) and an
    // administrative proceeding on the FGTS.
    struct TProcesso {
        const char *tipo, *numero, *inicio, *autoria;
        int materia;
        const char *suspensao, *indicativo;
        TDateTime decisao;
        const char *deposito, *observacao, *vara;
    };
    // The first lawsuit's number reappears in PJD_NR of an acquisition in Aquisicao and of a sale
    // in Comercializacao.
    const TProcesso processos[] = {
        {"2", "00012345620194036100", "2019-03", "1", 1, "1", "01", TDateTime::Data(2019, 3, 15), "N",
         "Ação sobre contribuição", "12"},
        {"1", "10880123456201811", "2020-01", "2", 7, "2", "05", TDateTime::Data(2020, 1, 20), "S", "", "1"}};
    int n = 0;
    for (const auto& p : processos)
        Linha("ES_PROCJ.dbf", {{"COD_REG", ++n},
                               {"TPPROC", p.tipo},
                               {"NRPROC", p.numero},
                               {"INI_VALID", p.inicio},
                               {"INDAUTORI", p.autoria},
                               {"INDMATPRO", p.materia},
                               {"CODSUSP", p.suspensao},
                               {"INDSUSP", p.indicativo},
                               {"DTDECISAO", p.decisao},
                               {"INDDEPOS", p.deposito},
                               {"OBSERV", p.observacao},
                               {"CDES_REG", 0},
                               {"UFVARA", "SP"},
                               {"CODMUNIC", 3550308},
                               {"IDVARA", p.vara}});
    // The professionals get NO_REG 1 and 2, the COD_PROFS values the leaves use; a leave without a
    // professional uses 0.
    TSorteio s(o_.semente, sProfissional, 0);
    const char* profissionais[][3] = {{"Dra. Helena Magalhães", "1", "123456"}, {"Dr. Otávio Peçanha", "2", "98765"}};
    n = 0;
    for (const auto& p : profissionais)
        Linha("ES_PROFS.dbf", {{"NO_REG", ++n},
                               {"CPF", s.Cpf()},
                               {"NOME", p[0]},
                               {"OC_IDE", p[1]},
                               {"OC_NR", p[2]},
                               {"OC_UF", "SP"},
                               {"PERAPUR", per_}});
}

// An employee's record: who the person is, where they live and their contract, by the role they
// play. A second contract is the same person as the first employee of its cycle.
TFuncionario TGerador::Funcionario(int f) {
    // Three sequences serve one employee: family sPessoa gives the person, this sequence gives the
    // columns and Documentos, and Contrato uses a family of its own. Adding a draw to one of them
    // leaves the others' values unchanged.
    TSorteio s(o_.semente, sFuncionario, static_cast<std::uint32_t>(f));
    TFuncionario fu;
    fu.numero = f;
    fu.codigo = Zeros(f, 5);
    // f = 13 gives (13 - 1) % 14 = 12, which is pSegundoContrato, and f = 15 gives 0, which is
    // pIndeterminado again.
    fu.papel = static_cast<TPapel>((f - 1) % kPapeis);
    fu.pessoa = Pessoa(o_.semente, sPessoa, f);
    if (fu.papel == pIndeterminado) pessoaDoCiclo_ = fu.pessoa;
    // The second contract takes the whole person, name, CPF and PIS included, of the
    // pIndeterminado employee twelve numbers before it.
    if (fu.papel == pSegundoContrato) fu.pessoa = pessoaDoCiclo_;
    fu.ativo = fu.papel != pDemitidoAntigo;
    // Numbers divisible by 4 go to section 4 at the branch. The others cycle by f % 3: f = 1 gives
    // 2, f = 2 gives 3, f = 3 gives 1, and f = 5 gives 3.
    fu.secao = f % 4 == 0 ? 4 : 1 + f % 3;
    fu.categoria = fu.papel == pTemporario ? "106" : (fu.papel == pIntermitente ? "111" : "101");
    // Holders are employees 1, 4, 7 and so on, plus every pDesligado employee.
    fu.plano = f % 3 == 1 || fu.papel == pDesligado;
    // Intermittent workers get an hourly rate. Everyone else gets a whole amount of 1412 to 9412
    // plus a raw fraction drawn as 0 to 99 times 100. The draws also happen for a second contract,
    // which is then set to 1800.00, so later draws keep their place.
    fu.salario = fu.papel == pIntermitente
                     ? Reais("15.50")
                     : Currency::DeInteiro(s.Entre(1412, 9412)) + Currency::DeBruto(s.Entre(0, 99) * 100);
    if (fu.papel == pSegundoContrato) fu.salario = Reais("1800.00");

    static const char* racas[] = {"1", "2", "4", "6", "8"};
    static const char* graus[] = {"5", "7", "9", "A", "B"};
    static const char* cidades[][2] = {{"3550308", "São Paulo"},
                                       {"3547809", "Santo André"},
                                       {"3548708", "São Bernardo do Campo"},
                                       {"3518800", "Guarulhos"}};
    // Drawn once, before the columns. Its code and name serve the address and, for those born in
    // Brazil, the birthplace.
    const auto& cidade = cidades[s.Ate(4)];
    const bool nascidoNoBrasil = fu.papel != pEstrangeiro && fu.papel != pNascidoNoExterior;
    // The braced list is evaluated left to right, so the draws inside it follow the column order.
    // A draw inserted into the list shifts every later value of this employee, including those
    // drawn in Documentos.
    TColunas c = {{"CODIGO_FUN", fu.codigo},
                  {"NOME_FUN", fu.pessoa.nome},
                  {"CPF_FUN", fu.pessoa.cpf},
                  {"NO_PIS_FUN", fu.pessoa.pis},
                  {"CD_ESOCIAL", "MAT" + fu.codigo},
                  {"SITUAC_FUN", fu.ativo ? "A" : "D"},
                  {"NO_1005", fu.secao == 4 ? 2 : 1},
                  {"SECAO_FUN", fu.secao},
                  {"FUNCAO_FUN", fu.papel == pSegundoContrato ? 6 : s.Entre(1, 5)},
                  {"HORARIO", s.Entre(1, 3)},
                  {"SINDIC_FUN", fu.secao == 2 || fu.secao == 3 ? 2 : 1},
                  {"SINDICAL", f % 2 ? "1" : "0"},
                  {"COD_PLANO", fu.plano ? "00001" : ""},
                  {"CDES_REG", 0},
                  {"SEXO_FUN", fu.pessoa.masculino ? "1" : "2"},
                  {"RACA_FUN", racas[s.Ate(5)]},
                  {"ESTCIV_FUN", std::to_string(s.Entre(1, 5))},
                  {"GRAU_I_FUN", graus[s.Ate(5)]},
                  {"ES_1OEMP", "N"},
                  {"DT_NAS_FUN", fu.pessoa.nascimento},
                  {"COD_M_NAS", nascidoNoBrasil ? cidade[0] : ""},
                  {"UF_NAS", nascidoNoBrasil ? "SP" : ""},
                  {"PAIS_NASC", fu.papel == pEstrangeiro ? "063" : (fu.papel == pNascidoNoExterior ? "607" : "105")},
                  {"PAIS_NAC", fu.papel == pEstrangeiro ? "063" : "105"},
                  {"MAE_FUN", fu.pessoa.mae},
                  {"PAI_FUN", fu.pessoa.pai},
                  {"TRAAPOS", "N"},
                  {"FONE_FUN", "11 9" + s.Digitos(4) + "-" + s.Digitos(4)},
                  {"EMAIL_FUN", "func" + fu.codigo + "@exemplo.com.br"},
                  {"TP_LOGRAD", s.Ate(3) == 0 ? "AV" : (s.Ate(2) ? "R" : "Rua")},
                  {"END_FUN", "da Conceição"},
                  {"NRO_FUN", std::to_string(s.Entre(10, 999))},
                  {"COMPL_FUN", s.Ate(3) == 0 ? "Apto " + std::to_string(s.Entre(11, 154)) : ""},
                  {"BAIRRO_FUN", "Centro"},
                  {"CEP_FUN", "0" + s.Digitos(4) + "-" + s.Digitos(3)},
                  {"COD_MUN", cidade[0]},
                  {"CIDADE_FUN", cidade[1]},
                  {"ESTADO_FUN", "SP"}};
    // Documentos continues the same sequence after the columns; Contrato draws from its own, so
    // the order of these two calls does not change any value.
    Documentos(fu, s, c);
    Contrato(fu, c);
    Linha("FUNCIONA.dbf", c);
    // Dependants are written only for active employees who are not temporary, intermittent or on a
    // second contract; the others keep fu.dependentes empty.
    if (fu.ativo && fu.papel != pTemporario && fu.papel != pIntermitente && fu.papel != pSegundoContrato)
        Dependentes(fu);
    return fu;
}

// Work card and ID card for every Brazilian; each role its own further document.
void TGerador::Documentos(const TFuncionario& fu, TSorteio& s, TColunas& c) {
    // Drawn whether or not a document of this role uses it, so the draws after it keep their
    // place.
    const TDateTime expedicao = s.Data(2005, 2015);
    // Every employee gets a work card; the foreigner is the only role without an ID card.
    c.insert(c.end(), {{"CART_FUN", s.Digitos(7)}, {"SERIE_FUN", s.Digitos(4)}, {"UF_CART_FU", "SP"}});
    if (fu.papel != pEstrangeiro)
        c.insert(c.end(), {{"CART_I_FUN", s.Digitos(2) + "." + s.Digitos(3) + "." + s.Digitos(3) + "-" + s.Digitos(1)},
                           {"CI_EXP", "SSP/SP"},
                           {"CI_DTEXP", expedicao}});
    switch (fu.papel) {
    case pIndeterminado:
        c.insert(c.end(), {{"RIC_NO", s.Digitos(11)}, {"RIC_EMIS", "SSP/SP"}, {"RIC_DTEXP", expedicao}});
        break;
    case pPrazoDeterminado:
        c.insert(c.end(), {{"CNH_NO", s.Digitos(11)},
                           {"CNH_DTEXP", Dia(10, -30)},
                           {"CNH_UFEMIS", "SP"},
                           {"CNH_DTVAL", Dia(10, 90)},
                           {"CNH_DTPHAB", TDateTime::Data(2010, 3, 12)},
                           {"CNH_CATEG", "AB"}});
        break;
    case pEstrangeiro:
        c.insert(c.end(), {{"RNE_NO", "V" + s.Digitos(6) + "-" + s.Digitos(1)},
                           {"RNE_EMIS", "DPF/SP"},
                           {"RNE_DTEX", TDateTime::Data(2016, 9, 1)},
                           {"TE_DT_CHE", TDateTime::Data(2016, 8, 10)},
                           {"E_CLASTRA", "1"},
                           {"TE_CASADO", "N"},
                           {"TE_FILHOS", "S"}});
        break;
    case pComDeficiencia:
        c.insert(c.end(), {{"OC_NO", s.Digitos(6)},
                           {"OC_EMIS", "CREA-SP"},
                           {"OC_DTEXP", expedicao},
                           {"OC_DTVAL", Dia(1, 36)},
                           {"DEF_MOT", "S"},
                           {"DEF_COTA", "S"},
                           {"DEF_OBS", "Amputação parcial do membro inferior esquerdo"}});
        break;
    default:
        break;
    }
}

// The contract: dates, category, pay, working hours; the temporary and the intermittent worker,
// the fixed term, the admission before the eSocial start with a leave in progress.
void TGerador::Contrato(const TFuncionario& fu, TColunas& c) {
    // A family of its own keeps the contract dates independent of the draws in Funcionario.
    TSorteio s(o_.semente, sFuncionario + 100, static_cast<std::uint32_t>(fu.numero));
    // Always drawn first. The admission-before-start and old-dismissal roles then draw again from
    // 2010 to 2016. The fixed-term and temporary roles get dates a set number of months before the
    // payroll month.
    TDateTime admissao = s.Data(2018, 2023);
    if (fu.papel == pAdmitidoAntesDoInicio || fu.papel == pDemitidoAntigo) admissao = s.Data(2010, 2016);
    // For payroll month 2024-03, the fixed term starts on 2023-11-02 and ends, below, on Dia(1, 8)
    // less one day, 2024-10-31.
    if (fu.papel == pPrazoDeterminado) admissao = Dia(2, -4);
    if (fu.papel == pTemporario) admissao = Dia(1, -2);
    const bool parcial = fu.papel == pSegundoContrato;
    c.insert(c.end(), {{"TP_REG_TRA", "1"},
                       {"TP_REG_PRE", "1"},
                       {"DT_ADM_FUN", admissao},
                       {"TP_ADM_ES", "1"},
                       {"IND_ADMIS", "1"},
                       {"TPREGJOR", "1"},
                       {"NATATIVIDA", "1"},
                       {"CODCATEG", fu.categoria},
                       {"DT_OPC_FUN", admissao},
                       {"SAL_CONT", fu.salario},
                       {"TP_SAL_FUN", fu.papel == pIntermitente ? "1" : "5"},
                       {"CONT_TP", fu.papel == pPrazoDeterminado || fu.papel == pTemporario ? "2" : "1"},
                       {"NO_HOR_SEM", fu.papel == pIntermitente ? 0 : (parcial ? 20 : 44)},
                       {"NO_HOR_FUN", fu.papel == pIntermitente ? 0 : (parcial ? 100 : 220)},
                       {"TPJORNADA", fu.papel == pIntermitente ? "9" : "1"},
                       {"DSCTPJORN", fu.papel == pIntermitente ? "Jornada conforme cada convocação" : ""},
                       {"OCOR_FUN", "01"}});
    if (fu.papel == pPrazoDeterminado) c.insert(c.end(), {{"CONT_DTTER", Dia(1, 8).MaisDias(-1)}, {"CLAUASSEC", "S"}});
    if (fu.papel == pTemporario)
        c.insert(c.end(), {{"CONT_DTTER", admissao.MaisDias(179)},
                           {"T_HIPLEG", "1"},
                           {"T_JUSTCONT", "Substituição de empregada em licença-maternidade"},
                           {"T_TPCONT", "1"},
                           {"T_TPINSTOM", "1"},
                           {"T_NRINSTOM", Cnpj("44556677", 1)},
                           {"T_CPFTSUBS", Pessoa(o_.semente, sPessoa, -fu.numero).cpf}});
    if (fu.papel == pAdmitidoAntesDoInicio)
        c.insert(c.end(), {{"SITAFA_ES", "01"}, {"DT_DEM_FUN", TDateTime::Data(2017, 11, 20)}});
    if (fu.papel == pIntermitente) c.push_back({"OBS_FUN", "Contrato de trabalho intermitente"});
}

// Spouse and children: one at least for the role with a health plan.
void TGerador::Dependentes(TFuncionario& fu) {
    TSorteio s(o_.semente, sDependente, static_cast<std::uint32_t>(fu.numero));
    // pIndeterminado gets one or two dependants, so that role always has one; other roles get none
    // to two.
    const int n = fu.papel == pIndeterminado ? 1 + static_cast<int>(s.Ate(2)) : static_cast<int>(s.Ate(3));
    for (int d = 1; d <= n; ++d) {
        // The first is type "01", born 1965 to 2000; later ones are type "03", born 2006 to 2022.
        // Each is flagged for income tax.
        TDependente dep{s.Nome(), s.Cpf(), d == 1 ? "01" : "03", d == 1 ? s.Data(1965, 2000) : s.Data(2006, 2022),
                        true};
        Linha("FODEPEND.dbf", {{"CODIGO_FUN", fu.codigo},
                               {"SEQ_DEP", d},
                               {"TP_E_DEP", dep.tipo},
                               {"NOME_DEP", dep.nome},
                               {"DTNASC_DEP", dep.nascimento},
                               {"DEP_CPF", dep.cpf},
                               {"DEP_IRRF", "S"},
                               {"DEP_SF", d == 1 ? "N" : "S"},
                               {"DEP_INCT", "N"}});
        // Kept on the employee for FolhaDoMes, which deducts the plan and the tax allowance per
        // dependant.
        fu.dependentes.push_back(std::move(dep));
    }
}

// Leaves, notices, intermittent calls, reinstatement and termination, by role.
void TGerador::CicloDeVida(const TFuncionario& fu) {
    switch (fu.papel) {
    case pPrazoDeterminado: // traffic accident (collision), still away
        // An open end date means the leave is still running; Afastamento then writes 15 days.
        Afastamento(fu, "03", Dia(3), TDateTime(), 2, {"V43.5"}, "2");
        break;
    case pEstrangeiro: // vacation
        Afastamento(fu, "15", Dia(6), Dia(25), 1, {}, "");
        break;
    case pNascidoNoExterior: // no health professional on record
        Afastamento(fu, "03", Dia(13), Dia(17), 0, {"J11.1"}, "");
        break;
    case pComDeficiencia: // work accident, three certificates
        // From day 22 of the month before to day 11 of this one.
        Afastamento(fu, "01", Dia(22, -1), Dia(11), 1, {"S82.2", "S93.4", "T14.1"}, "");
        break;
    case pAdmitidoAntesDoInicio: // since before the eSocial start, ending this month
        // Running since 2017-11-20, so DIAS_AFA is capped at 90.
        Afastamento(fu, "01", TDateTime::Data(2017, 11, 20), Dia(15), 1, {"M54.5"}, "");
        break;
    case pIntermitente:
        Chamadas(fu);
        break;
    case pDesligado:
        Desligamento(fu);
        break;
    case pComAviso:
        // Notice on day 20, with the dismissal foreseen on day 19 of the next month.
        Aviso(fu, Dia(20), Dia(19, 1), "1", "Aviso prévio trabalhado");
        break;
    case pAvisoCancelado:
        // Given on day 15 of the month before, for a dismissal on day 15 of this month, and
        // cancelled on day 25 of the month before.
        Aviso(fu, Dia(15, -1), Dia(15), "1", "Aviso prévio trabalhado", Dia(25, -1));
        break;
    case pReintegrado:
        Linha("ES_2298.dbf", {{"NO_REG", ++no2298_},
                              {"CODIGO_FUN", fu.codigo},
                              {"TPREINT", "1"},
                              {"NRPROCJUD", Zeros(fu.numero, 7) + "8020235020001"},
                              {"DTEFTRET", Dia(2)},
                              {"DTEFEITO", Dia(28, -6)},
                              {"INDPGTOJUI", "S"},
                              {"CDES_REG", 0}});
        break;
    default:
        break;
    }
}

// Two calls of an intermittent worker, each with its own agreement code: one at an address of its
// own, one at the employer's establishment.
void TGerador::Chamadas(const TFuncionario& fu) {
    for (int chamada = 0; chamada < 2; ++chamada) {
        // Incremented before the row so NO_REG and the agreement code match: the company's first
        // call is NO_REG 1 with "CONV000001".
        ++no2260_;
        TColunas c = {{"NO_REG", no2260_},
                      {"CODIGO_FUN", fu.codigo},
                      {"COD_CONV", "CONV" + Zeros(no2260_, 6)},
                      {"COD_ESC", 1},
                      {"DTINICIO", Dia(chamada ? 20 : 6)},
                      {"DTFIM", Dia(chamada ? 24 : 10)},
                      {"DTPREVPGTO", Dia(5, 1)},
                      {"DSC_JOR", "Das 08:00 às 17:00 com uma hora de intervalo"},
                      {"LOC_IND", chamada ? "2" : "1"},
                      {"CDES_REG", 0}};
        if (!chamada)
            c.insert(c.end(), {{"LOC_TPLOG", "R"},
                               {"LOC_DSC", "das Figueiras"},
                               {"LOC_NRLOG", "474"},
                               {"LOC_COMPL", "Galpão 2"},
                               {"LOC_BAIRRO", "Jardim"},
                               {"LOC_CEP", "09080-300"},
                               {"LOC_CODMUN", "3547809"},
                               {"LOC_UF", "SP"}});
        Linha("ES_2260.dbf", c);
    }
}

void TGerador::Aviso(const TFuncionario& fu, TDateTime aviso, TDateTime desligamento, const char* tipo,
                     const char* observacao, TDateTime cancelamento) {
    Linha("FO_AVISOP.DBF", {{"NO_REG", ++noAviso_},
                            {"CODIGO_FUN", fu.codigo},
                            {"DTAVPRV", aviso},
                            {"DTPREVDES", desligamento},
                            {"TPAVPREV", tipo},
                            {"OBS", observacao},
                            {"DTCANCAV", cancelamento},
                            {"MTVCANC", cancelamento.Vazia() ? "" : "1"},
                            {"OBS_CANC", cancelamento.Vazia() ? "" : "Reconsideração do aviso a pedido da empresa"},
                            {"CDES_REG", 0}});
}

void TGerador::Afastamento(const char* tabela, int& numero, const std::string& trabalhador, const char* motivo,
                           TDateTime inicio, TDateTime fim, int profissional, std::vector<const char*> cids,
                           const char* acidente) {
    // numero is taken by reference, so FUNAFA and AUTAFA keep separate counters; codes have six
    // digits, starting at "000001".
    TColunas c = {{"CODIGO_AFA", Zeros(++numero, 6)},
                  {"CODFUN_AFA", trabalhador},
                  {"CODAFA_AFA", motivo},
                  {"CODMOTAFA", motivo},
                  {"DTINI_AFA", inicio},
                  {"DTFIM_AFA", fim},
                  {"DIAS_AFA", fim.Vazia() ? 15 : std::min(90, static_cast<int>(fim.Valor() - inicio.Valor()) + 1)},
                  {"INFOMTV", "N"},
                  {"TPACIDTRA", acidente},
                  {"OBS_AFA", std::string("Afastamento ") + motivo},
                  {"COD_PROFS", profissional},
                  {"ST_ES", "S"},
                  {"CDES_REG", 0}};
    static const char* colunas[] = {"CODCID01", "CODCID02", "CODCID03", "CODCID04", "CODCID05",
                                    "CODCID06", "CODCID07", "CODCID08", "CODCID09"};
    // CIDs fill CODCID01 onward in the order given; callers pass at most three.
    for (std::size_t i = 0; i < cids.size(); ++i)
        c.push_back({colunas[i], cids[i]});
    Linha(tabela, c);
}

// A dismissal without cause, notice paid and not worked, in the middle of the month: the
// severance amounts, movements with a health-plan deduction (9219) in two parts, a payroll loan.
void TGerador::Desligamento(const TFuncionario& fu) {
    // With a salary of 3000.00: balance 1500.00, notice 3000.00, 13th 1250.00, vacation 2250.00,
    // third 750.00, and a contribution of 9% of the balance, 135.00.
    const Currency sal = fu.salario;
    TColunas c = {{"CODFUN_REC", fu.codigo},
                  {"DT_DEM", Dia(15)},
                  {"MTVDESL", "02"},
                  {"AVISOTRAB", "N"},
                  {"DT_PROJAPI", Dia(17, 1)},
                  {"PENSALIM", "0"},
                  {"INDCUMAV", "4"},
                  {"OBS_RES", "Dispensa sem justa causa, aviso prévio indenizado"},
                  {"INDSIMP", "0"},
                  {"CONS_ID", "S"},
                  {"CONS_INS", "00104"},
                  {"CONS_NRC", "20231234567"},
                  {"CAM28_2", (sal / 2).Arredonda(2)},      // 500 balance of salary
                  {"CAM26_2", sal},                         // 501 notice paid
                  {"CAM31_2", (sal * 5 / 12).Arredonda(2)}, // 502 13th salary
                  {"CAM33_2", (sal * 9 / 12).Arredonda(2)}, // 603 vacation
                  {"CAM42_2", (sal * 3 / 12).Arredonda(2)}, // 505 a third of vacation
                  {"CAM35_2", Parte(sal / 2, "0.09")},      // 013 contribution
                  {"CAM36_2", Reais("0.00")},               // 009 income tax
                  {"CAM43_2", Reais("350.00")},
                  {"CDES_REG", 0}};
    const int eve[] = {542, 543, 544, 545, 551, 553};
    const char* colunas[] = {"EVE42", "EVE43", "EVE44", "EVE45", "EVE51", "EVE53"};
    // EVE42 to EVE53 each hold the code of one termination item, 542 to 553.
    for (int i = 0; i < 6; ++i)
        c.push_back({colunas[i], eve[i]});
    Linha("FORECISA.dbf", c);
    // Only overtime (2) carries a quantity, 8. The health plan (60) comes in two parts, 30.00 and
    // 20.00, and 70 is the payroll loan.
    const std::pair<int, const char*> movimentos[] = {{2, "180.40"}, {60, "30.00"}, {60, "20.00"}, {70, "400.00"}};
    for (const auto& [codigo, valor] : movimentos)
        Linha("FOREC_MOV.dbf", {{"CODFUN_REC", fu.codigo},
                                {"CODEVE_REC", codigo},
                                {"QTDEVE_REC", codigo == 2 ? 8 : 0},
                                {"VR_EVE_REC", Reais(valor)}});
}

TItem Provento(int codigo, Currency total, Currency qtde = {}, Currency unitario = {}, Currency fator = {}) {
    // Provento takes unitario before fator, while TItem holds fator before unitario; the braces
    // put each value into its own member.
    return {codigo, total, qtde, fator, unitario, false};
}
TItem Desconto(int codigo, Currency total) {
    return {codigo, total, {}, {}, {}, true};
}
Currency Liquido(const std::vector<TItem>& itens) {
    // Earnings add and deductions subtract, so on a list of earnings alone it gives the gross.
    Currency l;
    for (const auto& i : itens)
        l += i.desconto ? -i.total : i.total;
    return l;
}

int TGerador::Demonstrativo(const TDemonstrativo& d, const std::vector<TItem>& itens) {
    // Each demonstrative takes the next NO_REG. Its ES1200RE rows hang from it, and so do the
    // ES1200SA and ES1200OE rows callers write with the returned number.
    ++no1200_;
    Linha("ES1200.dbf", {{"NO_REG", no1200_},
                         {"PERAPUR", d.perApur},
                         {"INDAPUR", d.indApur},
                         {"CODTRAB", d.codTrab},
                         {"CPF", d.cpf},
                         {"TP_TRAB", d.tpTrab},
                         {"IDEDMDEV", d.ideDmDev},
                         {"CODCATEG", d.categoria},
                         {"CODLOTACAO", d.lotacao},
                         {"QTDDIASAV", 0},
                         {"GRAUEXP", d.tpTrab == "F" ? "01" : ""},
                         {"INDMV", d.indMV},
                         {"CDES_REG", 0}});
    for (const auto& i : itens)
        Linha("ES1200RE.dbf", {{"NO_REG", no1200_},
                               {"IDEDMDEV", d.ideDmDev},
                               {"CODIGO_EVE", i.codigo},
                               {"QTDE", i.qtde},
                               {"FATOR_EVE", i.fator},
                               {"VR_UNIT", i.unitario},
                               {"VR_TOTAL", i.total}});
    return no1200_;
}

int TGerador::Pagamento(const TDemonstrativo& d, const char* tipo, TDateTime data, Currency deducaoDependentes,
                        const std::vector<TItem>& itens) {
    ++no1210_;
    // VR_LIQUI is the net of the same items written to ES1210rp below, and PER_REF repeats the
    // period of the demonstrative.
    Linha("ES1210.dbf", {{"NO_REG", no1210_},
                         {"PERAPUR", d.perApur},
                         {"INDAPUR", d.indApur},
                         {"CPF", d.cpf},
                         {"CODTRAB", d.codTrab},
                         {"TP_TRAB", d.tpTrab},
                         {"VRDEDDEP", deducaoDependentes},
                         {"PER_REF", d.perApur},
                         {"DT_PGTO", data},
                         {"TP_PGTO", tipo},
                         {"INDRESBR", "S"},
                         {"IDEDMDEV", d.ideDmDev},
                         {"INDPGTOTOT", "S"},
                         {"VR_LIQUI", Liquido(itens)},
                         {"CDES_REG", 0}});
    for (const auto& i : itens)
        Linha("ES1210rp.dbf", {{"NO_REG", no1210_}, {"CODIGO_EVE", i.codigo}, {"QTDE", i.qtde}, {"VR_TOTAL", i.total}});
    return no1210_;
}

// The month's demonstrative of an employee and its payment, the 13th salary, and by role: a
// vacation, alimony, another employer's pay, a payment of earlier periods.
void TGerador::FolhaDoMes(const TFuncionario& fu) {
    // Old dismissals and the month's terminated employee get no demonstrative; the terminated
    // employee's amounts are in FORECISA.
    if (!fu.ativo || fu.papel == pDesligado) return;
    const Currency sal = fu.salario;
    const std::string mes = per_.substr(0, 4) + per_.substr(5, 2);
    std::vector<TItem> itens;
    if (fu.papel == pIntermitente) {
        // 80 hours at the hourly rate: 15.50 × 80 = 1240.00.
        itens.push_back(Provento(1, sal * 80, Currency::DeInteiro(80), sal)); // two calls of five days
    } else {
        // With a salary of 3000.00, 30 days pay 3000.00 at 100.00 a day; the foreigner's 10 days
        // pay 1000.00.
        const int dias = fu.papel == pEstrangeiro ? 10 : 30; // on vacation the rest of the month
        itens.push_back(
            Provento(1, (sal * dias / 30).Arredonda(2), Currency::DeInteiro(dias), (sal / 30).Arredonda(2)));
    }
    if (fu.papel == pIndeterminado) {
        // With a salary of 2200.00, the hourly rate is 10.00, and 10 hours at 1.5 make 150.00.
        const Currency hora = (sal / 220).Arredonda(2);
        itens.push_back(Provento(2, (hora * 15).Arredonda(2), Currency::DeInteiro(10), hora, Reais("1.5")));
    }
    // bruto is the sum of earnings, since no deduction has been added yet; INSS is a flat 9% of
    // it.
    const Currency bruto = Liquido(itens), inss = Parte(bruto, "0.09");
    itens.push_back(Desconto(50, inss));
    if (bruto > Currency::DeInteiro(4000))
        itens.push_back(Desconto(51, Parte(bruto - inss - Reais("2259.20"), "0.075")));
    // Item 52, 6% of the salary, for even-numbered employees other than intermittent ones.
    if (fu.numero % 2 == 0 && fu.papel != pIntermitente) itens.push_back(Desconto(52, Parte(sal, "0.06")));
    // Worked out for everyone but deducted only for the fixed term, whose ES1210PA row repeats the
    // amount.
    const Currency pensao = Parte(bruto, "0.20");
    if (fu.papel == pPrazoDeterminado) itens.push_back(Desconto(53, pensao));
    if (fu.plano)
        itens.push_back(
            Desconto(60, Reais("250.00") + Reais("120.00") * static_cast<std::int64_t>(fu.dependentes.size())));

    const std::string lotacao = "L" + std::to_string(fu.secao);
    const bool outroEmpregador = fu.papel == pNascidoNoExterior;
    TDemonstrativo d{per_,          "1",     fu.codigo,
                     fu.pessoa.cpf, "F",     "FOL" + mes + fu.codigo,
                     fu.categoria,  lotacao, outroEmpregador ? "1" : ""};
    const int no = Demonstrativo(d, itens);
    // The number returned above links the plan and other-employer rows to this demonstrative.
    if (fu.plano) PlanoDeSaude(fu, no);
    if (outroEmpregador)
        Linha("ES1200OE.dbf", {{"NO_REG", no},
                               {"TPINSC", "1"},
                               {"NRINSC", Cnpj("99887766", 1)},
                               {"CODCATEG", "101"},
                               {"VLRRENUMOE", Reais("3000.00")}});
    Currency deducao;
    // 189.59 per dependant flagged for income tax, which is every dependant Dependentes writes.
    for (const auto& dep : fu.dependentes)
        if (dep.irrf) deducao += Reais("189.59");
    // Paid on day 5 of the next month; the returned number links the rows Complementos adds.
    const int pg = Pagamento(d, "1", Dia(5, 1), deducao, itens);
    Complementos(fu, d, pg, pensao);
    // The 13th salary of the year: an annual demonstrative.
    TDemonstrativo decimo{per_.substr(0, 4), "2",     fu.codigo,
                          fu.pessoa.cpf,     "F",     "13S" + per_.substr(0, 4) + fu.codigo,
                          fu.categoria,      lotacao, ""};
    // Only a demonstrative, with perApur the year and indApur "2", and no payment. The
    // intermittent worker's value is 80 hours over 12: 15.50 × 80 / 12 = 103.33.
    const Currency valor13 = fu.papel == pIntermitente ? (sal * 80 / 12).Arredonda(2) : sal;
    Demonstrativo(decimo, {Provento(6, valor13), Desconto(50, Parte(valor13, "0.09"))});
}

// What some roles add to the month: alimony on the payment, a vacation, a payment of earlier
// periods with its tax bases.
void TGerador::Complementos(const TFuncionario& fu, const TDemonstrativo& d, int pagamento, Currency pensao) {
    if (fu.papel == pPrazoDeterminado) {
        // The child comes from a family of its own with the employee number, and the birth date is
        // fixed; VRPENSAO equals deduction 53.
        const TPessoa filho = Pessoa(o_.semente, sDependente + 100, fu.numero);
        Linha("ES1210PA.dbf", {{"NO_REG", pagamento},
                               {"CODIGO_EVE", 53},
                               {"CPFBENIF", filho.cpf},
                               {"DTNASCBEN", TDateTime::Data(2014, 2, 17)},
                               {"NMBENEFIC", filho.nome},
                               {"VRPENSAO", pensao}});
    }
    if (fu.papel == pEstrangeiro) Ferias(fu, d.lotacao);
    if (fu.papel == pComDeficiencia) {
        TDemonstrativo ant = d;
        // "FOL20240300006" becomes "ANT20240300006".
        ant.ideDmDev = "ANT" + d.ideDmDev.substr(3); // the month and the code of the monthly one
        // A payment of type "9" on day 10 for 500.00, with no demonstrative of its own. The two
        // base rows give 500.00 and 37.50, which is 7.5% of it.
        const int p = Pagamento(ant, "9", Dia(10), {}, {Provento(1, Reais("500.00"))});
        Linha("ES1210IA.dbf",
              {{"NO_REG", p}, {"CODCATEG", "101"}, {"TIPO_BASE", "11"}, {"VALOR_BASE", Reais("500.00")}});
        Linha("ES1210IA.dbf",
              {{"NO_REG", p}, {"CODCATEG", "101"}, {"TIPO_BASE", "31"}, {"VALOR_BASE", Reais("37.50")}});
    }
}

// The health plan's payments of a demonstrative, the holder's and each dependant's; for some
// holders the payroll leaves them out and the plan is the employee's own.
void TGerador::PlanoDeSaude(const TFuncionario& fu, int noReg) {
    // Plan holders are numbers 1, 4, 7 and so on. Those with number % 6 == 4 (4, 10, 16) get no
    // ES1200SA rows, though deduction 60 stays on their demonstrative.
    if (fu.numero % 6 == 4) return;
    Linha("ES1200SA.dbf",
          {{"NO_REG", noReg}, {"COD_PLANO", "00001"}, {"VLRPGTIT", Reais("250.00")}, {"VLRPGDEP", Reais("0.00")}});
    for (const auto& dep : fu.dependentes)
        Linha("ES1200SA.dbf", {{"NO_REG", noReg},
                               {"COD_PLANO", "00001"},
                               {"VLRPGTIT", Reais("0.00")},
                               {"VLRPGDEP", Reais("120.00")},
                               {"TPDEP", dep.tipo},
                               {"CPFDEP", dep.cpf},
                               {"NMDEP", dep.nome},
                               {"DTNASCTO", dep.nascimento}});
}

// Twenty days of vacation in two periods of ten: the vacation demonstrative, its payment, the
// periods and each period's pay items.
void TGerador::Ferias(const TFuncionario& fu, const std::string& lotacao) {
    // With a salary of 3000.00: 100.00 a day, 2000.00 of vacation, a third of 666.67, and INSS of
    // 9% on 2666.67, which is 240.00.
    const Currency sal = fu.salario, diaria = (sal / 30).Arredonda(2);
    const Currency ferias = diaria * 20, terco = (ferias / 3).Arredonda(2), inss = Parte(ferias + terco, "0.09");
    const std::vector<TItem> itens = {Provento(5, ferias, Currency::DeInteiro(20), diaria), Provento(7, terco),
                                      Desconto(54, inss)};
    const std::string mes = per_.substr(0, 4) + per_.substr(5, 2);
    TDemonstrativo d{per_, "1", fu.codigo, fu.pessoa.cpf, "F", "FER" + mes + fu.codigo, fu.categoria, lotacao, ""};
    Demonstrativo(d, itens);
    // Paid on day 4 with type "7". The periods start on days 6 and 16, inside the reason-"15"
    // leave from day 6 to 25 in CicloDeVida.
    const int pg = Pagamento(d, "7", Dia(4), {}, itens);
    for (int periodo = 1; periodo <= 2; ++periodo) {
        Linha("ES1210F.dbf", {{"NO_REG", pg},
                              {"SEQ_GOZO", periodo},
                              {"CATEGOR", fu.categoria},
                              {"DTINIGOZ", Dia(periodo == 1 ? 6 : 16)},
                              {"QTDDIAS", 10},
                              {"VR_LIQ", (Liquido(itens) / 2).Arredonda(2)}});
        for (const auto& i : itens)
            Linha("ES1210RF.dbf", {{"NO_REG", pg},
                                   {"SEQ_GOZO", periodo},
                                   {"CODIGO_EVE", i.codigo},
                                   {"QTDE", i.qtde.Zero() ? i.qtde : Currency::DeInteiro(10)},
                                   {"VR_UNIT", i.unitario},
                                   {"VR_TOTAL", (i.total / 2).Arredonda(2)}});
    }
}

// A worker without employment link: the register, the month's payment, a leave for the
// directors with FGTS (721), and the month's demonstrative and payment.
void TGerador::TrabalhadorSemVinculo(int k, int total) {
    static const char* categorias[] = {"701", "711", "721", "722", "741"};
    // Categories cycle by k: 1 is 701, 3 is 721, and 6 is 701 again.
    const std::string categoria = categorias[(k - 1) % 5];
    // Only the last worker takes 10000 + k: with 7 workers, codes run from "00001" to "00006" and
    // then "10007".
    const std::string codigo = Zeros(k < total ? k : 10000 + k, 5);
    const bool diretor = categoria == "721" || categoria == "722";
    TSorteio s(o_.semente, sTrabalhadorSemVinculo, static_cast<std::uint32_t>(k));
    // These people come from a family of their own, a sequence apart from the employees'.
    const TPessoa p = Pessoa(o_.semente, sTrabalhadorSemVinculo + 100, k);
    // Directors (721 and 722) earn 5000 to 15000 and take function 5. The others earn 800 to 4000
    // and take functions 1 to 4; the function also indexes cbos.
    const Currency valor = Currency::DeInteiro(diretor ? s.Entre(5000, 15000) : s.Entre(800, 4000));
    static const char* cbos[] = {"411010", "252210", "313110", "784205", "142305"};
    const int funcao = diretor ? 5 : s.Entre(1, 4);
    Linha("FOCADAUT.dbf", {{"CODCAD_AUT", codigo},
                           {"NOME_AUT", p.nome},
                           {"CPF_AUT", p.cpf},
                           {"INSC_AUT", p.pis},
                           {"SEXO", p.masculino ? "M" : "F"},
                           {"RACACOR", std::to_string(s.Entre(1, 5))},
                           {"GRAUINSTR", diretor ? "9" : "7"},
                           {"ESTCIV", std::to_string(s.Entre(1, 5))},
                           {"DATA_NAS", p.nascimento},
                           {"NAS_CODMU", "3550308"},
                           {"NAS_UF", "SP"},
                           {"NAS_PAIS", "105"},
                           {"NAS_P_NAC", "105"},
                           {"MAE_AUT", p.mae},
                           {"PAI_AUT", p.pai},
                           {"DEF_FIS", "N"},
                           {"DEF_VIS", "N"},
                           {"DEF_AUD", "N"},
                           {"DEF_MENT", "N"},
                           {"DEF_INTE", "N"},
                           {"DEF_REAB", "N"},
                           {"END_TP", "R"},
                           {"END_AUT", "das Palmeiras"},
                           {"NRO_AUT", std::to_string(s.Entre(1, 2000))},
                           {"BAIRRO_AUT", "Vila Mariana"},
                           {"CEP_AUT", "04101-000"},
                           {"END_CODM", "3550308"},
                           {"ESTADO_AUT", "SP"},
                           {"TRABAPOS", "N"},
                           {"FONE_AUT", "11 3" + s.Digitos(3) + "-" + s.Digitos(4)},
                           {"DATA_ADM", s.Data(2019, 2023)},
                           {"CODCATEG", categoria},
                           {"CBO_AUT", cbos[funcao - 1]},
                           {"CODFUN_AUT", funcao},
                           {"TP_SAL_AUT", diretor ? "5" : "7"},
                           {"VR_SAL_AUT", valor},
                           {"DSCSALVAR", diretor ? "" : "Por serviço prestado"},
                           {"CDES_REG", 0}});
    // 11% of the pay: 3000.00 gives 330.00.
    const Currency contribuicao = Parte(valor, "0.11");
    Linha("FOAUTONO.DBF", {{"CODIGO_AUT", Zeros(k, 5)},
                           {"CODAUT_AUT", codigo},
                           {"SECAO_AUT", 1},
                           {"VRSAL_AUT", valor},
                           {"VR_GPS", contribuicao},
                           {"DIAS_TRAB", diretor ? 30 : s.Entre(1, 20)},
                           {"CDES_REG", 0}});
    // Only category 721 gets a leave, on days 8 to 18, in AUTAFA with its own counter.
    if (categoria == "721")
        Afastamento("AUTAFA.dbf", noAfastamentoSemVinculo_, codigo, "01", Dia(8), Dia(18), 1, {"S62.5"}, "");
    const std::string mes = per_.substr(0, 4) + per_.substr(5, 2);
    const TDemonstrativo d{per_, "1", codigo, p.cpf, "A", "AUT" + mes + codigo, categoria, "L1", ""};
    // Categories 701 and 711 are paid with item 524, the rest with 521; item 13 deducts the
    // contribution.
    const std::vector<TItem> itens = {Provento(categoria == "701" || categoria == "711" ? 524 : 521, valor),
                                      Desconto(13, contribuicao)};
    Demonstrativo(d, itens);
    Pagamento(d, "1", Dia(5, 1), {}, itens);
}

// One invoice of rural production with its contributions.
void TGerador::Nota(const char* tabela, const char* pai, int noPai, int numero, const char* serie, TDateTime emissao,
                    Currency valor) {
    // The invoice number is 5000 plus its NO_REG; the contributions are 1.2%, 0.1% and 0.2% of the
    // value.
    Linha(tabela, {{"NO_REG", numero},
                   {pai, noPai},
                   {"NF_SERIE", serie},
                   {"NF_NRDOC", std::to_string(5000 + numero)},
                   {"NF_DTEMIS", emissao},
                   {"NF_VRBRUTO", valor},
                   {"NF_VRCPDPR", Parte(valor, "0.012")},
                   {"NF_RATDPR", Parte(valor, "0.001")},
                   {"NF_VRSEND", Parte(valor, "0.002")}});
}

// Rural production bought from producers: every accepted acquisition indicator, a producer under
// a lawsuit, one invoice per producer (two for the first).
void TGerador::Aquisicao() {
    TSorteio s(o_.semente, sRural, 1);
    Linha("ES_1250.dbf", {{"NO_REG", 1}, {"PERAPUR", per_}, {"INDAPUR", "1"}, {"COD_S1005", 1}, {"CDES_REG", 0}});
    const char* indicadores[] = {"1", "2", "1", "3", "2", "1"};
    const char* valores[] = {"1500.50", "320.00", "99.99", "12000.00", "0.01", "250.25"};
    int nota = 0;
    for (int i = 0; i < 6; ++i) {
        const Currency bruto = Reais(valores[i]);
        // Producers with indicator "3" have a CNPJ; the others draw a CPF from this sequence.
        const bool cnpj = indicadores[i][0] == '3';
        TColunas c = {{"NO_REG", i + 1},
                      {"NO_S1250", 1},
                      {"ADQ_IND", indicadores[i]},
                      {"PRO_TPINS", cnpj ? "1" : "2"},
                      {"PRO_NRINS", cnpj ? Cnpj("77665544", 1) : s.Cpf()},
                      {"PRO_VRBRUT", bruto},
                      {"PRO_VRCPD", Parte(bruto, "0.012")},
                      {"PRO_VRRATD", Parte(bruto, "0.001")},
                      {"PRO_VRSEND", Parte(bruto, "0.002")}};
        // The second producer is under the contribution lawsuit, with suspended amounts equal to
        // its contributions.
        if (i == 1)
            c.insert(c.end(), {{"PJD_NR", "00012345620194036100"},
                               {"PJD_CODSUS", "1"},
                               {"PJD_VRCPNR", Parte(bruto, "0.012")},
                               {"PJD_VRRATR", Parte(bruto, "0.001")},
                               {"PJD_VRSENR", Parte(bruto, "0.002")}});
        Linha("ES_1250P.dbf", c);
        // The first producer's gross splits into two invoices, 1000.50 and 500.00. The counter
        // numbers the invoices 1 to 7 across producers, and producer i's invoices are dated day 3
        // + i.
        const std::vector<Currency> partes =
            i == 0 ? std::vector<Currency>{Reais("1000.50"), Reais("500.00")} : std::vector<Currency>{bruto};
        for (const Currency parte : partes)
            Nota("ES_1250N.dbf", "NO_S1250P", i + 1, ++nota, "1", Dia(3 + i), parte);
    }
}

// Rural production sold: every accepted sale indicator, an acquirer under a lawsuit.
void TGerador::Comercializacao() {
    TSorteio s(o_.semente, sRural, 2);
    Linha("ES_1260.dbf", {{"NO_REG", 1}, {"PERAPUR", per_}, {"INDAPUR", "1"}, {"COD_S1005", 1}, {"CDES_REG", 0}});
    const char* vendas[] = {"2", "3", "2", "8", "9"};
    const char* vendido[] = {"800.00", "150.75", "49.25", "1000.10", "300.00"};
    for (int i = 0; i < 5; ++i) {
        const Currency valor = Reais(vendido[i]);
        TColunas c = {{"NO_REG", i + 1},
                      {"NO_S1260", 1},
                      {"COM_IND", vendas[i]},
                      {"ADQ_TPINS", i == 1 ? "2" : "1"},
                      {"ADQ_NRINS", i == 1 ? s.Cpf() : Cnpj("2233445" + std::to_string(i), 1)},
                      {"ADQ_VRCOM", valor}};
        if (i == 3)
            c.insert(c.end(), {{"PJD_TP", "2"},
                               {"PJD_NR", "00012345620194036100"},
                               {"PJD_CODSUS", "1"},
                               {"PJD_VRCPS", Parte(valor, "0.012")},
                               {"PJD_VRRATS", Parte(valor, "0.001")},
                               {"PJD_VRSENA", Parte(valor, "0.002")}});
        Linha("ES_1260A.dbf", c);
        // One invoice per sale, with NO_REG i + 1, series "A", dated day 10 + i.
        Nota("ES_1260N.dbf", "NO_S1260A", i + 1, i + 1, "A", Dia(10 + i), valor);
    }
}

// Casual workers' pay by tax unit; the complementary information of three periods (payroll tax
// wholly replaced, partly replaced, a concomitant activity under the Simples); the union
// contributions of the month and of the year.
void TGerador::OutrosPeriodicos() {
    // A base of 1800.00 plus 150.00 of 13th salary makes the FGTS base 1950.00, and the 198.00
    // deducted is 11% of 1800.00.
    Linha("ES_1270.dbf", {{"NO_REG", 1},
                          {"PERAPUR", per_},
                          {"INDAPUR", "1"},
                          {"COD_S1020", "L2"},
                          {"VRBCCP_00", Reais("1800.00")},
                          {"VRBCCP_15", Reais("0.00")},
                          {"VRBCCP_20", Reais("0.00")},
                          {"VRBCCP_25", Reais("0.00")},
                          {"VRBCCP_13", Reais("150.00")},
                          {"VRBCFGTS", Reais("1950.00")},
                          {"VRDESCCP", Reais("198.00")},
                          {"CDES_REG", 0}});
    struct TComplementar {
        int deslocamento;
        const char* substituicao;
        const char* reducao;
        const char* fatorMes;
        const char* fator13;
    };
    const TComplementar complementares[] = {
        {0, "1", "0.00", "0", "0"}, {-1, "2", "42.35", "0", "0"}, {-2, "", "0", "0.6500", "0.65"}};
    int n = 0;
    for (const auto& c : complementares)
        Linha("ES_1280.dbf", {{"NO_REG", ++n},
                              {"PERAPUR", Periodo(c.deslocamento)},
                              {"INDAPUR", "1"},
                              {"COD_S1005", 1},
                              {"INDSUBSPAT", c.substituicao},
                              {"PERCREDCON", Reais(c.reducao)},
                              {"FATORMES", Reais(c.fatorMes)},
                              {"FATOR13", Reais(c.fator13)},
                              {"CDES_REG", 0}});
    Linha("ES_1300.dbf", {{"NO_REG", 1},
                          {"PERAPUR", per_},
                          {"INDAPUR", "1"},
                          {"COD_ENT", 2},
                          {"TPCONTRIB", "1"},
                          {"VRCONTRIB", Reais("350.00")},
                          {"CDES_REG", 0}});
    Linha("ES_1300.dbf", {{"NO_REG", 2},
                          {"PERAPUR", per_.substr(0, 4) + "-12"},
                          {"INDAPUR", "2"},
                          {"COD_ENT", 3},
                          {"TPCONTRIB", "2"},
                          {"VRCONTRIB", Reais("1200.00")},
                          {"CDES_REG", 0}});
}

} // namespace

void CriaEmpresaExemplo(const fs::path& pasta, const TOpcoesExemplo& opcoes) {
    // Fails before any folder is created when the count is outside 1 to 1,000,000.
    if (opcoes.funcionarios < 1 || opcoes.funcionarios > 1000000)
        throw dbf::EDbfErro("número de funcionários fora do intervalo 1 a 1000000");
    TGerador(pasta, opcoes).Executa();
}

void CompletaRubricas(dbf::TConjuntoDados& eventos, int total, int primeiroCodigo) {
    int existentes = 0;
    // Counts the existing rows by walking from First to Eof.
    for (eventos.First(); !eventos.Eof(); eventos.Next())
        ++existentes;
    // Appends rows with consecutive codes from primeiroCodigo upward until the dataset holds total
    // rows: with 3 rows, a total of 5 and a first code of 900, it adds 900 and 901. A dataset
    // already at total gets none.
    for (int c = primeiroCodigo; existentes < total; ++c, ++existentes) {
        eventos.Append();
        eventos.Campo("CODIGO_EVE").SetAsInteger(c);
        eventos.Campo("DESC_EVE").SetAsString("Rubrica " + std::to_string(c));
        eventos.Campo("TIPO_EVE").SetAsString("P");
        eventos.Campo("CD_ESOCIAL").SetAsString(std::to_string(c));
        eventos.Campo("INI_VALID").SetAsString("2018-01");
        eventos.Campo("NATRUBR").SetAsString("1000");
        eventos.Campo("CODINCCP").SetAsString("11");
        eventos.Campo("CODINCIRRF").SetAsString("11");
        eventos.Campo("CODINCFGTS").SetAsString("11");
        eventos.Campo("CODINCSIND").SetAsString("00");
        eventos.Campo("STATUS_EVE").SetAsString("S");
        eventos.Post();
    }
    // Rewinds so the caller finds the dataset on its first row.
    eventos.First();
}

} // namespace tarvex::exemplo

#include "payroll/exemplo/EmpresaExemplo.h"

#include "common/Documentos.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tarvex::exemplo {
namespace {
// A new company is written in bulk and checked afterwards: its files are not synced one by one.
dbf::TAmbienteDbf SemSincronizacao() {
    dbf::TAmbienteDbf a;
    a.sincroniza = false;
    return a;
}

using dbf::TTabela;
using dbf::TValor;
namespace fs = std::filesystem;

class TGerador {
public:
    TGerador(const fs::path& pasta, const TOpcoesExemplo& o) : pasta_(pasta), o_(o), g_(o.semente) {}

    void Executa();

private:
    std::uint32_t Sorteia(std::uint32_t n) { return static_cast<std::uint32_t>(g_() % n); }
    std::string Digitos(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>('0' + Sorteia(10)));
        return s;
    }
    std::string Cpf() {
        for (;;) {
            std::string nove = Digitos(9);
            std::string c = nove + DigitosCPF(nove);
            if (ValidaCPF(c)) return c;
        }
    }
    std::string Cnpj(const std::string& raiz, int filial) {
        char f[8];
        std::snprintf(f, sizeof f, "%04d", filial);
        std::string doze = raiz + f;
        return doze + DigitosCNPJ(doze);
    }
    std::string Nome() {
        static const char* nomes[] = {"José",      "Maria",  "João",     "Antônio", "Conceição", "Luís", "Fátima",
                                      "Sebastião", "Mônica", "Ângela",   "Cícero",  "Inês",      "Raí",  "Lúcia",
                                      "Cláudio",   "Tânia",  "Vinícius", "Débora",  "Márcio",    "Zélia"};
        static const char* sobrenomes[] = {"da Silva",  "de Souza", "Gonçalves", "Araújo",  "Conceição",
                                           "Magalhães", "Simões",   "Assunção",  "Brandão", "Peçanha",
                                           "Ribeiro",   "Lima",     "Falcão",    "Damião",  "Guimarães"};
        return std::string(nomes[Sorteia(20)]) + " " + sobrenomes[Sorteia(15)] + " " + sobrenomes[Sorteia(15)];
    }
    TDateTime Data(int anoDe, int anoAte) {
        int a = anoDe + static_cast<int>(Sorteia(static_cast<std::uint32_t>(anoAte - anoDe + 1)));
        return TDateTime::Data(a, 1 + static_cast<int>(Sorteia(12)), 1 + static_cast<int>(Sorteia(28)));
    }

    TTabela& Abre(const fs::path& pasta, const std::string& arquivo) {
        auto& t = abertas_.emplace_back(std::make_unique<TTabela>());
        t->SetAmbiente(SemSincronizacao());
        t->AbreArquivo(pasta / arquivo);
        return *t;
    }
    static void Linha(TTabela& t, std::initializer_list<std::pair<const char*, TValor>> valores) {
        t.Append();
        for (const auto& [c, v] : valores)
            t.Campo(c).SetValor(v);
        t.Post();
    }
    void Cria(const fs::path& pasta) {
        fs::create_directories(pasta);
        for (const auto& t : payroll::EstruturasTabelas())
            TTabela::Cria(pasta / t.arquivo, t.campos, TCodePage::cp850, SemSincronizacao());
    }
    void Indexa(const fs::path& pasta) {
        for (const auto& t : payroll::EstruturasTabelas()) {
            if (t.indices.empty()) continue;
            TTabela tab;
            tab.SetAmbiente(SemSincronizacao());
            tab.AbreArquivo(pasta / t.arquivo);
            for (const auto& i : t.indices)
                tab.CriaTag(i.arquivo, i.tag);
        }
    }
    void Preenche(const fs::path& pasta, bool empresa);

    fs::path pasta_;
    TOpcoesExemplo o_;
    std::mt19937 g_;
    std::vector<std::unique_ptr<TTabela>> abertas_;
};

void TGerador::Executa() {
    for (const char* sub : {"FIRMA0", "FIRMA01"}) {
        fs::path p = pasta_ / sub;
        Cria(p);
        Preenche(p, std::string(sub) == "FIRMA01");
        abertas_.clear();
        Indexa(p);
    }
}

void TGerador::Preenche(const fs::path& pasta, bool empresa) {
    const std::string raiz = o_.raizCnpj;
    const std::string cnpjMatriz = Cnpj(raiz, 1), cnpjFilial = Cnpj(raiz, 2);
    const std::string per = o_.periodo;
    const std::string mesFo = per.substr(5, 2) + "/" + per.substr(0, 4);

    // Shared families (also in FIRMA0 so that the placement flags can move them).
    {
        auto& t = Abre(pasta, "EVENTOS.dbf");
        struct E {
            int c;
            const char* d;
            const char* tipo;
            const char* natrubr;
        };
        const E ev[] = {{1, "Salário Base", "P", "1000"},
                        {2, "Horas Extras 50%", "P", "1003"},
                        {3, "Adicional Noturno", "P", "1205"},
                        {4, "Insalubridade", "P", "1202"},
                        {5, "Férias", "P", "1020"},
                        {6, "13º Salário", "P", "5001"},
                        {50, "INSS", "D", "9201"},
                        {51, "IRRF", "D", "9203"},
                        {52, "Vale Transporte", "D", "9216"},
                        {53, "Pensão Alimentícia", "D", "9213"},
                        {60, "Assistência Médica", "D", "9219"},
                        {90, "Base FGTS", "B", "9902"}};
        for (const auto& e : ev)
            Linha(t, {{"CODIGO_EVE", e.c},
                      {"DESC_EVE", e.d},
                      {"TIPO_EVE", e.tipo},
                      {"CD_ESOCIAL", std::to_string(e.c)},
                      {"INI_VALID", "2018-01"},
                      {"NATRUBR", e.natrubr},
                      {"CODINCCP", e.tipo[0] == 'P' ? "11" : "00"},
                      {"CODINCIRRF", e.tipo[0] == 'P' ? "11" : "00"},
                      {"CODINCFGTS", e.tipo[0] == 'P' ? "11" : "00"},
                      {"CODINCSIND", "00"},
                      {"CDES_REG", 0}});
        auto& pl = Abre(pasta, "FOPLANO.dbf");
        Linha(pl, {{"COD_PLANO", 1},
                   {"CODIGO_EVE", 60},
                   {"CNPJ_OPER", Cnpj("33445566", 1)},
                   {"REG_ANS", "123456"},
                   {"NOME_PLA", "Saúde Integral Ltda."}});
        auto& fc = Abre(pasta, "FUNCAO.dbf");
        const char* funcoes[] = {"Auxiliar Administrativo", "Analista Contábil", "Técnico de Manutenção",
                                 "Operador de Máquinas",    "Gerente Comercial", "Recepcionista"};
        const char* cbos[] = {"411010", "252210", "313110", "784205", "142305", "422105"};
        for (int i = 0; i < 6; ++i)
            Linha(fc, {{"COD_FUNC", i + 1},
                       {"NOME_FC", funcoes[i]},
                       {"CBO", cbos[i]},
                       {"CD_ESOCIAL", "F" + std::to_string(i + 1)},
                       {"INI_VALID", "2018-01"},
                       {"CARGO", "N"},
                       {"CDES_REG", 0}});
        auto& esc = Abre(pasta, "FOTABESC.dbf");
        const char* entradas[] = {"08:00", "07:00", "22:00"};
        const char* saidas[] = {"17:00", "16:00", "06:00"};
        for (int i = 0; i < 3; ++i)
            Linha(esc, {{"COD_ESC", i + 1},
                        {"DESC_ESC", std::string("Jornada ") + entradas[i] + " às " + saidas[i]},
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
        auto& hor = Abre(pasta, "FOHORAR.dbf");
        auto& he = Abre(pasta, "FOHORESC.dbf");
        const char* horarios[] = {"Comercial", "Fabril", "Noturno"};
        for (int h = 0; h < 3; ++h) {
            Linha(hor, {{"COD_HOR", h + 1}, {"DESC_HOR", horarios[h]}});
            for (int dia = 1; dia <= 5; ++dia)
                Linha(he, {{"COD_HOR", h + 1}, {"DIA_ESC", dia}, {"COD_ESC", h + 1}});
        }
        auto& sid = Abre(pasta, "SINDICAT.dbf");
        Linha(sid, {{"CODIGO_SID", 1},
                    {"NOME_SID", "Sindicato dos Comerciários de São Paulo"},
                    {"CNPJ_SID", Cnpj("61234567", 1)}});
        Linha(
            sid,
            {{"CODIGO_SID", 2}, {"NOME_SID", "Sindicato dos Metalúrgicos do ABC"}, {"CNPJ_SID", Cnpj("43211234", 1)}});
        auto& ent = Abre(pasta, "FOENTIDA.DBF");
        Linha(ent, {{"CODIGO_ENT", 1},
                    {"NOME_ENT", "Previdência Complementar Atlântica"},
                    {"CNPJ_ENT", Cnpj("55667788", 1)},
                    {"TIPO_ENT", "P"}});
    }
    if (!empresa) return;

    Linha(Abre(pasta, "DADOS.dbf"), {{"EMPRESA", "Indústria e Comércio Pão de Açúcar Ltda."},
                                     {"CGC", cnpjMatriz},
                                     {"CNAE", "1091101"},
                                     {"RESP_BU", "Márcia Conceição Simões"},
                                     {"CPF_BU", Cpf()},
                                     {"FONE_BU", "11-3456-7890"},
                                     {"EMAIL_BU", "rh@paodeacucar.exemplo.com.br"},
                                     {"EDINI_TAB", "2018-01"},
                                     {"DT_INIES", TDateTime::Data(2018, 1, 1)},
                                     {"MES_FO", mesFo},
                                     {"ESOCIAL", "H"},
                                     {"ARQ_ENT", "N"},
                                     {"ARQ_EVE", "N"},
                                     {"ARQ_FUN", "N"},
                                     {"ARQ_HOR", "N"},
                                     {"ARQ_SID", "N"},
                                     {"NRREGETT", ""}});
    Linha(Abre(pasta, "ES_1000.dbf"), {{"NO_REG", 1},
                                       {"CLASSTRIB", "99"},
                                       {"NATJURID", "2062"},
                                       {"INDCOOP", "0"},
                                       {"INDCONSTR", "0"},
                                       {"INDDESFOL", "0"},
                                       {"INDOPREGP", "0"},
                                       {"INDENTED", "N"},
                                       {"INDETT", "N"},
                                       {"NMCTT", "Márcia Simões"},
                                       {"CPFCTT", Cpf()},
                                       {"FONEFIXO", "1134567890"},
                                       {"EMAIL", "rh@paodeacucar.exemplo.com.br"},
                                       {"INDSITPJ", "0"},
                                       {"INIVALID", "2018-01"},
                                       {"CDES_REG", 0}});
    auto& e1005 = Abre(pasta, "ES_1005.dbf");
    Linha(e1005, {{"NO_REG", 1},
                  {"TPINSC", "1"},
                  {"NRINSC", cnpjMatriz},
                  {"INIVALID", "2018-01"},
                  {"CNAEPREP", "1091101"},
                  {"ALIQRAT", 2},
                  {"FAP", Currency::DePonto("1.0523")},
                  {"REGPT", "3"},
                  {"APR_CONT", "2"},
                  {"PCD_CONT", "9"},
                  {"CDES_REG", 0}});
    Linha(e1005, {{"NO_REG", 2},
                  {"TPINSC", "1"},
                  {"NRINSC", cnpjFilial},
                  {"INIVALID", "2019-06"},
                  {"CNAEPREP", "4721102"},
                  {"ALIQRAT", 1},
                  {"FAP", Currency::DePonto("0.8710")},
                  {"REGPT", "1"},
                  {"APR_CONT", "0"},
                  {"PCD_CONT", "0"},
                  {"CDES_REG", 0}});
    auto& e1020 = Abre(pasta, "ES_1020.dbf");
    const char* secoes[] = {"Administração", "Produção", "Manutenção", "Vendas - Loja Centro", "Expedição"};
    auto& sec = Abre(pasta, "SECAO.dbf");
    for (int i = 0; i < 5; ++i) {
        Linha(sec, {{"CODIGO_SEC", i + 1},
                    {"NOME_SEC", secoes[i]},
                    {"CD_ESOCIAL", "L" + std::to_string(i + 1)},
                    {"SEFIP", i == 4 ? "N" : "S"},
                    {"NO_1005", i == 3 ? 2 : 1}});
        Linha(e1020, {{"NO_REG", i + 1},
                      {"CD_ESOCIAL", "L" + std::to_string(i + 1)},
                      {"INIVALID", "2018-01"},
                      {"TP_LOTA", "01"},
                      {"FPAS", "507"},
                      {"CDTERC", "0079"},
                      {"CDES_REG", 0}});
    }
    auto& pj = Abre(pasta, "ES_PROCJ.dbf");
    Linha(pj, {{"COD_REG", 1},
               {"TPPROC", "2"},
               {"NRPROC", "00012345620194036100"},
               {"INI_VALID", "2019-03"},
               {"INDAUTORI", "1"},
               {"INDMATPRO", 1},
               {"CODSUSP", "1"},
               {"INDSUSP", "01"},
               {"DTDECISAO", TDateTime::Data(2019, 3, 15)},
               {"INDDEPOS", "N"},
               {"OBSERV", "Ação sobre contribuição"},
               {"CDES_REG", 0}});
    Linha(pj, {{"COD_REG", 2},
               {"TPPROC", "1"},
               {"NRPROC", "10880123456201811"},
               {"INI_VALID", "2020-01"},
               {"INDAUTORI", "2"},
               {"INDMATPRO", 7},
               {"CODSUSP", "2"},
               {"INDSUSP", "05"},
               {"DTDECISAO", TDateTime::Data(2020, 1, 20)},
               {"INDDEPOS", "S"},
               {"CDES_REG", 0}});

    auto& fun = Abre(pasta, "FUNCIONA.dbf");
    auto& dep = Abre(pasta, "FODEPEND.dbf");
    auto& afa = Abre(pasta, "FUNAFA.dbf");
    auto& rec = Abre(pasta, "FORECISA.dbf");
    auto& mov = Abre(pasta, "FOREC_MOV.dbf");
    auto& avi = Abre(pasta, "FO_AVISOP.DBF");
    auto& s1200 = Abre(pasta, "ES1200.dbf");
    auto& s1200re = Abre(pasta, "ES1200RE.dbf");
    auto& s1200sa = Abre(pasta, "ES1200SA.dbf");
    auto& s1200oe = Abre(pasta, "ES1200OE.dbf");
    auto& s1210 = Abre(pasta, "ES1210.dbf");
    auto& s1210rp = Abre(pasta, "ES1210rp.dbf");
    auto& s1210pa = Abre(pasta, "ES1210PA.dbf");
    auto& s1210f = Abre(pasta, "ES1210F.dbf");
    auto& s1210ia = Abre(pasta, "ES1210IA.dbf");
    auto& s1210rf = Abre(pasta, "ES1210RF.dbf");
    auto& hist = Abre(pasta, "ES_HIST.dbf");
    const char* cidades[] = {"São Paulo", "Santo André", "São Bernardo do Campo", "Guarulhos"};
    int afastamento = 0, noReg = 0, codHist = 0;
    for (int f = 1; f <= o_.funcionarios; ++f) {
        std::string cpf = Cpf();
        TDateTime adm = Data(2010, 2023);
        Currency salario = Currency::DeInteiro(1412 + static_cast<std::int64_t>(Sorteia(8000))) +
                           Currency::DeBruto(static_cast<std::int64_t>(Sorteia(100)) * 100);
        bool desligado = f == 3;
        Linha(fun, {{"CODIGO_FUN", f},
                    {"NOME_FUN", Nome()},
                    {"CPF_FUN", cpf},
                    {"PIS_FUN", Digitos(11)},
                    {"DATA_NASC", Data(1960, 2004)},
                    {"ADMISSAO", adm},
                    {"SEXO", Sorteia(2) ? "M" : "F"},
                    {"CODIGO_SEC", 1 + static_cast<int>(Sorteia(5))},
                    {"COD_FUNC", 1 + static_cast<int>(Sorteia(6))},
                    {"COD_HOR", 1 + static_cast<int>(Sorteia(3))},
                    {"CODIGO_SID", 1 + static_cast<int>(Sorteia(2))},
                    {"NO_1005", f % 4 == 0 ? 2 : 1},
                    {"SALARIO", salario},
                    {"SITUACAO", desligado ? "D" : "A"},
                    {"CATEGORIA", f % 10 == 0 ? "103" : "101"},
                    {"MATRICULA", "M" + std::to_string(1000 + f)},
                    {"ENDERECO", "Rua da Conceição, " + std::to_string(10 + Sorteia(900))},
                    {"CIDADE", cidades[Sorteia(4)]},
                    {"UF", "SP"},
                    {"CEP", "0" + Digitos(7)},
                    {"CDES_REG", 0}});
        int ndep = static_cast<int>(Sorteia(3));
        for (int d = 1; d <= ndep; ++d)
            Linha(dep, {{"CODIGO_FUN", f},
                        {"SEQ_DEP", d},
                        {"NOME_DEP", Nome()},
                        {"CPF_DEP", Cpf()},
                        {"NASC_DEP", Data(2005, 2022)},
                        {"TIPO_DEP", d == 1 ? "01" : "03"},
                        {"DEP_IRRF", "S"},
                        {"DEP_SF", d == 1 ? "N" : "S"}});
        if (f % 6 == 0)
            Linha(afa, {{"CODIGO_AFA", ++afastamento},
                        {"CODIGO_FUN", f},
                        {"DT_INICIO", TDateTime::Data(2024, 4, 2)},
                        {"DT_FIM", TDateTime::Data(2024, 4, 30)},
                        {"MOTIVO", "01"},
                        {"OBSERV", "Licença médica"},
                        {"CDES_REG", 0}});
        if (desligado) {
            Linha(rec, {{"CODFUN_REC", f},
                        {"DT_RESC", TDateTime::Data(2024, 5, 10)},
                        {"MOTIVO", "02"},
                        {"DT_AVISO", TDateTime::Data(2024, 4, 10)},
                        {"VALOR", salario * 2},
                        {"CDES_REG", 0}});
            Linha(mov, {{"CODFUN_REC", f}, {"CODIGO_EVE", 1}, {"VALOR", salario}, {"REFER", 30}});
            Linha(mov, {{"CODFUN_REC", f}, {"CODIGO_EVE", 5}, {"VALOR", salario}, {"REFER", 30}});
            Linha(avi, {{"CODIGO_FUN", f},
                        {"DT_AVISO", TDateTime::Data(2024, 4, 10)},
                        {"DT_PROJ", TDateTime::Data(2024, 5, 10)},
                        {"TP_AVISO", "I"}});
        }
        // Monthly staging rows: remuneration (S-1200) and payments (S-1210).
        ++noReg;
        std::string dmdev = "FOLHA" + per + "-" + std::to_string(f);
        Linha(s1200, {{"NO_REG", noReg},
                      {"PERAPUR", per},
                      {"INDAPUR", "1"},
                      {"CODTRAB", f},
                      {"CPF", cpf},
                      {"CODCATEG", f % 10 == 0 ? "103" : "101"},
                      {"IDEDMDEV", dmdev},
                      {"TP_TRAB", "F"},
                      {"INDMV", ""},
                      {"CDES_REG", 0}});
        Currency inss = (salario * Currency::DePonto("0.09")).Arredonda(2);
        Linha(s1200re, {{"NO_REG", noReg},
                        {"IDEDMDEV", dmdev},
                        {"CODIGO_EVE", 1},
                        {"QTDRUBR", 30},
                        {"VRUNIT", salario},
                        {"VRRUBR", salario}});
        Linha(s1200re, {{"NO_REG", noReg},
                        {"IDEDMDEV", dmdev},
                        {"CODIGO_EVE", 50},
                        {"QTDRUBR", 0},
                        {"VRUNIT", 0},
                        {"VRRUBR", inss}});
        if (f % 5 == 1)
            Linha(s1200sa, {{"NO_REG", noReg},
                            {"COD_PLANO", 1},
                            {"CPF_DEP", ""},
                            {"VLRPGTIT", Currency::DeInteiro(250)},
                            {"VLRPGDEP", 0}});
        if (f % 7 == 2)
            Linha(s1200oe, {{"NO_REG", noReg},
                            {"TPINSC", "1"},
                            {"NRINSC", Cnpj("99887766", 1)},
                            {"VLRREMUNOE", Currency::DeInteiro(3000)}});
        Linha(s1210, {{"NO_REG", noReg},
                      {"PERAPUR", per},
                      {"INDAPUR", "1"},
                      {"CPF", cpf},
                      {"CODTRAB", f},
                      {"TP_TRAB", "F"},
                      {"CDES_REG", 0}});
        Linha(s1210rp, {{"NO_REG", noReg},
                        {"TPPGTO", "1"},
                        {"DTPGTO", TDateTime::Data(2024, 6, 5)},
                        {"IDEDMDEV", dmdev},
                        {"VRLIQ", salario - inss}});
        if (f % 8 == 3)
            Linha(
                s1210pa,
                {{"NO_REG", noReg}, {"CODIGO_EVE", 53}, {"CPFBENEF", Cpf()}, {"VLRPENSAO", Currency::DeInteiro(400)}});
        if (f % 9 == 4) {
            Linha(s1210f, {{"NO_REG", noReg}, {"TPREND", "11"}, {"VRRENDTRIB", salario}});
            Linha(s1210ia, {{"NO_REG", noReg}, {"INDRESBR", "S"}, {"VLRRENDIM", Currency::DeInteiro(100)}});
            Linha(s1210rf, {{"NO_REG", noReg}, {"TPREND", "11"}, {"VLRDEDPREV", inss}});
        }
        // History: admission sent and receipted.
        ++codHist;
        Linha(hist, {{"COD_REG", codHist},
                     {"EVENTO", "S-2200"},
                     {"TIPO", "Funcionário"},
                     {"TIPO_REG", 51},
                     {"REGISTRO", std::to_string(f)},
                     {"OPCAO", 1},
                     {"DATA", adm.MaisDias(1)},
                     {"HORA", "10:15:00"},
                     {"PROTOCOLO", "1.2." + Digitos(18)},
                     {"VERS_LOTE", "1.0.0"},
                     {"PERAPUR", per},
                     {"COD_RET", "201"},
                     {"NR_RECIBO", "1." + Digitos(18)},
                     {"DESCRICAO", "Sucesso."},
                     {"ST_WEB", "N"}});
    }
    // Workers without employment contract.
    auto& aut = Abre(pasta, "FOAUTONO.DBF");
    auto& cad = Abre(pasta, "FOCADAUT.dbf");
    auto& autafa = Abre(pasta, "AUTAFA.dbf");
    for (int a = 1; a <= 3; ++a) {
        char cod[8];
        std::snprintf(cod, sizeof cod, "%05d", a);
        Linha(aut, {{"CODAUT_AUT", cod},
                    {"NOME_AUT", Nome()},
                    {"CPF_AUT", Cpf()},
                    {"PIS_AUT", Digitos(11)},
                    {"NASC_AUT", Data(1960, 2000)},
                    {"CDES_REG", 0}});
        Linha(cad, {{"CODCAD_AUT", a},
                    {"CODAUT_AUT", cod},
                    {"DT_INICIO", Data(2020, 2023)},
                    {"CATEGORIA", a == 1 ? "701" : "711"},
                    {"COD_FUNC", 2},
                    {"CDES_REG", 0}});
        if (a == 2)
            Linha(autafa, {{"CODIGO_AAU", 1},
                           {"CODAUT_AUT", cod},
                           {"DT_INICIO", TDateTime::Data(2024, 3, 1)},
                           {"DT_FIM", TDateTime::Data(2024, 3, 20)},
                           {"MOTIVO", "15"}});
    }
    // Rural production: purchases (S-1250) and sales (S-1260) with known totals.
    Linha(Abre(pasta, "ES_1250.dbf"),
          {{"NO_REG", 1}, {"PERAPUR", per}, {"TPINSC", "1"}, {"NRINSC", cnpjMatriz}, {"CDES_REG", 0}});
    auto& p1250 = Abre(pasta, "ES_1250P.dbf");
    auto& n1250 = Abre(pasta, "ES_1250N.dbf");
    const char* ind[] = {"1", "2", "1", "3", "2", "1"};
    const char* valores[] = {"1500.50", "320.00", "99.99", "12000.00", "0.01", "250.25"};
    for (int i = 0; i < 6; ++i) {
        Linha(p1250, {{"NO_REG", i + 1},
                      {"NO_S1250", 1},
                      {"ADQ_IND", ind[i]},
                      {"CPFCNPJ", Cpf()},
                      {"PRO_VRBRUT", Currency::DePonto(valores[i])}});
        Linha(n1250, {{"NO_REG", i + 1},
                      {"NO_S1250P", i + 1},
                      {"SERIE", "1"},
                      {"NUMDOC", std::to_string(5000 + i)},
                      {"VRBRUTO", Currency::DePonto(valores[i])}});
    }
    Linha(Abre(pasta, "ES_1260.dbf"), {{"NO_REG", 1}, {"PERAPUR", per}, {"NRINSC", cnpjMatriz}, {"CDES_REG", 0}});
    auto& a1260 = Abre(pasta, "ES_1260A.dbf");
    auto& n1260 = Abre(pasta, "ES_1260N.dbf");
    const char* com[] = {"1", "7", "1", "8"};
    const char* vcom[] = {"800.00", "150.75", "49.25", "1000.10"};
    for (int i = 0; i < 4; ++i) {
        Linha(a1260,
              {{"NO_REG", i + 1}, {"NO_S1260", 1}, {"COM_IND", com[i]}, {"ADQ_VRCOM", Currency::DePonto(vcom[i])}});
        Linha(n1260, {{"NO_REG", i + 1},
                      {"NO_S1260A", i + 1},
                      {"SERIE", "A"},
                      {"NUMDOC", std::to_string(700 + i)},
                      {"VRBRUTO", Currency::DePonto(vcom[i])}});
    }
    Linha(Abre(pasta, "ES_1270.dbf"),
          {{"NO_REG", 1}, {"PERAPUR", per}, {"CPF", Cpf()}, {"VALOR", Currency::DeInteiro(1800)}, {"CDES_REG", 0}});
    Linha(Abre(pasta, "ES_1280.dbf"),
          {{"NO_REG", 1}, {"PERAPUR", per}, {"INDSUBST", "1"}, {"PERCRED", Currency::DeInteiro(100)}, {"CDES_REG", 0}});
    Linha(Abre(pasta, "ES_1300.dbf"), {{"NO_REG", 1},
                                       {"PERAPUR", per},
                                       {"CNPJSIND", Cnpj("61234567", 1)},
                                       {"VALOR", Currency::DeInteiro(350)},
                                       {"CDES_REG", 0}});
    Linha(Abre(pasta, "ES_2260.dbf"), {{"NO_REG", 1},
                                       {"CODIGO_FUN", 1},
                                       {"DT_INICIO", TDateTime::Data(2024, 5, 2)},
                                       {"DT_FIM", TDateTime::Data(2024, 5, 31)},
                                       {"CDES_REG", 0}});
    Linha(Abre(pasta, "ES_PROFS.dbf"), {{"COD_REG", 1}, {"CPF", Cpf()}, {"NOME", Nome()}, {"PERAPUR", per}});
}

// The values the table events read beyond the generator's rows, so that every table event of the
// sample company builds without a validation line: the kind of every pay item (TPRUBR from its
// TIPO_EVE), the function's description and CBO under the event's column names, and the court of
// each lawsuit.
void CompletaTabelasEsocial(const fs::path& pasta) {
    for (const char* sub : {"FIRMA0", "FIRMA01"}) {
        TTabela ev;
        ev.AbreArquivo(pasta / sub / "EVENTOS.dbf");
        for (ev.First(); !ev.Eof(); ev.Next()) {
            const std::string tipo = ev.Campo("TIPO_EVE").AsString();
            ev.Edit();
            ev.Campo("TPRUBR").SetAsString(tipo == "P" ? "1" : (tipo == "D" ? "2" : "3"));
            ev.Post();
        }
        TTabela fc;
        fc.AbreArquivo(pasta / sub / "FUNCAO.dbf");
        for (fc.First(); !fc.Eof(); fc.Next()) {
            const std::string nome = fc.Campo("NOME_FC").AsString(), cbo = fc.Campo("CBO").AsString();
            fc.Edit();
            fc.Campo("DESC_FUNC").SetAsString(nome);
            fc.Campo("CBO_FUNC").SetAsString(cbo);
            fc.Post();
        }
    }
    TTabela pj;
    pj.AbreArquivo(pasta / "FIRMA01" / "ES_PROCJ.dbf");
    for (pj.First(); !pj.Eof(); pj.Next()) {
        pj.Edit();
        pj.Campo("UFVARA").SetAsString("SP");
        pj.Campo("CODMUNIC").SetAsInteger(3550308); // São Paulo
        pj.Campo("IDVARA").SetAsString(pj.Campo("TPPROC").AsString() == "2" ? "12" : "1");
        pj.Post();
    }
}

} // namespace

void CriaEmpresaExemplo(const fs::path& pasta, const TOpcoesExemplo& opcoes) {
    if (opcoes.funcionarios < 1 || opcoes.funcionarios > 1000000)
        throw dbf::EDbfErro("número de funcionários fora do intervalo 1 a 1000000");
    {
        TGerador g(pasta, opcoes);
        g.Executa();
    }
    CompletaTabelasEsocial(pasta);
}

void CompletaRubricas(dbf::TConjuntoDados& eventos, int total, int primeiroCodigo) {
    int existentes = 0;
    for (eventos.First(); !eventos.Eof(); eventos.Next())
        ++existentes;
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
        eventos.Post();
    }
    eventos.First();
}

} // namespace tarvex::exemplo

// The sample company, as the command line creates it, checked by readers that are not ours
// (python3-dbfread and Perl XBase read every table and agree with "dbf listar"), by the index
// checker, by SQL through the catalogue's own texts, and against the cases it must bring.
#include "payroll/exemplo/EmpresaExemplo.h"
#include "common/Currency.h"
#include "common/Documentos.h"
#include "common/Formatos.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Tabela.h"
#include "support/Executa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace tarvex;
namespace fs = std::filesystem;

namespace {

using TLinha = std::map<std::string, std::string>;

// Path of the command-line program under the build's binary folder; each test runs it through the
// shell.
const std::string kCli = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";

// Single quotes make the shell pass the path as one word, even when it holds spaces.
std::string EntreAspas(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Keeps every piece, empty ones included, so a trailing separator gives a final empty piece:
// "a\tb\n" split on '\n' gives {"a\tb", ""}, and empty text gives {""}. Callers count that last
// piece when they check sizes.
std::vector<std::string> Divide(const std::string& texto, char separador) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : texto) {
        if (c == separador) {
            r.push_back(atual);
            atual.clear();
        } else {
            atual.push_back(c);
        }
    }
    r.push_back(atual);
    return r;
}

// Every record of a table, its columns as text, read with our engine.
std::vector<TLinha> Registros(const fs::path& arquivo) {
    // The table is opened straight from its file, and each record becomes a map from column name
    // to AsString text.
    dbf::TTabela t;
    t.AbreArquivo(arquivo);
    std::vector<TLinha> r;
    // Walks from First until Eof, so an empty table yields an empty vector.
    for (t.First(); !t.Eof(); t.Next()) {
        TLinha l;
        for (int i = 0; i < t.FieldCount(); ++i)
            l[t.Campo(i).Nome()] = t.Campo(i).AsString();
        r.push_back(std::move(l));
    }
    return r;
}

// A company made by the command line, shared by the tests of this file.
class EmpresaExemplo : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The folder name carries the process id so that
    // parallel runs of the suite do not share a folder. Leftovers from an earlier run are removed
    // before the command line builds the 50-employee company that every test here reads.
    static void SetUpTestSuite() {
        AjustaFormatos();
        sistema = new fs::path(fs::temp_directory_path() / ("tarvex-exemplo-" + std::to_string(::getpid())));
        fs::remove_all(*sistema);
        auto r = teste::Executa(kCli + " empresa-exemplo " + EntreAspas(*sistema) + " --funcionarios 50");
        ASSERT_EQ(r.codigo, 0) << r.texto;
    }
    // Removes the whole system folder, FIRMA0 included, and then frees the path built in
    // SetUpTestSuite.
    static void TearDownTestSuite() {
        fs::remove_all(*sistema);
        delete sistema;
    }
    // The company folder; FIRMA0 sits beside it in the same system folder.
    static fs::path Empresa() { return *sistema / "FIRMA01"; }
    // Held on the heap so it lives across all tests of the suite; it stays null until
    // SetUpTestSuite runs.
    static fs::path* sistema;
};
fs::path* EmpresaExemplo::sistema = nullptr;

// The first line where two listings differ, with its table ("" when they are equal).
std::string PrimeiraDiferenca(const std::string& a, const std::string& b) {
    // Compares line by line up to the longer listing, and a missing line reads as "(fim)". If a
    // has three lines and b has two, the third step compares a[2] with "(fim)".
    const auto la = Divide(a, '\n'), lb = Divide(b, '\n');
    std::string tabela;
    for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const std::string x = i < la.size() ? la[i] : "(fim)", y = i < lb.size() ? lb[i] : "(fim)";
        // Only a's lines set the current table, from the "#name" headers that both the scripts and
        // the expected text print.
        if (!x.empty() && x[0] == '#') tabela = x;
        if (x != y) return tabela + " linha " + std::to_string(i) + ":\n  " + x + "\n  " + y;
    }
    return "";
}

// The canonical text of a cell: numbers with the column's decimals and "." , dates YYYYMMDD.
std::string Canonico(const dbf::TDefCampo& c, const std::string& listado) {
    // An empty listed cell stays empty whatever the column type.
    if (listado.empty()) return "";
    // The listed text is read as a Currency value and written again with the column's decimal
    // count and a point. This is the form '%.*f' prints in both scripts.
    if (c.tipo == 'N') return Currency::DeTexto(listado).ParaPonto(c.decimais);
    // Takes day, month and year from positions 0, 3 and 6, so "14/06/2024" becomes "20240614". A
    // text shorter than six characters makes substr throw.
    if (c.tipo == 'D') return listado.substr(6, 4) + listado.substr(3, 2) + listado.substr(0, 2);
    return listado;
}

// One block per table: its name, then one line per record with the canonical cells joined by tabs.
// A blank number reads as zero, as the engine reads it.
const char kPython[] = R"(
import sys, os, dbfread
pasta = sys.argv[1]
for nome in sys.argv[2:]:
    t = dbfread.DBF(os.path.join(pasta, nome), encoding='cp850', char_decode_errors='strict')
    print('#' + nome)
    for r in t:
        cel = []
        for f in t.fields:
            v = r[f.name]
            if f.type == 'N': cel.append('%.*f' % (f.decimal_count, v or 0))
            elif v is None or v == '': cel.append('')
            elif f.type == 'D': cel.append(v.strftime('%Y%m%d'))
            else: cel.append(str(v).rstrip(' '))
        print('\t'.join(cel))
)";

// Skips deleted records, using the flag that get_record returns first. A number uses the column's
// decimals, with 0 when it is undefined. A blank cell prints empty. Other text loses trailing
// blanks and is decoded from cp850. Dates have no branch of their own, so XBase's text for them is
// compared as it is with Canonico's YYYYMMDD.
const char kPerl[] = R"(
use strict; use XBase; use Encode;
binmode STDOUT, ':encoding(UTF-8)';
my $pasta = shift;
for my $nome (@ARGV) {
    my $t = XBase->new("$pasta/$nome") or die XBase->errstr;
    print "#$nome\n";
    my @campos = $t->field_names;
    for my $i (0 .. $t->last_record) {
        my ($apagado, @v) = $t->get_record($i);
        next if $apagado;
        my @cel;
        for my $k (0 .. $#campos) {
            my $x = $v[$k];
            my $tipo = $t->field_type($campos[$k]);
            if ($tipo eq 'N') { push @cel, sprintf('%.*f', $t->field_decimal($campos[$k]), $x // 0); }
            elsif (!defined $x || $x =~ /^\s*$/) { push @cel, ''; }
            else { $x =~ s/\s+$//; push @cel, decode('cp850', $x); }
        }
        print join("\t", @cel), "\n";
    }
}
)";

// Builds the expected text from "dbf listar" for every table in the structure list: a "#file"
// line, then canonical cells per record. Then it runs both scripts over the same files and
// compares their output with it.
TEST_F(EmpresaExemplo, LeitoresIndependentesConcordamComDbfListar) {
    std::string tabelas;
    std::string esperado;
    for (const auto& e : payroll::EstruturasTabelas()) {
        // The bare file names go to both scripts as arguments; each script joins them to the
        // company folder.
        tabelas += " " + EntreAspas(e.arquivo);
        auto r = teste::ExecutaSaida(kCli + " dbf listar " + EntreAspas(Empresa() / e.arquivo));
        ASSERT_EQ(r.codigo, 0) << e.arquivo << "\n" << r.texto;
        esperado += "#" + e.arquivo + "\n";
        auto linhas = Divide(r.texto, '\n');
        // There must be at least the header line and the empty piece after the final newline.
        ASSERT_GE(linhas.size(), 2u) << e.arquivo;
        // The header must have one column per field of the structure.
        EXPECT_EQ(Divide(linhas[0], '\t').size(), e.campos.size()) << e.arquivo;
        // Starts after the header and stops before the empty piece that follows the last newline.
        for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
            auto celulas = Divide(linhas[i], '\t');
            ASSERT_EQ(celulas.size(), e.campos.size()) << e.arquivo << ": " << linhas[i];
            for (std::size_t k = 0; k < celulas.size(); ++k)
                esperado += (k ? "\t" : "") + Canonico(e.campos[k], celulas[k]);
            esperado += "\n";
        }
    }
    const fs::path py = *sistema / "le.py", pl = *sistema / "le.pl";
    // Each temporary stream is flushed and closed at the end of its statement, before the scripts
    // run.
    std::ofstream(py) << kPython;
    std::ofstream(pl) << kPerl;
    auto rp = teste::ExecutaSaida("/usr/bin/python3 " + EntreAspas(py) + " " + EntreAspas(Empresa()) + tabelas);
    ASSERT_EQ(rp.codigo, 0) << rp.texto;
    // An empty result means equal listings. Otherwise the message names the table and shows both
    // versions of the first line that differs.
    EXPECT_EQ(PrimeiraDiferenca(rp.texto, esperado), "") << "python3-dbfread";
    auto rl = teste::ExecutaSaida("perl " + EntreAspas(pl) + " " + EntreAspas(Empresa()) + tabelas);
    ASSERT_EQ(rl.codigo, 0) << rl.texto;
    EXPECT_EQ(PrimeiraDiferenca(rl.texto, esperado), "") << "Perl XBase";
}

// Checks FIRMA01 and FIRMA0. A table is skipped when it declares no index or its file is absent
// from that folder. A table with three indices must report "3 tag", which "3 tags" also matches.
TEST_F(EmpresaExemplo, TodosOsIndicesIntegros) {
    for (const auto& pasta : {Empresa(), *sistema / "FIRMA0"}) {
        for (const auto& e : payroll::EstruturasTabelas()) {
            if (e.indices.empty() || !fs::exists(pasta / e.arquivo)) continue;
            auto r = teste::Executa(kCli + " dbf verificar " + EntreAspas(pasta / e.arquivo));
            EXPECT_EQ(r.codigo, 0) << e.arquivo << "\n" << r.texto;
            EXPECT_NE(r.texto.find(std::to_string(e.indices.size()) + " tag"), std::string::npos) << r.texto;
        }
    }
}

// Searches the catalogue by name; an unknown name throws out_of_range carrying the name, which
// fails the calling test.
const payroll::TItemCatalogo& Consulta(const std::string& nome) {
    for (const auto& i : payroll::CatalogoDMeSocial())
        if (i.nome == nome) return i;
    throw std::out_of_range(nome);
}

// SQL over the company: the employees joined to their union and its entity, and the month's CPFs of
// the remuneration staging table through the catalogue's own per-CPF text.
TEST_F(EmpresaExemplo, SqlJuntaSindicatoEntidadeEListaCpfsDoMes) {
    // The SQL is wrapped in double quotes so the shell passes it as one argument.
    auto r = teste::ExecutaSaida(kCli + " sql " + EntreAspas(Empresa()) +
                                 " \"select f.CODIGO_FUN, s.NOME_SID, s.MES_DTBASE, e.CGC_ENT from FUNCIONA f join "
                                 "SINDICAT s on s.CODIGO_SID = f.SINDIC_FUN join FOENTIDA e on e.CODIGO_ENT = "
                                 "s.CODENTIDA order by f.CODIGO_FUN\"");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    auto linhas = Divide(r.texto, '\n');
    ASSERT_EQ(linhas.size(), 50u + 2) << r.texto; // header, 50 employees, final newline
    for (std::size_t i = 1; i <= 50; ++i) {
        auto c = Divide(linhas[i], '\t');
        ASSERT_EQ(c.size(), 4u) << linhas[i];
        char codigo[24];
        // Rows are ordered by CODIGO_FUN, so row i must hold i as five zero-padded digits: i = 7
        // gives "00007".
        std::snprintf(codigo, sizeof codigo, "%05zu", i);
        EXPECT_EQ(c[0], codigo);
        EXPECT_TRUE(ValidaCNPJ(c[3])) << linhas[i];
        EXPECT_FALSE(c[2].empty()) << linhas[i];
    }

    const auto& q = Consulta("ADSq_ES1200CPFMes");
    // The parameters must be exactly these two, in this order, before the query text is run with
    // them.
    ASSERT_EQ(q.parametros, (std::vector<std::string>{"xPeriodo", "xIndApur"}));
    auto cpfs = teste::ExecutaSaida(kCli + " sql " + EntreAspas(Empresa()) + " \"" + q.arquivoOuSql +
                                    "\" --param xPeriodo=2024-05 --param xIndApur=1");
    ASSERT_EQ(cpfs.codigo, 0) << cpfs.texto;
    std::set<std::string> esperados;
    // The expected CPFs come straight from the staging table for the same period and indicator.
    // The set merges repeats, so the query must print one line for each distinct CPF.
    for (const auto& l : Registros(Empresa() / "ES1200.dbf"))
        if (l.at("PERAPUR") == "2024-05" && l.at("INDAPUR") == "1") esperados.insert(l.at("CPF"));
    auto listados = Divide(cpfs.texto, '\n');
    // The header, one line per CPF, and the empty piece after the final newline.
    ASSERT_EQ(listados.size(), esperados.size() + 2) << cpfs.texto;
    std::string anterior;
    for (std::size_t i = 1; i + 1 < listados.size(); ++i) {
        auto c = Divide(listados[i], '\t');
        ASSERT_EQ(c.size(), 3u);
        // anterior starts empty, so any first CPF passes. Strictly increasing values prove both
        // the order and that no CPF repeats.
        EXPECT_LT(anterior, c[2]); // one line per CPF, in order
        anterior = c[2];
        EXPECT_EQ(esperados.count(c[2]), 1u) << c[2];
        EXPECT_TRUE(ValidaCPF(c[2]));
    }
}

// Rows of a table whose column holds a value.
std::size_t Conta(const std::vector<TLinha>& linhas, const std::string& coluna, const std::string& valor) {
    std::size_t n = 0;
    for (const auto& l : linhas)
        n += l.at(coluna) == valor;
    return n;
}

// Distinct values in sorted order; an empty cell counts as the value "".
std::set<std::string> Valores(const std::vector<TLinha>& linhas, const std::string& coluna) {
    std::set<std::string> r;
    for (const auto& l : linhas)
        r.insert(l.at(coluna));
    return r;
}

// The employees and their records: every role of the cycle is there, with its documents and its
// lifecycle records, keys as five- and six-character texts, every CPF, CNPJ and PIS valid.
TEST_F(EmpresaExemplo, FuncionariosTrazemTodosOsCasos) {
    // 50 is the --funcionarios count given in SetUpTestSuite.
    const auto fun = Registros(Empresa() / "FUNCIONA.dbf");
    ASSERT_EQ(fun.size(), 50u);
    std::map<std::string, int> porCpf;
    for (std::size_t i = 0; i < fun.size(); ++i) {
        const auto& f = fun[i];
        char codigo[24];
        // Records are in file order, and the record at index i must carry code i + 1 in five
        // digits.
        std::snprintf(codigo, sizeof codigo, "%05zu", i + 1);
        EXPECT_EQ(f.at("CODIGO_FUN"), codigo);
        EXPECT_TRUE(ValidaCPF(f.at("CPF_FUN"))) << f.at("CPF_FUN");
        EXPECT_TRUE(ValidaPIS(f.at("NO_PIS_FUN"))) << f.at("NO_PIS_FUN");
        ++porCpf[f.at("CPF_FUN")];
    }
    // Exactly three CPFs must appear on two records each.
    EXPECT_EQ(std::count_if(porCpf.begin(), porCpf.end(), [](const auto& p) { return p.second == 2; }), 3);
    EXPECT_EQ(Valores(fun, "CODCATEG"), (std::set<std::string>{"101", "106", "111"}));
    EXPECT_EQ(Conta(fun, "SITUAC_FUN", "D"), 3u);
    EXPECT_EQ(Conta(fun, "CONT_TP", "2"), 8u); // fixed term and temporary
    EXPECT_EQ(Conta(fun, "PAIS_NAC", "063"), 4u);
    EXPECT_EQ(Conta(fun, "PAIS_NASC", "607"), 4u);
    EXPECT_EQ(Conta(fun, "DEF_MOT", "S"), 4u);
    EXPECT_EQ(Conta(fun, "SITAFA_ES", "01"), 4u);
    // Each document column is filled on at least one employee, since fewer than 50 of its cells
    // are blank.
    for (const char* documento : {"RIC_NO", "CART_I_FUN", "RNE_NO", "OC_NO", "CNH_NO", "CART_FUN"})
        EXPECT_LT(Conta(fun, documento, ""), 50u) << documento;
    for (const auto& f : fun) {
        // An employee with no birth state must have a birth country other than "105".
        if (f.at("UF_NAS").empty()) {
            EXPECT_NE(f.at("PAIS_NASC"), "105");
        }
        if (!f.at("T_HIPLEG").empty()) {
            // Whenever T_HIPLEG is filled, T_NRINSTOM must hold a valid CNPJ.
            EXPECT_TRUE(ValidaCNPJ(f.at("T_NRINSTOM")));
        }
    }
    for (const auto& d : Registros(Empresa() / "FODEPEND.dbf"))
        EXPECT_TRUE(ValidaCPF(d.at("DEP_CPF"))) << d.at("DEP_CPF");

    const auto afa = Registros(Empresa() / "FUNAFA.dbf");
    // The leave reasons must be exactly these three codes.
    EXPECT_EQ(Valores(afa, "CODMOTAFA"), (std::set<std::string>{"01", "03", "15"}));
    const auto profissionais = Valores(Registros(Empresa() / "ES_PROFS.dbf"), "NO_REG");
    // Each flag must be set by at least one leave record. tresCids needs a third CID together with
    // a professional found in ES_PROFS. transito needs reason 03 with TPACIDTRA 2. semProfissional
    // needs a COD_PROFS missing from that list.
    bool tresCids = false, transito = false, semProfissional = false;
    for (const auto& a : afa) {
        // Key widths: six characters for the leave code and five for the employee it points to.
        EXPECT_EQ(a.at("CODIGO_AFA").size(), 6u);
        EXPECT_EQ(a.at("CODFUN_AFA").size(), 5u);
        tresCids |= !a.at("CODCID03").empty() && profissionais.count(a.at("COD_PROFS"));
        transito |= a.at("CODMOTAFA") == "03" && a.at("TPACIDTRA") == "2";
        semProfissional |= !profissionais.count(a.at("COD_PROFS"));
    }
    EXPECT_TRUE(tresCids && transito && semProfissional);
    const auto avisos = Registros(Empresa() / "FO_AVISOP.DBF");
    // Some notices are cancelled and some are not, so the blank count lies strictly between zero
    // and the total.
    EXPECT_GT(Conta(avisos, "DTCANCAV", ""), 0u);
    EXPECT_LT(Conta(avisos, "DTCANCAV", ""), avisos.size());
    const auto chamadas = Registros(Empresa() / "ES_2260.dbf");
    EXPECT_EQ(Valores(chamadas, "LOC_IND"), (std::set<std::string>{"1", "2"}));
    // COD_CONV is unique per row, since the distinct count equals the row count.
    EXPECT_EQ(Valores(chamadas, "COD_CONV").size(), chamadas.size());
    EXPECT_EQ(Conta(chamadas, "DTPREVPGTO", ""), 0u);
    EXPECT_EQ(Registros(Empresa() / "ES_2298.dbf").size(), 3u);
    const auto rescisoes = Registros(Empresa() / "FORECISA.dbf");
    ASSERT_EQ(rescisoes.size(), 3u);
    EXPECT_EQ(Conta(rescisoes, "CONS_ID", "S"), 3u);
    EXPECT_NE(rescisoes[0].at("CAM26_2"), "0");
    EXPECT_TRUE(Registros(Empresa() / "ES_HIST.dbf").empty());
}

// Pay items, workers without employment link, the payroll month and the other periodic rows.
TEST_F(EmpresaExemplo, FolhaRubricasESemVinculoTrazemTodosOsCasos) {
    // Items are mapped by code, and a repeated code would keep only its last record.
    const auto eventos = Registros(Empresa() / "EVENTOS.dbf");
    std::map<std::string, TLinha> rubrica;
    for (const auto& e : eventos)
        rubrica[e.at("CODIGO_EVE")] = e;
    for (const char* c : {"500", "501", "502", "504", "505", "506", "507", "508", "509", "510", "511", "512", "513",
                          "515", "521", "524", "603", "9",   "13",  "542", "543", "544", "545", "551", "553"}) {
        // Each listed code must exist and carry itself as CD_ESOCIAL, with a four-character
        // NATRUBR.
        ASSERT_EQ(rubrica.count(c), 1u) << c;
        EXPECT_EQ(rubrica[c].at("CD_ESOCIAL"), c);
        EXPECT_EQ(rubrica[c].at("NATRUBR").size(), 4u) << c;
    }
    EXPECT_EQ(Conta(eventos, "NATRUBR", "9219"), 1u);
    EXPECT_LE(eventos.size(), 48u); // one S-1010 batch
    // Every pay movement must point at an existing item.
    for (const auto& r : Registros(Empresa() / "FOREC_MOV.dbf"))
        EXPECT_EQ(rubrica.count(r.at("CODEVE_REC")), 1u);

    const auto cad = Registros(Empresa() / "FOCADAUT.dbf");
    EXPECT_EQ(Valores(cad, "CODCATEG"), (std::set<std::string>{"701", "711", "721", "722", "741"}));
    // The last registered code is compared as text with "10000".
    EXPECT_GE(cad.back().at("CODCAD_AUT"), "10000");
    const auto codigos = Valores(cad, "CODCAD_AUT");
    for (const auto& c : cad) {
        EXPECT_TRUE(ValidaCPF(c.at("CPF_AUT")));
        EXPECT_TRUE(ValidaPIS(c.at("INSC_AUT")));
    }
    // Payments and leaves of workers without employment link must point at a registered code.
    for (const auto& a : Registros(Empresa() / "FOAUTONO.DBF"))
        EXPECT_EQ(codigos.count(a.at("CODAUT_AUT")), 1u);
    for (const auto& a : Registros(Empresa() / "AUTAFA.dbf"))
        EXPECT_EQ(codigos.count(a.at("CODFUN_AFA")), 1u);

    const auto s1200 = Registros(Empresa() / "ES1200.dbf");
    EXPECT_EQ(Valores(s1200, "TP_TRAB"), (std::set<std::string>{"A", "F"}));
    EXPECT_GT(Conta(s1200, "INDAPUR", "2"), 0u);
    for (const auto& l : s1200)
        if (l.at("INDAPUR") == "2") {
            EXPECT_EQ(l.at("PERAPUR"), "2024");
        }
    std::map<std::string, int> demonstrativos;
    // Monthly rows are counted per CPF. At least six CPFs must have more than one row.
    for (const auto& l : s1200)
        if (l.at("INDAPUR") == "1") ++demonstrativos[l.at("CPF")];
    EXPECT_GE(std::count_if(demonstrativos.begin(), demonstrativos.end(), [](const auto& p) { return p.second > 1; }),
              6);
    for (const auto& r : Registros(Empresa() / "ES1200RE.dbf"))
        EXPECT_EQ(rubrica.count(r.at("CODIGO_EVE")), 1u) << r.at("CODIGO_EVE");
    EXPECT_FALSE(Registros(Empresa() / "ES1200OE.dbf").empty());
    const auto planos = Registros(Empresa() / "ES1200SA.dbf");
    // TPDEP is blank on some rows and filled on others.
    EXPECT_LT(Conta(planos, "TPDEP", ""), planos.size()); // dependants' rows beside the holders'
    EXPECT_GT(Conta(planos, "TPDEP", ""), 0u);

    const auto s1210 = Registros(Empresa() / "ES1210.dbf");
    EXPECT_EQ(Valores(s1210, "TP_PGTO"), (std::set<std::string>{"1", "7", "9"}));
    EXPECT_FALSE(Registros(Empresa() / "ES1210PA.dbf").empty());
    EXPECT_FALSE(Registros(Empresa() / "ES1210IA.dbf").empty());
    EXPECT_EQ(Valores(Registros(Empresa() / "ES1210F.dbf"), "SEQ_GOZO"), (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(Valores(Registros(Empresa() / "ES1210RF.dbf"), "SEQ_GOZO"), (std::set<std::string>{"1", "2"}));

    EXPECT_EQ(Valores(Registros(Empresa() / "ES_1250P.dbf"), "ADQ_IND"), (std::set<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Valores(Registros(Empresa() / "ES_1260A.dbf"), "COM_IND"), (std::set<std::string>{"2", "3", "8", "9"}));
    // The distinct values include "", so some rows leave INDSUBSPAT blank.
    EXPECT_EQ(Valores(Registros(Empresa() / "ES_1280.dbf"), "INDSUBSPAT"), (std::set<std::string>{"", "1", "2"}));
    EXPECT_EQ(Valores(Registros(Empresa() / "ES_1300.dbf"), "INDAPUR"), (std::set<std::string>{"1", "2"}));
}

// The same seed gives the same files; a larger company repeats the employees' cases.
TEST(EmpresaExemploGerador, MesmaSementeMesmosArquivosEEscalaComFuncionarios) {
    // This test has no fixture, so it builds its own companies in a folder named with the process
    // id.
    const fs::path raiz = fs::temp_directory_path() / ("tarvex-exemplo-escala-" + std::to_string(::getpid()));
    fs::remove_all(raiz);
    exemplo::TOpcoesExemplo o;
    o.funcionarios = 14;
    // Runs a and b use the same options, seed included, and must give the same bytes for every
    // file in a's company.
    exemplo::CriaEmpresaExemplo(raiz / "a", o);
    exemplo::CriaEmpresaExemplo(raiz / "b", o);
    for (const auto& e : fs::directory_iterator(raiz / "a" / "FIRMA01")) {
        // Binary mode keeps the comparison byte for byte.
        std::ifstream a(e.path(), std::ios::binary), b(raiz / "b" / "FIRMA01" / e.path().filename(), std::ios::binary);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_TRUE(sa.str() == sb.str()) << e.path().filename();
    }
    // Doubling 14 employees to 28 must double the row count of every listed table and of the
    // S-1200 rows for employees (TP_TRAB F). The register of workers without employment link only
    // has to grow.
    o.funcionarios = 28;
    exemplo::CriaEmpresaExemplo(raiz / "c", o);
    for (const char* t : {"FUNCIONA.dbf", "FUNAFA.dbf", "FO_AVISOP.DBF", "ES_2260.dbf", "ES_2298.dbf", "FORECISA.dbf",
                          "FOREC_MOV.dbf", "ES1200OE.dbf", "ES1210PA.dbf", "ES1210F.dbf", "ES1210IA.dbf"})
        EXPECT_EQ(Registros(raiz / "c" / "FIRMA01" / t).size(), 2 * Registros(raiz / "a" / "FIRMA01" / t).size()) << t;
    EXPECT_EQ(Conta(Registros(raiz / "c" / "FIRMA01" / "ES1200.dbf"), "TP_TRAB", "F"),
              2 * Conta(Registros(raiz / "a" / "FIRMA01" / "ES1200.dbf"), "TP_TRAB", "F"));
    EXPECT_GT(Registros(raiz / "c" / "FIRMA01" / "FOCADAUT.dbf").size(),
              Registros(raiz / "a" / "FIRMA01" / "FOCADAUT.dbf").size());
    // Only the seed changes, and funcionarios is still 28. A different seed must give the first
    // employee a different CPF.
    o.semente = 7;
    exemplo::CriaEmpresaExemplo(raiz / "d", o);
    EXPECT_NE(Registros(raiz / "d" / "FIRMA01" / "FUNCIONA.dbf")[0].at("CPF_FUN"),
              Registros(raiz / "a" / "FIRMA01" / "FUNCIONA.dbf")[0].at("CPF_FUN"));
    // Nothing here stops the test early on a failed check, so the folder is removed unless an
    // exception is thrown.
    fs::remove_all(raiz);
}

} // namespace

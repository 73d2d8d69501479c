// The registry of builders and the builder frame: every dataset and column a line names is one of
// the catalogue's and of the one table layout, every builder reads only its layout's columns, the
// record types the history gets, the key rule, the labelled readers, one S-1000 per batch and the
// "Exclusão" hand-over.
#include "payroll/ChaveRegistro.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "support/AmbienteBuilders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace tarvex::builders::teste {
namespace {

// The layout of a dataset of the catalogue: a table's file, or the table a query selects from.
const payroll::TEstruturaTabela* Estrutura(const std::string& conjunto) {
    for (const auto& i : payroll::CatalogoDMeSocial()) {
        if (i.nome != conjunto) continue;
        if (i.tipo == payroll::TTipoConjunto::Tabela) return payroll::EstruturaTabela(i.arquivoOuSql);
        std::string sql = Maiusculas(i.arquivoOuSql);
        const auto de = sql.find(" FROM ");
        if (de == std::string::npos) return nullptr;
        sql = Trim(sql.substr(de + 6));
        return payroll::EstruturaTabela(sql.substr(0, sql.find(' ')));
    }
    return nullptr;
}

bool TemColuna(const payroll::TEstruturaTabela& e, const std::string& coluna) {
    return e.Campo(coluna) != nullptr;
}

TEST(Registro, ConjuntosEColunasSaoOsDoCatalogoEDasEstruturas) {
    for (const auto& r : RegistroBuilders()) {
        SCOPED_TRACE(std::string(r.codigo) + " " + std::to_string(r.tipoReg));
        if (*r.conjunto) {
            const auto* e = Estrutura(r.conjunto);
            ASSERT_NE(e, nullptr) << r.conjunto;
            EXPECT_TRUE(TemColuna(*e, r.chave)) << r.chave;
        }
        if (r.percurso.conjunto) {
            const auto* e = Estrutura(r.percurso.conjunto);
            ASSERT_NE(e, nullptr) << r.percurso.conjunto;
            EXPECT_TRUE(TemColuna(*e, r.percurso.localizaPor ? r.percurso.localizaPor : r.chave));
        }
        if (!r.marcacao.conjunto.empty()) {
            const auto* e = Estrutura(r.marcacao.conjunto);
            ASSERT_NE(e, nullptr) << r.marcacao.conjunto;
            EXPECT_TRUE(TemColuna(*e, r.marcacao.chave)) << r.marcacao.chave;
            EXPECT_TRUE(TemColuna(*e, r.marcacao.coluna)) << r.marcacao.coluna;
        }
        if (r.naoEnviado == TNaoEnviado::CdesReg) {
            EXPECT_TRUE(TemColuna(*Estrutura(r.conjunto), "CDES_REG"));
        }
    }
}

// Every builder, look-up and walk rule over a blank row of its layout: it reads nothing the layout
// lacks.
TEST_F(Builders, BuildersLeemSoColunasDaEstrutura) {
    for (const auto& r : RegistroBuilders()) {
        if (!r.TemBuilder()) continue;
        SCOPED_TRACE(r.codigo);
        Reinicia();
        const auto* e = Estrutura(r.conjunto);
        ASSERT_NE(e, nullptr);
        const TLinhaFonte vazia = Linha(e->arquivo, {});
        EXPECT_NO_THROW(r.gera(ctx, vazia));
        EXPECT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
        // What the walk and the Individual tab read of the same rows.
        for (const auto& a : r.atalhos) {
            TCabecalhoEmpresa cabecalho;
            if (a.descricao) {
                EXPECT_NO_THROW(a.descricao(vazia));
            }
            if (a.aoLocalizar) {
                EXPECT_NO_THROW(a.aoLocalizar(vazia, cabecalho));
            }
        }
        if (r.percurso.elegivel) {
            const auto* percorrida = Estrutura(r.percurso.conjunto ? r.percurso.conjunto : r.conjunto);
            ASSERT_NE(percorrida, nullptr);
            EXPECT_NO_THROW(r.percurso.elegivel(Linha(percorrida->arquivo, {})));
        }
    }
}

// Every column name a builder's file spells exists in the layout of a table the builder reads: the
// dataset of its registry line, the dataset its walk goes over, the company record (DADOS) and the
// datasets the file looks rows up in. The names are taken from the source text, so a column read
// only on a rare path (a branch no case reaches) is checked as well as the others. A file of a
// family folder that defines no builder is checked against every layout the registry names.
TEST(Registro, ColunasDosBuildersExistemNasEstruturas) {
    namespace fs = std::filesystem;
    const fs::path raiz = fs::path(TARVEX_SOURCE_DIR) / "src" / "builders";
    const std::regex builder(R"(\bvoid\s+GeraS(\d{4})\s*\()");
    const std::regex busca(R"re(\bBusca\(\s*"(\w+)")re");
    // A dBase column name: upper case, digits and underscores, at most ten characters.
    const std::regex coluna(R"re("([A-Z][A-Z0-9_]{1,9})")re");

    std::set<const payroll::TEstruturaTabela*> todas{payroll::EstruturaTabela("DADOS")};
    for (const auto& r : RegistroBuilders())
        for (const char* c : {r.conjunto, r.percurso.conjunto})
            if (c && *c) todas.insert(Estrutura(c));
    todas.erase(nullptr);

    int arquivos = 0, nomes = 0;
    for (const auto& item : fs::recursive_directory_iterator(raiz)) {
        if (item.path().extension() != ".cpp" || item.path().parent_path() == raiz) continue;
        const std::string arquivo = fs::relative(item.path(), raiz).string();
        SCOPED_TRACE(arquivo);
        std::ifstream in(item.path());
        const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++arquivos;

        std::set<const payroll::TEstruturaTabela*> lidas{payroll::EstruturaTabela("DADOS")};
        bool temBuilder = false;
        for (std::sregex_iterator m(texto.begin(), texto.end(), builder), fim; m != fim; ++m) {
            const std::string codigo = "S-" + (*m)[1].str();
            for (const auto& r : RegistroBuilders()) {
                if (r.codigo != codigo) continue;
                temBuilder = true;
                for (const char* c : {r.conjunto, r.percurso.conjunto})
                    if (c && *c) lidas.insert(Estrutura(c));
            }
        }
        for (std::sregex_iterator m(texto.begin(), texto.end(), busca), fim; m != fim; ++m)
            lidas.insert(Estrutura((*m)[1].str()));
        if (!temBuilder) lidas = todas;
        ASSERT_FALSE(lidas.count(nullptr)) << "a dataset outside the catalogue or the layouts";

        for (std::sregex_iterator m(texto.begin(), texto.end(), coluna), fim; m != fim; ++m) {
            const std::string nome = (*m)[1].str();
            ++nomes;
            const bool existe = std::any_of(lidas.begin(), lidas.end(),
                                            [&](const payroll::TEstruturaTabela* e) { return TemColuna(*e, nome); });
            if (!existe) {
                std::string onde;
                for (const auto* e : lidas)
                    onde += " " + e->arquivo;
                ADD_FAILURE() << arquivo << ": " << nome << " is a column of none of" << onde;
            }
        }
    }
    // The scan saw the table builders and their column names.
    EXPECT_GE(arquivos, 7);
    EXPECT_GE(nomes, 100);
}

TEST(Registro, AtalhosCaixasETiposUmaVezCada) {
    std::set<int> atalhos;
    std::set<std::string> caixas;
    for (const auto& r : RegistroBuilders()) {
        for (const auto& a : r.atalhos) {
            EXPECT_TRUE(atalhos.insert(a.atalho).second) << a.atalho;
            EXPECT_NE(std::string(a.texto), "");
        }
        if (r.caixa && RegistroDoCodigo(r.codigo) == &r) {
            EXPECT_TRUE(caixas.insert(r.caixa).second) << r.caixa;
        }
    }
    // The table events' shortcuts, with their look-ups.
    for (const auto& [atalho, codigo] : std::vector<std::pair<int, std::string>>{{4, "S-1030"},
                                                                                 {5, "S-1020"},
                                                                                 {6, "S-1005"},
                                                                                 {7, "S-1010"},
                                                                                 {9, "S-1050"},
                                                                                 {10, "S-1070"},
                                                                                 {25, "S-1000"}}) {
        const TRegistroAtalho a = RegistroDoAtalho(atalho);
        ASSERT_NE(a.registro, nullptr) << atalho;
        EXPECT_EQ(a.registro->codigo, codigo);
        EXPECT_NE(a.atalho->descricao, nullptr);
        EXPECT_TRUE(a.registro->TemBuilder());
    }
    EXPECT_EQ(RegistroDoAtalho(11).registro, nullptr);
    EXPECT_EQ(std::string(RegistroDoAtalho(4).atalho->texto), "Função - S-1030");
    EXPECT_EQ(RegistroDoCodigo("s1070"), RegistroDe(TTipoEvento::teS1070));
    EXPECT_EQ(EventosComBuilder(),
              (std::vector<std::string>{"S-1000", "S-1005", "S-1010", "S-1020", "S-1030", "S-1050", "S-1070"}));
}

// What the history learns of each record type: the width of its keys and the record a receipt
// marks (the preliminary registration keeps the receipt itself; the payroll of a worker without
// contract marks the worker).
TEST(Registro, TiposDoHistorico) {
    const auto tipos = TiposRegistro();
    auto tipo = [&](int t) {
        auto i =
            std::find_if(tipos.begin(), tipos.end(), [&](const payroll::TTipoRegistro& x) { return x.tipoReg == t; });
        return i == tipos.end() ? nullptr : &*i;
    };
    std::set<int> vistos;
    for (const auto& t : tipos)
        EXPECT_TRUE(vistos.insert(t.tipoReg).second) << t.tipoReg;
    struct Caso {
        int tipoReg, largura;
        const char *conjunto, *chave, *coluna;
    };
    for (const Caso& c :
         {Caso{56, 0, "adst_S1000", "NO_REG", "CDES_REG"}, Caso{48, 0, "adst_FUNCAO", "COD_FUNC", "CDES_REG"},
          Caso{51, 5, "adst_FUNCIONARIOS", "CODIGO_FUN", "CDES_REG"},
          Caso{78, 5, "adst_FUNCIONARIOS", "CODIGO_FUN", "REG_PRELIM"},
          Caso{65, 5, "adst_FOAUTONOMO", "CODAUT_AUT", "CDES_REG"},
          Caso{64, 6, "adst_FUNAFA", "CODIGO_AFA", "CDES_REG"}, Caso{52, 5, "", "", "CDES_REG"},
          Caso{0, 0, "", "", "CDES_REG"}}) {
        SCOPED_TRACE(c.tipoReg);
        const auto* t = tipo(c.tipoReg);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->largura, c.largura);
        EXPECT_EQ(t->conjunto, c.conjunto);
        EXPECT_EQ(t->chave, c.chave);
        EXPECT_EQ(t->coluna, c.coluna);
    }
    EXPECT_EQ(tipo(-1), nullptr); // S-3000 is not registered
}

TEST(ChaveRegistro, UmCodigoUmaChave) {
    struct Caso {
        const char* codigo;
        int largura;
        std::optional<std::string> chave;
    };
    for (const Caso& c :
         {Caso{"12", 5, "00012"}, Caso{"012", 5, "00012"}, Caso{" 00012 ", 5, "00012"}, Caso{"12", 6, "000012"},
          Caso{"000012", 5, "00012"}, Caso{"123456", 5, std::nullopt}, Caso{"12", 0, "12"}, Caso{"00012", 0, "12"},
          Caso{"0", 0, "0"}, Caso{"000", 5, "00000"}, Caso{"", 5, std::nullopt}, Caso{"  ", 0, std::nullopt},
          Caso{"12a", 5, std::nullopt}, Caso{"-12", 0, std::nullopt}, Caso{"1 2", 0, std::nullopt}}) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + std::to_string(c.largura));
        EXPECT_EQ(payroll::ChaveRegistro(c.codigo, c.largura), c.chave);
    }
}

// The labelled readers: an empty value is "não informado" when required, a malformed one
// "inválido" with its text; neither raises.
TEST_F(Builders, LeitoresRotulados) {
    TLinhaFonte l = Linha("ES_PROCJ.dbf", {{"COD_REG", 7}, {"DTDECISAO", TDateTime::Data(2020, 2, 29)}});
    l.Define("X_TEXTO", "12a");
    l.Define("X_VAZIO", "  ");
    l.Define("X_DATA", "31/02/2020");
    l.Define("X_VALOR", "1,5");
    EXPECT_EQ(LeInteiro(ctx, l, "COD_REG", "cod"), 7);
    EXPECT_EQ(LeInteiro(ctx, l, "X_TEXTO", "texto"), 0);
    EXPECT_EQ(LeInteiro(ctx, l, "X_VAZIO", "vazio"), 0);
    EXPECT_EQ(LeInteiro(ctx, l, "X_VAZIO", "obrigatorio", true), 0);
    EXPECT_EQ(LeData(ctx, l, "DTDECISAO", "decisao"), TDateTime::Data(2020, 2, 29));
    EXPECT_EQ(LeData(ctx, l, "X_DATA", "data"), TDateTime());
    EXPECT_EQ(LeData(ctx, l, "X_VAZIO", "sem data"), TDateTime());
    EXPECT_EQ(LeValor(ctx, l, "X_VALOR", "valor"), Currency::DePonto("1.5"));
    EXPECT_EQ(LeValor(ctx, l, "X_TEXTO", "valor ruim"), Currency());
    EXPECT_EQ(val.Linhas, (std::vector<std::string>{"", "texto inválido: 12a", "", "obrigatorio não informado", "",
                                                    "data inválido: 31/02/2020", "", "sem data não informado", "",
                                                    "valor ruim inválido: 12a"}));
    EXPECT_THROW(LeInteiro(ctx, l, "NAO_EXISTE", "x"), dbf::EDbfErro);
}

// The operation "Exclusão" of an event excluded through S-3000 goes to the S-3000 builder; until it
// exists the run gets a validation line and builds nothing. Table events exclude themselves.
TEST_F(Builders, ExclusaoEntregueAoS3000) {
    TRegistroBuilder r = *RegistroDe(TTipoEvento::teS1030);
    const TLinhaFonte l = Linha("FUNCAO.dbf", {{"COD_FUNC", 3}, {"DESC_FUNC", "Caixa"}});
    ctx.operacao = static_cast<int>(TOperacao::Exclusao);
    Constroi(ctx, r, l);
    ASSERT_EQ(Ev().Tabelas.S1030.Count(), 1);
    EXPECT_EQ(Ev().Tabelas.S1030.Items(0).EvtTabCargo().ModoLancamento, TModoLancamento::mlExclusao);
    Reinicia();
    r.exclusaoS3000 = true;
    Constroi(ctx, r, l);
    EXPECT_EQ(Ev().Count(), 0);
    EXPECT_EQ(dm.historico.vt_esENVIO.RecordCount(), 0);
    EXPECT_EQ(val.Linhas.back(), "Evento:S-1030 Exclusão Exclusão do S-1030 pelo S-3000 ainda não disponível");
}

// The frame registers the record's key by its type's width whatever the column holds.
TEST_F(Builders, RegistroComAChaveDoTipo) {
    for (const char* codigo : {"12", "0012"}) {
        Reinicia();
        TLinhaFonte l = Linha("FUNCAO.dbf", {{"COD_FUNC", 12}, {"DESC_FUNC", "Caixa"}});
        l.Define("COD_FUNC", codigo);
        RegistroDe(TTipoEvento::teS1030)->gera(ctx, l);
        EXPECT_EQ(dm.historico.vt_esENVIO.Linhas().at(0).REGISTRO, "12");
        EXPECT_EQ(Ev().Tabelas.S1030.Items(0).EvtTabCargo().Sequencial, 12);
        EXPECT_EQ(ctx.chave, "12");
    }
}

} // namespace
} // namespace tarvex::builders::teste

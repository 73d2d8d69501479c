/*
 * Implements the data module: the constructor makes one closed dataset for each catalogue item,
 * stored under the item's name on its starting connection. AbreTabelas then moves each placement
 * family to the shared or company connection according to the DADOS flags, and opens the start
 * datasets in order. Lookups by name throw std::out_of_range for an unknown name or for the wrong
 * kind of dataset. The single-user hold is ES_1000's first record kept in edit state;
 * TTravaLiberada posts it and takes it again when its scope ends. Two column helpers write a text
 * by column type and build Locate values.
 */
#include "payroll/TDMeSocial.h"

#include "common/CodePage.h"

#include "common/Conversoes.h"
#include "common/Excecoes.h"
#include "common/Utf8.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <stdexcept>

namespace tarvex::payroll {

// The width is measured in UTF-8 characters rather than bytes, so an accented text of 10
// characters in a 10-wide column is left whole.
void CortaNaLargura(std::string& s, int largura) {
    if (static_cast<int>(utf8::Tamanho(s)) > largura) s = Esquerda(s, largura);
}

namespace {

// Only these type letters count as numeric; every other type is handled as text by the helpers
// below.
bool ColunaNumerica(char tipo) {
    return tipo == 'N' || tipo == 'F' || tipo == 'I' || tipo == 'Y' || tipo == 'B';
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Column helpers

void EscreveTexto(dbf::TCampo campo, const std::string& texto) {
    const auto& def = campo.Def();
    // Clearing stops a numeric or date column from ever converting an empty text.
    if (texto.empty()) {
        campo.Clear();
        return;
    }
    switch (def.tipo) {
    case 'C': {
        // A character the table's code page lacks (a typographic quote or dash of a return
        // message, "€") is stored as its closest form: the text is never refused for it.
        auto* tabela = dynamic_cast<dbf::TTabela*>(&campo.Conjunto());
        // Approximation happens only when the dataset is a TTabela, and it happens before the cut
        // because the approximated text can change length.
        std::string t = tabela ? AproximaCodePage(texto, tabela->CodePage()) : texto;
        CortaNaLargura(t, def.tamanho);
        campo.SetAsString(t);
        break;
    }
    case 'D':
    case 'T':
        campo.SetAsDateTime(StrToDate(Trim(texto)));
        break;
    default:
        // A whole-number column goes through StrToInt64, which throws on text such as "12a"
        // because nothing here catches it. Columns with decimals get the text for the field to
        // convert.
        if (ColunaNumerica(def.tipo) && def.decimais == 0)
            campo.SetAsInteger(StrToInt64(texto));
        else
            campo.SetAsString(texto);
        break;
    }
}

// "00012" against a numeric column gives 12. A non-number such as "12a" gives false and leaves
// valor untouched.
bool ValorDeChave(dbf::TConjuntoDados& dados, const std::string& coluna, const std::string& texto, dbf::TValor& valor) {
    const auto& def = dados.Campo(coluna).Def();
    if (ColunaNumerica(def.tipo)) {
        std::int64_t n = 0;
        try {
            n = StrToInt64(texto);
        } catch (const EConvertError&) {
            return false;
        }
        valor = dbf::TValor(static_cast<long long>(n));
    } else {
        valor = dbf::TValor(texto);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Data module

TDMeSocial::TDMeSocial() {
    // emplace keeps the first entry under a name, so a repeated catalogue name never replaces an
    // earlier dataset.
    for (const auto& item : CatalogoDMeSocial()) {
        dbf::TConexao& c = item.conexao == TConexaoDM::Empresa ? adsceSocial_EMPRESA : adsceSocial_TABELAS;
        TEntrada e{&item, nullptr, &c};
        if (item.tipo == TTipoConjunto::Tabela) {
            e.dados = std::make_unique<dbf::TTabela>(c, item.arquivoOuSql, item.indices, item.indiceAtivo);
        } else {
            e.dados = std::make_unique<sql::TConsulta>(c, item.arquivoOuSql);
        }
        conjuntos_.emplace(item.nome, std::move(e));
    }
}

TDMeSocial::~TDMeSocial() {
    try {
        FechaConexoes();
    } catch (...) {
        // Closing never throws in practice; a destructor must not either.
    }
}

dbf::TConjuntoDados& TDMeSocial::Conjunto(const std::string& nome) {
    auto it = conjuntos_.find(nome);
    if (it == conjuntos_.end()) throw std::out_of_range("Conjunto de dados desconhecido: " + nome);
    return *it->second.dados;
}

dbf::TTabela& TDMeSocial::Tabela(const std::string& nome) {
    auto* t = dynamic_cast<dbf::TTabela*>(&Conjunto(nome));
    if (!t) throw std::out_of_range(nome + " não é uma tabela");
    return *t;
}

sql::TConsulta& TDMeSocial::Consulta(const std::string& nome) {
    auto* q = dynamic_cast<sql::TConsulta*>(&Conjunto(nome));
    if (!q) throw std::out_of_range(nome + " não é uma consulta");
    return *q;
}

const dbf::TConexao* TDMeSocial::ConexaoDe(const std::string& nome) const {
    auto it = conjuntos_.find(nome);
    if (it == conjuntos_.end()) throw std::out_of_range("Conjunto de dados desconhecido: " + nome);
    return it->second.conexao;
}

void TDMeSocial::DefineConexao(TEntrada& e, dbf::TConexao& c) {
    // Moving to the connection a dataset already uses closes nothing. Otherwise the dataset is
    // closed first, so its next Open runs on the new connection.
    if (e.conexao == &c) return;
    e.dados->Close();
    if (auto* t = dynamic_cast<dbf::TTabela*>(e.dados.get()))
        t->SetConexao(&c);
    else if (auto* q = dynamic_cast<sql::TConsulta*>(e.dados.get()))
        q->SetConexao(&c);
    e.conexao = &c;
}

void TDMeSocial::FechaConexao(dbf::TConexao& conexao) {
    for (auto& [nome, e] : conjuntos_)
        if (e.conexao == &conexao) e.dados->Close();
    conexao.Disconnect();
}

void TDMeSocial::FechaConexoes() {
    FechaConexao(adsceSocial_EMPRESA);
    FechaConexao(adsceSocial_TABELAS);
}

void TDMeSocial::Reporta(const std::exception& e) {
    if (OnErro) OnErro(e.what());
}

void TDMeSocial::AplicaFlagsLocalizacao() {
    auto& dados = adst_DADOS();
    // The flags are taken in FlagsLocalizacao's order from the current DADOS record. Only "S"
    // after trimming selects the shared folder.
    for (const auto& [familia, coluna] : FlagsLocalizacao()) {
        const bool compartilhada = Trim(dados.Campo(coluna).AsString()) == "S";
        dbf::TConexao& c = compartilhada ? adsceSocial_TABELAS : adsceSocial_EMPRESA;
        for (auto& [nome, e] : conjuntos_)
            if (e.item->familia == familia) DefineConexao(e, c);
    }
}

bool TDMeSocial::AbreTabelas() {
    try {
        AplicaFlagsLocalizacao();
        // A dataset that is already open is left alone, so a second call does not reopen anything.
        for (const auto& nome : OrdemAbreTabelas()) {
            auto& c = Conjunto(nome);
            if (!c.Active()) c.Open();
        }
        return true;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

// The hold is released and taken again only when this process held it at construction. Otherwise
// ES_1000 is not touched.
TDMeSocial::TTravaLiberada::TTravaLiberada(TDMeSocial& dm) : dm_(dm), travado_(dm.ES1000Travado()) {
    if (travado_) dm_.adst_S1000().Post();
}

TDMeSocial::TTravaLiberada::~TTravaLiberada() {
    if (!travado_) return;
    try {
        // A destructor cannot throw, so a refused or failing retake reaches the caller only
        // through OnErro.
        if (!dm_.TravaES1000())
            dm_.Reporta(
                std::runtime_error("A trava do ES_1000 não pôde ser retomada: outro processo editou o registro."));
    } catch (const std::exception& e) {
        dm_.Reporta(e);
    }
}

bool TDMeSocial::TravaES1000() {
    auto& s1000 = adst_S1000();
    if (!s1000.Active()) s1000.Open();
    // A table already in edit state keeps its record and cursor, so repeated calls keep the same
    // hold.
    if (s1000.State() == dbf::TEstado::dsEdit) return true;
    s1000.First();
    if (s1000.IsEmpty()) throw dbf::EDbfErro("A tabela " + s1000.Nome() + " da empresa não tem registro.");
    try {
        s1000.Edit();
    } catch (const std::exception&) {
        // Another process holds the record: the state test below tells the caller.
    }
    return s1000.State() == dbf::TEstado::dsEdit;
}

} // namespace tarvex::payroll

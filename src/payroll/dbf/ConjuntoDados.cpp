/*
 * Implements the cursor behaviour shared by tables and queries. Columns are looked up by name
 * through a sorted table of upper-case names, Locate scans the records linearly in the current
 * order, and the default editing methods refuse changes for read-only data sets. IndexaNomes must
 * run once the columns are known and before any lookup by name.
 */
#include "payroll/dbf/ConjuntoDados.h"

#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/Comparacao.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <algorithm>

namespace tarvex::dbf {
namespace {

// Only the ASCII letters a-z are raised, so accented bytes must match exactly.
std::string MaiuscNome(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Splits at every ';' and trims each part; an empty string or ";;" yields empty names, which then
// fail the column lookup.
std::vector<std::string> Separa(const std::string& s) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (true) {
        std::size_t f = s.find(';', i);
        r.push_back(Trim(s.substr(i, f == std::string::npos ? std::string::npos : f - i)));
        if (f == std::string::npos) break;
        i = f + 1;
    }
    return r;
}

} // namespace

void TConjuntoDados::IndexaNomes() {
    nomes_.clear();
    const auto& c = Campos();
    for (std::size_t i = 0; i < c.size(); ++i)
        nomes_.emplace_back(MaiuscNome(c[i].nome), static_cast<int>(i));
    // Sorted pairs let IndiceCampo binary-search; when two columns share a name, the lower index
    // sorts first.
    std::sort(nomes_.begin(), nomes_.end());
}

int TConjuntoDados::IndiceCampo(std::string_view nome) const {
    std::string n = MaiuscNome(Trim(std::string(nome)));
    // Pairing the name with -1 orders the probe before every real index of that name, so
    // lower_bound lands on its first entry.
    auto it = std::lower_bound(nomes_.begin(), nomes_.end(), std::make_pair(n, -1));
    if (it != nomes_.end() && it->first == n) return it->second;
    return -1;
}

TCampo TConjuntoDados::Campo(std::string_view nome) {
    int i = IndiceCampo(nome);
    if (i < 0) throw EDbfErro("Campo " + std::string(nome) + " não encontrado em " + Nome());
    return TCampo(*this, i);
}

std::optional<TCampo> TConjuntoDados::FindField(std::string_view nome) {
    int i = IndiceCampo(nome);
    if (i < 0) return std::nullopt;
    return TCampo(*this, i);
}

TCampo TConjuntoDados::Campo(int indice) {
    if (indice < 0 || indice >= FieldCount())
        throw EDbfErro("Coluna " + std::to_string(indice) + " inexistente em " + Nome());
    return TCampo(*this, indice);
}

bool TConjuntoDados::Locate(const std::string& campos, const std::vector<TValor>& valores) {
    std::vector<std::string> nomes = Separa(campos);
    // The counts are checked before any name is resolved, so mismatched lists fail even when every
    // name exists.
    if (nomes.size() != valores.size())
        throw EDbfErro("Locate em " + Nome() + ": " + std::to_string(nomes.size()) + " colunas e " +
                       std::to_string(valores.size()) + " valores");
    std::vector<int> idx;
    for (const auto& n : nomes)
        idx.push_back(Campo(n).Indice());
    // The scan stops at the first record where every column matches; without a match the cursor
    // ends at Eof.
    for (First(); !Eof(); Next()) {
        bool ok = true;
        for (std::size_t i = 0; ok && i < idx.size(); ++i)
            ok = ValoresIguais(LeValor(idx[i]), valores[i]);
        if (ok) return true;
    }
    return false;
}

void TConjuntoDados::Edit() {
    throw EDbfErro(Nome() + " é somente leitura");
}
void TConjuntoDados::Append() {
    throw EDbfErro(Nome() + " é somente leitura");
}
void TConjuntoDados::Post() {
    throw EDbfErro(Nome() + " é somente leitura");
}
// Cancel has nothing to discard by default, so it does nothing instead of throwing like the other
// editing methods.
void TConjuntoDados::Cancel() {}
void TConjuntoDados::Delete() {
    throw EDbfErro(Nome() + " é somente leitura");
}
void TConjuntoDados::EscreveValor(int, const TValor&) {
    throw EDbfErro(Nome() + " é somente leitura");
}

} // namespace tarvex::dbf

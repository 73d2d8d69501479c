/*
 * Implements the column handle by sending every read and write to the owning data set with the
 * column number. Reads fetch a TValor and convert it, and writes wrap the value in a TValor for
 * EscreveValor, which applies the edit-state and fit rules.
 */
#include "payroll/dbf/Campo.h"

#include "common/Excecoes.h"
#include "payroll/dbf/ConjuntoDados.h"

namespace tarvex::dbf {
namespace {

// Runs one conversion on the current value and rethrows an EConvertError with the column name in
// front, so the message reads "Campo SALARIO: ..." rather than the bare conversion text. Other
// exceptions pass through unchanged.
template <class F> auto Converte(const TCampo& c, F f) {
    try {
        return f(c.Valor());
    } catch (const EConvertError& e) {
        throw EConvertError("Campo " + c.Nome() + ": " + e.what());
    }
}

} // namespace

const TDefCampo& TCampo::Def() const {
    // at() throws std::out_of_range for an index past the data set's columns instead of reading
    // out of bounds.
    return dados_->Campos().at(static_cast<std::size_t>(indice_));
}
TValor TCampo::Valor() const {
    return dados_->LeValor(indice_);
}
bool TCampo::IsNull() const {
    return dados_->CampoVazio(indice_);
}

std::string TCampo::AsString() const {
    return Converte(*this, [](const TValor& v) { return v.AsString(); });
}
std::int64_t TCampo::AsInteger() const {
    return Converte(*this, [](const TValor& v) { return v.AsInteger(); });
}
Currency TCampo::AsCurrency() const {
    return Converte(*this, [](const TValor& v) { return v.AsCurrency(); });
}
double TCampo::AsFloat() const {
    return Converte(*this, [](const TValor& v) { return v.AsFloat(); });
}
TDateTime TCampo::AsDateTime() const {
    return Converte(*this, [](const TValor& v) { return v.AsDateTime(); });
}
bool TCampo::AsBoolean() const {
    return Converte(*this, [](const TValor& v) { return v.AsBoolean(); });
}

void TCampo::SetAsString(const std::string& v) {
    dados_->EscreveValor(indice_, TValor(v));
}
void TCampo::SetAsInteger(std::int64_t v) {
    // The cast selects TValor's long long constructor exactly, whichever type std::int64_t
    // aliases.
    dados_->EscreveValor(indice_, TValor(static_cast<long long>(v)));
}
void TCampo::SetAsCurrency(Currency v) {
    dados_->EscreveValor(indice_, TValor(v));
}
void TCampo::SetAsFloat(double v) {
    dados_->EscreveValor(indice_, TValor(v));
}
void TCampo::SetAsDateTime(TDateTime v) {
    dados_->EscreveValor(indice_, TValor(v));
}
void TCampo::SetAsBoolean(bool v) {
    dados_->EscreveValor(indice_, TValor(v));
}
void TCampo::SetValor(const TValor& v) {
    dados_->EscreveValor(indice_, v);
}
void TCampo::Clear() {
    // A default-constructed TValor blanks the column.
    dados_->EscreveValor(indice_, TValor());
}

} // namespace tarvex::dbf

/*
 * Defines the code-text tables for the environment and the emission form, and hands them out
 * through the TabelaConversao overloads. The overload's unused argument only picks the table by
 * type. A static_assert checks each table with TabelaSequencial at compile time.
 */
#include "esocial/xmlConversao.h"

namespace tarvex {
namespace {

constexpr TParConversao<TTipoAmbiente> kTTipoAmbiente[] = {
    {TTipoAmbiente::taProducao, "1"},
    {TTipoAmbiente::taHomologacao, "2"},
};

constexpr TParConversao<TTipoEmissao> kTTipoEmissao[] = {
    {TTipoEmissao::teNormal, "1"}, {TTipoEmissao::teContingencia, "2"}, {TTipoEmissao::teSCAN, "3"},
    {TTipoEmissao::teDPEC, "4"},   {TTipoEmissao::teFSDA, "5"},         {TTipoEmissao::teSVCAN, "6"},
    {TTipoEmissao::teSVCRS, "7"},  {TTipoEmissao::teSVCSP, "8"},        {TTipoEmissao::teOffLine, "9"},
};

} // namespace

// The function-local constexpr static gives one table per type for the whole program, so the
// returned reference never dangles.
const TTabelaConversao<TTipoAmbiente>& TabelaConversao(TTipoAmbiente) {
    static constexpr TTabelaConversao<TTipoAmbiente> t{"TTipoAmbiente", kTTipoAmbiente, false};
    static_assert(TabelaSequencial(t.pares));
    return t;
}

const TTabelaConversao<TTipoEmissao>& TabelaConversao(TTipoEmissao) {
    static constexpr TTabelaConversao<TTipoEmissao> t{"TTipoEmissao", kTTipoEmissao, false};
    static_assert(TabelaSequencial(t.pares));
    return t;
}

} // namespace tarvex

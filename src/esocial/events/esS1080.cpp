/*
 * Writes the two inner groups of the port-operator table event. GerarIdentificacao emits
 * ideOperPortuario with the operator's CNPJ and its validity period, and GerarDados emits
 * dadosOperPortuario with the RAT rate, FAP and adjusted rate.
 */
#include "esocial/events/esS1080.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabOperPort::GerarIdentificacao() {
    const TIdeOperPortuario& ide = InfoOperPortuario.ideOperPortuario;
    TGrupoXML grupoIdeOperPortuario(Gerador, "ideOperPortuario");
    // Both the minimum and maximum length are 14, so only a full 14-digit CNPJ fits.
    Gerador.wCampo(TTipoCampo::tcStr, "", "cnpjOpPortuario", 14, 14, 1, ide.cnpjOpPortuario);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabOperPort::GerarDados() {
    const TDadosOperPortuario& d = InfoOperPortuario.dadosOperPortuario;
    TGrupoXML grupoDadosOperPortuario(Gerador, "dadosOperPortuario");
    // The aliqRat enum is written as its TextoDe code, sized 1..1.
    Gerador.wCampo(TTipoCampo::tcStr, "", "aliqRat", 1, 1, 1, TextoDe(d.aliqRat));
    Gerador.wCampo(TTipoCampo::tcDe4, "", "fap", 1, 5, 1, d.fap);
    Gerador.wCampo(TTipoCampo::tcDe4, "", "aliqRatAjust", 1, 5, 1, d.aliqRatAjust);
}

} // namespace tarvex

#pragma once
// Writers of the small groups that many events share: the validity of a table entry and a
// validity period group. Each takes the event's generator and the group's data.
#include "common/Conversoes.h"
#include "common/TDateTime.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/TGerador.h"
#include "esocial/esCommon.h"

#include <string>

namespace tarvex {

// The conditions of the optional groups: a text with more than blanks, a date that is set.
inline bool Preenchido(const std::string& s) {
    return !Trim(s).empty();
}
inline bool TemData(TDateTime d) {
    return !d.SoData().Vazia();
}

// The validity fields (iniValid, fimValid) that close a table's identification group.
void GerarValidade(TGerador& g, const std::string& iniValid, const std::string& fimValid);

// A validity period group (idePeriodo, novaValidade).
void GerarIdePeriodo(TGerador& g, const TIdePeriodo& periodo, const std::string& GroupName = "idePeriodo");

} // namespace tarvex

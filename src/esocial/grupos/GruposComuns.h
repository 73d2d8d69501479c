#pragma once
// Writers of the small groups that many events share: the validity of a table entry and a
// validity period group. Each takes the event's generator and the group's data.
#include "esocial/TGerador.h"
#include "esocial/esCommon.h"

#include <string>

namespace tarvex {

// The validity fields (iniValid, fimValid) that close a table's identification group.
void GerarValidade(TGerador& g, const std::string& iniValid, const std::string& fimValid);

// A validity period group (idePeriodo, novaValidade).
void GerarIdePeriodo(TGerador& g, const TIdePeriodo& periodo, const std::string& GroupName = "idePeriodo");

} // namespace tarvex

#pragma once
// S-1280, complementary information of the period (evtInfoComplPer): substitution of the employer's
// contribution, the port operators concerned, and the factors of concurrent activities.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TInfoSubstPatr {
public:
    tpIndSubstPatrOpPort indSubstPatr = tpIndSubstPatrOpPort::spIntegralmenteSubstituida;
    Currency percRedContrib;
};

class TInfoSubstPatrOpPortItem {
public:
    std::string cnpjOpPortuario;
};

// Factors of concurrent activities: fatorMes with four decimals, fator13 with two.
class TInfoAtivConcom {
public:
    Currency fatorMes;
    Currency fator13;
};

class TEvtInfoComplPer : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TARVEX_GRUPO_OPCIONAL(TInfoSubstPatr, InfoSubstPatr);
    TARVEX_GRUPO_OPCIONAL(TColecao<TInfoSubstPatrOpPortItem>, InfoSubstPatrOpPort);
    TARVEX_GRUPO_OPCIONAL(TInfoAtivConcom, InfoAtivConcom);

    bool GerarXML() override;
};

} // namespace tarvex

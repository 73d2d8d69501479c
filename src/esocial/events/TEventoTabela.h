#pragma once
// What the table events (S-1000 to S-1080) share: the operation (inclusion, alteration,
// exclusion), the basic ideEvento, ideEmpregador, and the body template: information group,
// operation group, identification, data (except for an exclusion) and, for an alteration, the new
// validity when its group exists. Each event class supplies its groups.
#include "esocial/esGerador.h"

namespace tarvex {

class TEventoTabela : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TModoLancamento ModoLancamento = TModoLancamento::mlInclusao;
    TIdeEvento ideEvento;
    TIdeEmpregador ideEmpregador;

    bool GerarXML() override;

protected:
    virtual TTipoEvento Tipo() const = 0;
    virtual std::string GrupoInformacao() const = 0; // infoEmpregador, infoEstab, ...
    virtual void GerarIdentificacao() = 0;
    virtual void GerarDados() = 0;
    // The new validity, or nullptr when its group does not exist.
    virtual const TIdePeriodo* NovaValidadeExistente() = 0;
};

} // namespace tarvex

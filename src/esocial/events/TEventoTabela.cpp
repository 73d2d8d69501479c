/*
 * Fills the table-event template of GerarDocumento. ideEvento comes from the basic form. The body
 * opens the information and operation groups, then writes the identification. Data follows unless
 * the operation excludes, and novaValidade is added only for an alteration whose subclass returns
 * a period.
 */
#include "esocial/events/TEventoTabela.h"

#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

bool TEventoTabela::GerarXML() {
    return GerarDocumento(
        Tipo(), ideEmpregador, [this] { GerarIdeEvento(ideEvento); },
        [this] {
            TGrupoXML informacao(Gerador, GrupoInformacao());
            TGrupoXML operacao(Gerador, TextoDe(ModoLancamento));
            GerarIdentificacao();
            if (ModoLancamento != TModoLancamento::mlExclusao) GerarDados();
            if (ModoLancamento == TModoLancamento::mlAlteracao)
                if (const TIdePeriodo* nova = NovaValidadeExistente()) GerarIdePeriodo(Gerador, *nova, "novaValidade");
        });
}

} // namespace tarvex

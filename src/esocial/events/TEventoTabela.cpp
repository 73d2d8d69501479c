#include "esocial/events/TEventoTabela.h"

namespace tarvex {

bool TEventoTabela::GerarXML() {
    return GerarDocumento(
        Tipo(), ideEmpregador, [this] { GerarIdeEvento(ideEvento); },
        [this] {
            const std::string grupo = GrupoInformacao();
            Gerador.wGrupo(grupo);
            GerarModoAbertura(ModoLancamento);
            GerarIdentificacao();
            if (ModoLancamento != TModoLancamento::mlExclusao) GerarDados();
            if (ModoLancamento == TModoLancamento::mlAlteracao)
                if (const TIdePeriodo* nova = NovaValidadeExistente()) GerarIdePeriodo(*nova, "novaValidade");
            GerarModoFechamento(ModoLancamento);
            Gerador.wGrupo("/" + grupo);
        });
}

} // namespace tarvex

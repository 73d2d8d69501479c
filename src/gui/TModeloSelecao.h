#pragma once
// What the operator chose on the window, as its widgets hold it: the event and option boxes by
// control name, the operation, and the texts of the period-closing options. The window binds its
// widgets to it and turns it into the run's request; the run never sees a widget.
#include "app/TFormPrincipal.h"
#include "app/TLoteTabelas.h"
#include "app/TPedidoGeracao.h"

#include <map>
#include <string>

namespace tarvex::gui {

struct TModeloSelecao {
    // Check boxes by control name; "Movimento com Renumeração?" and "Movimento com Pagamentos?"
    // start ticked.
    std::map<std::string, bool> caixas{{"cb_Renum", true}, {"cb_Pgto", true}};
    // "  Operação:  ": 0 "Inclusão", 1 "Alteração", 2 "Exclusão".
    int rdgOperacao = 0;
    std::string edtMotivoS1295;
    std::string edt_Mes_sem_Movimento;

    bool Marcada(const std::string& caixa) const {
        auto i = caixas.find(caixa);
        return i != caixas.end() && i->second;
    }
    // The request of "Gerar Arquivos e Enviar": the events of the ticked boxes, the operation,
    // "Retificação" with the receipt of "Recibo :", "Validar sem Enviar", "Excluir S1000", and the
    // Individual tab's record when a shortcut opened one, the periodic tab's closing options, and
    // the exclusion tab's S-3000 when "S-3000 - Exclusão de Eventos" is ticked.
    app::TPedidoGeracao Pedido(const app::TFormPrincipal& form) const;
    // The request of "Envia Lote": the families whose c_Lote_ box is ticked (a family without a
    // builder is skipped by the flow) and "Validar sem Enviar".
    app::TPedidoLote PedidoLote() const;
    // The table boxes keep one family ticked (ChecaSelecionados); the batch group it gives, or -1.
    int ChecaSelecionados();
};

} // namespace tarvex::gui

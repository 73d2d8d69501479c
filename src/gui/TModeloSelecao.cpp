/*
 * Turns the window's selection model into the requests a run consumes. Pedido copies the ticked
 * event boxes, the operation, the flags and the closing options into a TPedidoGeracao. PedidoLote
 * lists the ticked batch families. ChecaSelecionados prunes the ticked boxes down to those
 * app::ChecaSelecionados keeps. All three read box state through Marcada, so a name never written
 * into caixas counts as unticked.
 */
#include "gui/TModeloSelecao.h"

#include <algorithm>

namespace tarvex::gui {

app::TPedidoGeracao TModeloSelecao::Pedido(const app::TFormPrincipal& form) const {
    app::TPedidoGeracao p;
    // Events are pushed in the order CaixasEventos lists them, not in the order the operator
    // ticked them.
    for (const auto& c : app::CaixasEventos())
        if (Marcada(c.caixa)) p.eventos.push_back(c.codigo);
    p.operacao = rdgOperacao;
    p.retificacao = Marcada("chb_Retificacao");
    p.recibo = form.reciboAtual;
    p.somenteValidar = Marcada("check_Somente_Validar");
    p.excluirS1000 = Marcada("chkS1000Excluir");
    // p.individual is set only while the window holds an individual event; otherwise it keeps its
    // default.
    if (!form.janela.eventoIndividual.empty()) p.individual = app::TRegistroIndividual{form.iAtalho, form.mSelecao1};
    builders::TFechamento& f = p.fechamento;
    f.remun = Marcada("cb_Renum");
    f.pgtos = Marcada("cb_Pgto");
    f.aqProd = Marcada("cb_AqProd");
    f.comProd = Marcada("cb_ComProd");
    f.contratAvNP = Marcada("cb_ContratAvNP");
    f.infoComplPer = Marcada("cb_Deso_Simples");
    f.semMovimento = Marcada("cb_Sem_Movim");
    f.mesSemMovimento = edt_Mes_sem_Movimento;
    // The exclusion is added next to whatever events were collected above; p.eventos is not
    // cleared here.
    if (Marcada("cbS3000")) {
        // The exclusion tab: its S-3000 and nothing else.
        const app::TEstadoIndividual& ind = form.janela.individual;
        builders::TExclusao x;
        const auto& eventos = app::EventosExclusao();
        const int i = form.janela.cbEventoIndice;
        // An index outside EventosExclusao, such as -1 when the combo has no choice, leaves
        // x.evento at its default instead of reading out of range.
        if (i >= 0 && i < static_cast<int>(eventos.size())) x.evento = eventos[static_cast<std::size_t>(i)];
        x.recibo = ind.edRetificador;
        x.cpf = form.cpfExclusao;
        x.nis = form.nisExclusao;
        x.tipoReg = ind.tipoRegExclusao;
        x.chave = ind.chaveExclusao;
        p.exclusao = x;
    }
    return p;
}

int TModeloSelecao::ChecaSelecionados() {
    std::vector<std::string> marcados;
    for (const auto& c : app::CaixasEventos())
        if (Marcada(c.caixa)) marcados.push_back(c.codigo);
    // The first pass gathers the ticked codes. The app rule then decides which of them stay. The
    // second pass sets to false each ticked box whose code is not in s.eventos. Only the map
    // changes here; the widgets follow when the window applies the model.
    const app::TSelecaoEventos s = app::ChecaSelecionados(marcados);
    for (const auto& c : app::CaixasEventos())
        if (Marcada(c.caixa) && std::find(s.eventos.begin(), s.eventos.end(), c.codigo) == s.eventos.end())
            caixas[c.caixa] = false;
    return s.grupo;
}

app::TPedidoLote TModeloSelecao::PedidoLote() const {
    app::TPedidoLote p;
    for (const auto& f : app::FamiliasLote())
        if (f.temBuilder && Marcada(f.caixa)) p.familias.push_back(f.codigo);
    p.somenteValidar = Marcada("check_Somente_Validar");
    return p;
}

} // namespace tarvex::gui

/*
 * Reads the builders' registry for the window and the command line. The registry functions walk it
 * afresh on each call; only the exclusion list is built once and then kept.
 */
#include "app/TPedidoGeracao.h"

#include "builders/RegistroBuilders.h"
#include "common/eFuncoeseSocial.h"

#include <algorithm>

namespace tarvex::app {

TSelecaoEventos ChecaSelecionados(const std::vector<std::string>& marcados) {
    TSelecaoEventos s;
    // First pass: the first table-family entry, in registry order, that any ticked code resolves
    // to wins, and the break keeps later families from replacing it.
    const builders::TRegistroBuilder* vencedor = nullptr;
    for (const auto& r : builders::RegistroBuilders()) {
        if (!r.familiaTabelas) continue;
        for (const auto& m : marcados) {
            const auto* x = builders::RegistroDoCodigo(m);
            if (x && x->codigo == std::string(r.codigo)) vencedor = &r;
        }
        if (vencedor) break;
    }
    if (vencedor) s.grupo = vencedor->grupo;
    // Second pass keeps the ticked order, puts the registry's own code in place of the ticked
    // text, drops every table-family entry but the winner and skips repeats; codes the registry
    // does not know stay as given. E.g. ticked table events B then A, with A first in the
    // registry, plus a non-table C give {A, C}.
    for (const auto& m : marcados) {
        const auto* r = builders::RegistroDoCodigo(m);
        const std::string codigo = r ? r->codigo : m;
        if (r && r->familiaTabelas && r != vencedor) continue;
        if (std::find(s.eventos.begin(), s.eventos.end(), codigo) == s.eventos.end()) s.eventos.push_back(codigo);
    }
    return s;
}

std::vector<TCaixaEvento> CaixasEventos() {
    std::vector<TCaixaEvento> caixas;
    for (const auto& r : builders::RegistroBuilders()) {
        if (!r.caixa) continue;
        // Entries sharing a control name make one box: the first entry sets its code and family,
        // and the box is enabled when any of them has a builder.
        auto c = std::find_if(caixas.begin(), caixas.end(), [&](const TCaixaEvento& x) { return x.caixa == r.caixa; });
        if (c == caixas.end()) c = caixas.insert(caixas.end(), {r.caixa, r.codigo, false, r.familiaTabelas});
        c->temBuilder = c->temBuilder || r.TemBuilder();
    }
    return caixas;
}

std::vector<std::string> EventosGerados() {
    return builders::EventosComBuilder();
}

std::vector<TAtalhoGerado> AtalhosGerados() {
    std::vector<TAtalhoGerado> a;
    for (const auto& r : builders::RegistroBuilders())
        for (const auto& x : r.atalhos)
            if (r.TemBuilder() && x.descricao) a.push_back({x.atalho, x.texto, r.codigo});
    return a;
}

bool ConfereRetificacao(TPortaUI& porta, const std::string& recibo) {
    if (!TextoVazio(recibo)) return true;
    porta.Mensagem("Para retificação é necessario o No do Recibo");
    return false;
}

const std::vector<std::string>& EventosExclusao() {
    static const std::vector<std::string> eventos = {
        "S1000", "S1005", "S1010", "S1020", "S1030", "S1035", "S1040", "S1050", "S1060", "S1070", "S1080", "S2100",
        "S1200", "S1202", "S1207", "S1210", "S1220", "S1250", "S1260", "S1270", "S1280", "S1295", "S1298", "S1299",
        "S1300", "S2190", "S2200", "S2205", "S2206", "S2210", "S2220", "S2230", "S2240", "S2241", "S2250", "S2298",
        "S2299", "S2300", "S2305", "S2306", "S2399", "S2400", "S3000", "S4000", "S4999"};
    return eventos;
}

} // namespace tarvex::app

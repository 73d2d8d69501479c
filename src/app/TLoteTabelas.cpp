/*
 * Runs the batch-of-tables tab. FamiliasLote turns the builders' registry into the ordered family
 * list. Bnt_Lote_TabelasClick runs the company check, then Gera_Lote_Envio, which hands each
 * ticked family to EnviaFamilia, then Fecha for the closing lines. EnviaFamilia calls
 * TGeracaoEnvio::EnviaLote again and again with a request whose exclusion set grows by the rows
 * each send left in the run table, and polls each protocol through TConsultaProtocolo. The
 * validation list, the dialog's bSairConsulta flag and bGerandoLote are shared with the other
 * components; each action sets them at its start and clears them in its closing step, on success
 * or exception.
 */
#include "app/TLoteTabelas.h"

#include "app/TRelogio.h"
#include "builders/RegistroBuilders.h"
#include "common/Conversoes.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "transmission/TeSocialComponente.h"

#include <algorithm>
#include <set>

namespace tarvex::app {

std::vector<TFamiliaLote> FamiliasLote() {
    std::vector<TFamiliaLote> r;
    std::set<std::string> vistos;
    for (const auto& l : builders::RegistroBuilders()) {
        // Registry lines with no positive ordemLote are not part of the tab. A code seen before is
        // skipped, because the set's insert reports false, so the first registry line of a code
        // gives the family.
        if (l.ordemLote <= 0 || !vistos.insert(l.codigo).second) continue;
        r.push_back({l.ordemLote, l.codigo, "c_Lote_" + SoNumeros(l.codigo), l.grupo, l.TemBuilder()});
    }
    // The sort is stable, so families with the same ordemLote keep their registry order.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.ordem < b.ordem; });
    return r;
}

int TResumoLote::Lotes() const {
    int n = 0;
    for (const auto& f : familias)
        n += f.lotes;
    return n;
}

int TResumoLote::Eventos() const {
    int n = 0;
    for (const auto& f : familias)
        n += f.eventos;
    return n;
}

TLoteTabelas::TLoteTabelas(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s, TGeracaoEnvio& geracao,
                           TConsultaProtocolo& consulta)
    : ctx_(ctx), c_(c), s_(s), geracao_(geracao), consulta_(consulta) {}

TResumoLote TLoteTabelas::Bnt_Lote_TabelasClick(const TPedidoLote& pedido) {
    TResumoLote resumo;
    // The list is emptied first, so only this run's lines can stop it. "Fechar" stays off during
    // the company check.
    c_.validacoes.Clear();
    c_.bGerandoLote = true;
    geracao_.eEnvioueSocial = false;
    s_.porta.bSairConsulta = false;
    s_.porta.AguardeLimpa();
    s_.porta.AguardeMostra();
    s_.porta.AguardeHabilitaFechar(false);
    c_.janela.btnGerarHabilitado = false;
    try {
        geracao_.ValidaEmpresa();
        // The check only appends to sMsgErro, so blank text after Trim means it passed.
        if (Trim(c_.validacoes.sMsgErro).empty()) {
            s_.porta.AguardeAdiciona("- - - - - - - - - - ");
            s_.porta.AguardeAdiciona(" ");
            s_.porta.AguardeAdiciona(pedido.somenteValidar ? "Validando Lote" : "Enviando Lote");
            // "Fechar" may end the chain from here on.
            s_.porta.AguardeHabilitaFechar(true);
            Gera_Lote_Envio(pedido, resumo);
        } else {
            resumo.fim = TFimLote::Validacoes;
        }
    } catch (...) {
        resumo.fim = TFimLote::Falha;
        Fecha(pedido, resumo);
        throw;
    }
    Fecha(pedido, resumo);
    return resumo;
}

void TLoteTabelas::Gera_Lote_Envio(const TPedidoLote& pedido, TResumoLote& resumo) {
    // Clears what an earlier run left: memory, run table, component events, protocol return code
    // and XML documents.
    geracao_.Limpamemos();
    s_.dm.historico.LimpaExecucao();
    s_.componente.Eventos.Clear();
    consulta_.sCodRetorno_ConsultaProtocolo = 0;
    LimpaXmlsDocs(ctx_);
    c_.janela.rdgGrupo = 0;
    // The outcome starts as success; EnviaFamilia overwrites it only when it stops the chain.
    resumo.fim = pedido.somenteValidar ? TFimLote::SomenteValidado : TFimLote::Concluido;
    for (const auto& f : FamiliasLote()) {
        // The walk follows the tab's order, not the request's. Ticking {"S-1200","S-1000"} still
        // sends S-1000 first.
        if (std::find(pedido.familias.begin(), pedido.familias.end(), f.codigo) == pedido.familias.end()) continue;
        TResultadoFamilia r;
        r.codigo = f.codigo;
        if (!f.temBuilder) {
            // Comes with its builder; until then the tab shows it disabled.
            r.semBuilder = true;
            resumo.familias.push_back(r);
            continue;
        }
        const bool segue = EnviaFamilia(f, pedido, r, resumo);
        // The result is kept even when the chain stops, so Fecha still counts that family's
        // batches.
        resumo.familias.push_back(r);
        if (!segue) return;
    }
}

bool TLoteTabelas::EnviaFamilia(const TFamiliaLote& f, const TPedidoLote& pedido, TResultadoFamilia& r,
                                TResumoLote& resumo) {
    auto& historico = s_.dm.historico;
    TPedidoGeracao p;
    p.eventos = {f.codigo};
    p.somenteValidar = pedido.somenteValidar;
    p.periodo = pedido.periodo;
    // Full batches for every family, the worker families too: the service answers per event.
    p.limiteLote = builders::kMaxEventosLote;
    for (;;) {
        const std::size_t excluidosAntes = p.excluidos.size();
        const TFimGeracao fim = geracao_.EnviaLote(p);
        const auto& enviadas = historico.vt_esENVIO.Linhas();
        // SemEventos is the normal end of a family once every record is in the exclusion set.
        if (fim == TFimGeracao::SemEventos) return true;
        if (fim == TFimGeracao::Validacoes) {
            // With "Validar sem Enviar" every family is still validated; otherwise the chain ends.
            if (pedido.somenteValidar) return true;
            resumo.fim = TFimLote::Validacoes;
            return false;
        }
        // Counted before the SomenteValidado return, so validate-only still reports how many
        // events were built. It makes one pass per family, since nothing is excluded.
        r.eventos += static_cast<int>(enviadas.size());
        if (fim == TFimGeracao::SomenteValidado) return true;
        // A send with no protocol still counts as a batch handed to the service.
        ++r.lotes;
        // Rows are excluded whatever the answer, refused or pending, so the next send takes new
        // records.
        for (const auto& l : enviadas)
            p.excluidos.insert({l.TIPO_REG, l.REGISTRO});
        if (fim == TFimGeracao::SemProtocolo) {
            resumo.fim = TFimLote::SemProtocolo;
            return false;
        }
        consulta_.Consulta_Protocolo_Lote();
        // Only a poll that reached a final result counts a receipt.
        if (consulta_.bResultadoFinal) ++r.recibos;
        if (s_.porta.bSairConsulta) {
            s_.porta.AguardeAdiciona("Envio do Lote interrompido");
            resumo.fim = TFimLote::Interrompido;
            return false;
        }
        // A send that took no new record would be sent again for ever.
        if (p.excluidos.size() == excluidosAntes) return true;
    }
}

void TLoteTabelas::Fecha(const TPedidoLote& pedido, const TResumoLote& resumo) {
    // Enabled here too, because a failed company check never enabled it.
    s_.porta.AguardeHabilitaFechar(true);
    s_.porta.AguardeMostra();
    int recibos = 0;
    for (const auto& f : resumo.familias)
        recibos += f.recibos;
    s_.porta.AguardeAdiciona("");
    // Only a batch the service received makes a load sent.
    if (resumo.Lotes() > 0) s_.porta.AguardeAdiciona("Lote enviado");
    if (!c_.validacoes.Linhas.empty()) s_.porta.AguardeAdiciona("Favor verificar as Validações.");
    // Example: two batches sent, no final result and no validations. This gives "Lote enviado" and
    // no line from this chain, since recibos is 0, it was not validate-only, and Lotes() is 2.
    if (recibos > 0)
        s_.porta.AguardeAdiciona("Geração Finalizada.");
    else if (pedido.somenteValidar && c_.validacoes.Linhas.empty())
        s_.porta.AguardeAdiciona("Simulação sem enviar selecionado.");
    else if (resumo.Lotes() == 0)
        s_.porta.AguardeAdiciona("Não enviado, favor verificar o motivo");
    if (geracao_.MostraXmls) geracao_.MostraXmls();
    c_.janela.btnGerarHabilitado = true;
    c_.bGerandoLote = false;
    if (!Trim(c_.validacoes.sMsgErro).empty()) {
        geracao_.MostraValidacoes();
        // The list is shown; the dialog's "Fechar" flag it set is not the operator's.
        s_.porta.bSairConsulta = false;
    }
}

int TLoteTabelas::btn_Consulta_Protocolo_loteClick(bool somenteValidar) {
    // With "Validar sem Enviar" nothing is touched and no protocol is counted.
    if (somenteValidar) return 0;
    c_.bGerandoLote = true;
    s_.componente.Eventos.Clear();
    s_.porta.bSairConsulta = false;
    s_.porta.AguardeLimpa();
    s_.porta.AguardeMostra();
    s_.porta.AguardeHabilitaFechar(true);
    c_.retornoEventos.clear();
    c_.statusConsulta.clear();
    LimpaXmlsDocs(ctx_);
    consulta_.sCodRetorno_ConsultaProtocolo = 0;
    TLinhas lote;
    int finais = 0;
    // Used on both the normal and the exception path. It replaces retornoEventos, which each query
    // overwrites, with the gathered lines between a header and a footer, then switches page and
    // hides the dialog.
    const auto fecha = [&] {
        TLinhas r{"Consulta Lote:"};
        r.insert(r.end(), lote.begin(), lote.end());
        r.push_back("");
        r.push_back("Consulta Lote Finalizada:");
        c_.retornoEventos = std::move(r);
        c_.janela.PageControl1 = pgConsultaStatus;
        s_.porta.AguardeEsconde();
        c_.bGerandoLote = false;
    };
    try {
        for (const auto& protocolo : ProtocolosPendentes(s_.dm)) {
            // Checked before each protocol, so a query already started finishes first.
            if (s_.porta.bSairConsulta) break;
            c_.protocoloAtual = protocolo;
            s_.porta.AguardeAdiciona("Protocolo:" + protocolo);
            // Cleared so that only this protocol's lines are appended to the gathered list.
            c_.retornoEventos.clear();
            consulta_.Consulta_Protocolo_Lote();
            finais += consulta_.bResultadoFinal ? 1 : 0;
            lote.insert(lote.end(), c_.retornoEventos.begin(), c_.retornoEventos.end());
            s_.porta.AguardeAdiciona("- - - - - - - - - - ");
            s_.porta.ProcessaMensagens();
            s_.relogio.Espera(200);
        }
    } catch (...) {
        fecha();
        throw;
    }
    fecha();
    return finais;
}

std::vector<std::string> ProtocolosPendentes(payroll::TDMeSocial& dm) {
    auto& hist = dm.adst_ES_HIST();
    std::vector<std::string> protocolos;
    std::set<std::string> vistos;
    // The walk leaves the history dataset at Eof.
    for (hist.First(); !hist.Eof(); hist.Next()) {
        const std::string p = Trim(hist.Campo("PROTOCOLO").AsString());
        // Example: rows P1 pending, P1 pending, P2 with a receipt give {P1}. Blank protocols and
        // rows with a return code or receipt are skipped, and the set keeps the first of repeats.
        if (!p.empty() && TextoVazio(hist.Campo("COD_RET").AsString()) &&
            TextoVazio(hist.Campo("NR_RECIBO").AsString()) && vistos.insert(p).second)
            protocolos.push_back(p);
    }
    return protocolos;
}

} // namespace tarvex::app

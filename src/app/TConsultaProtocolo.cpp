/*
 * Polls the eSocial batch query for a protocol, turns each answer into status and event lines of
 * the controls, records final event results and S-5001 totals in the history, and then files the
 * batch's XML. Consulta resets the controls and the wait dialog and calls ConsultaProtocolo; both
 * pollers go through Inicia, which copies protocoloAtual into sProtocoloConsulta, then Tentativas,
 * which calls MostraRetorno until a final code, the attempt limit, three transport failures in a
 * row or "Fechar". MostraRetorno leaves in sCodRetorno_ConsultaProtocolo the code Tentativas reads
 * to stop. Only a final result archives the XML and sets bResultadoFinal.
 */
#include "app/TConsultaProtocolo.h"

#include "app/TRelogio.h"
#include "common/Conversoes.h"
#include "common/Documentos.h"
#include "common/TDateTime.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "transmission/EDFeException.h"
#include "transmission/TeSocialComponente.h"
#include "transmission/eSocialWebServices.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tarvex::app {

namespace fs = std::filesystem;

namespace {

// The batch code of a server failure: not a result, the batch is asked for again.
constexpr int kErroServidor = 301;
// Transport failures in a row that end a poll: the service is out of reach, the protocol stays
// pending for a later query.
constexpr int kFalhasSeguidas = 3;

std::string Tentativa(int i) {
    // Pads to three characters: 7 gives "Consultando Tentativa:  7", 123 stays unpadded, so the
    // line replaced at each pass keeps its width.
    std::string n = std::to_string(i);
    if (n.size() < 3) n.insert(0, 3 - n.size(), ' ');
    return "Consultando Tentativa:" + n;
}

std::string TextoInscricao(tpTpInsc t) {
    switch (t) {
    case tpTpInsc::tiCNPJ:
        return "CNPJ";
    case tpTpInsc::tiCPF:
        return "CPF";
    case tpTpInsc::tiCAEPF:
        return "CAEPF";
    case tpTpInsc::tiCNO:
        return "CNO";
    }
    // Reached only for a value outside the four listed kinds.
    return "";
}

std::string DataHora(TDateTime d) {
    return d.Vazia() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

// A value as the plain float-to-text conversion shows it: no trailing zeros, decimal ",".
std::string Simples(Currency v) {
    // Trims the four-decimal text: "12,5000" becomes "12,5", "3,0000" becomes "3,", then "3".
    std::string t = v.ParaTexto(4);
    while (!t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == ',') t.pop_back();
    return t;
}

void MoveSeNovo(const fs::path& arquivo, const fs::path& destino) {
    std::error_code ec;
    const fs::path alvo = destino / arquivo.filename();
    // An existing file of the same name is kept: the copy fails and the file stays where it was.
    if (fs::exists(alvo, ec)) return;
    // The source is removed only when the copy succeeded, so a failed copy loses nothing.
    if (fs::copy_file(arquivo, alvo, ec) && !ec) fs::remove(arquivo, ec);
}

bool ExtensaoXml(const fs::path& p) {
    std::string e = p.extension().string();
    // Lower-cases ASCII letters only, so ".XML" and ".Xml" match as well.
    for (char& ch : e)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return e == ".xml";
}

} // namespace

bool CodigoFinal(int codigo) {
    // 301 counts as final here; Tentativas checks the batch code against kErroServidor apart.
    return codigo != 0 && codigo != 101;
}

void LimpaXmlsDocs(const TContextoEmpresa& ctx) {
    const fs::path docs = ctx.pastaEmpresa / "DocseSocial";
    std::error_code ec;
    // Errors are ignored; Logsxml is created before the clean-up so archiving has its root.
    fs::create_directories(docs / "Logsxml", ec);
    for (const fs::path& pasta : {docs, docs / SoNumeros(ctx.nrInscEmpregador)}) {
        if (!fs::is_directory(pasta, ec)) continue;
        // Not recursive: files in Logsxml and the protocol folders under it survive.
        for (const auto& e : fs::directory_iterator(pasta, ec)) {
            if (!e.is_regular_file(ec)) continue;
            if (ExtensaoXml(e.path())) fs::remove(e.path(), ec);
        }
    }
}

TConsultaProtocolo::TConsultaProtocolo(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s)
    : ctx_(ctx), c_(c), s_(s) {}

void TConsultaProtocolo::ConsultaProtocolo() {
    // Warns on a blank protocol, since avisaSemProtocolo is true.
    if (Inicia(true)) Tentativas(kTentativasLonga, true);
}

void TConsultaProtocolo::Consulta_Protocolo_Lote(bool somenteValidar) {
    if (somenteValidar) return;
    // Cleared before Inicia, so a blank protocol leaves no earlier code behind.
    sCodRetorno_ConsultaProtocolo = 0;
    // In the batch-of-tables flow a blank protocol is skipped without a word.
    if (Inicia(!c_.bGerandoLote)) Tentativas(kTentativasCurta, false);
}

bool TConsultaProtocolo::Inicia(bool avisaSemProtocolo) {
    // The previous receipt and result are cleared first, so a missing protocol never leaves an old
    // result.
    sProtocoloConsulta.clear();
    c_.reciboAtual.clear();
    bResultadoFinal = false;
    if (TextoVazio(c_.protocoloAtual)) {
        if (avisaSemProtocolo) s_.porta.Mensagem("Protocolo não informado");
        return false;
    }
    sProtocoloConsulta = c_.protocoloAtual;
    s_.porta.AguardeAdiciona("");
    s_.porta.AguardeAdiciona("Consultando protocolo:" + sProtocoloConsulta);
    // This "Tentativa 0" line is the one each pass of Tentativas replaces.
    s_.porta.AguardeAdiciona(Tentativa(0));
    s_.porta.AguardeHabilitaFechar(true);
    return true;
}

bool TConsultaProtocolo::Tentativas(int limite, bool longa) {
    int falhasSeguidas = 0;
    // Each pass is one query; the loop ends only by return.
    for (int i = 1;; ++i) {
        s_.porta.ProcessaMensagens();
        // "Fechar" ends the poll at once: the dialog is not shown again before the flag is seen.
        if (s_.porta.bSairConsulta) return false;
        s_.porta.AguardeMostra();
        // In the long form the 2 s at the end of a pass plus this one make 4 s from the 21st pass;
        // it comes before the limit check, so the 51st pass still waits before giving up.
        if (longa && i >= 21) s_.relogio.Espera(2000);
        // The check runs at pass limite+1: the long form makes at most 50 queries, the short form
        // 20.
        if (i > limite) {
            s_.porta.Mensagem("Não houve rotorno da Consulta do Protocolo");
            return false;
        }
        // Checked again because the long wait gave the user time to press "Fechar".
        if (s_.porta.bSairConsulta) return false;
        // Clears the previous pass's XML, so only the last query's files are archived.
        LimpaXmlsDocs(ctx_);
        int codigoLote = 0;
        try {
            MostraRetorno();
            // Kept apart because MostraRetorno overwrites sCodRetorno_ConsultaProtocolo with the
            // last event's code; a batch answering 301 with no events sets both to 301, and this
            // value keeps the poll going.
            codigoLote = s_.componente.WebServices.ConsultaLote.RetConsultaLote
                             ? s_.componente.WebServices.ConsultaLote.RetConsultaLote->Status.cdResposta
                             : 0;
            // Reset on success, so only consecutive failures count.
            falhasSeguidas = 0;
        } catch (const EDFeException& e) {
            // A transport failure is not an answer: the batch is asked for again. Its reason shows
            // in the wait dialog as it happens, above the attempt count.
            const std::string falha = "Falha na consulta:" + TrataErroComunicacao(e.what());
            c_.statusConsulta.push_back(falha);
            // Zeroed so a code left from an earlier pass cannot end the poll after a failure.
            sCodRetorno_ConsultaProtocolo = 0;
            std::string linha = falha;
            // Line breaks become spaces so the reason fits one dialog line.
            std::replace_if(
                linha.begin(), linha.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
            // The attempt line turns into the failure text and a new attempt line follows, so the
            // failure stays above the count.
            s_.porta.AguardeSubstituiUltima(linha);
            s_.porta.AguardeAdiciona(Tentativa(i));
            if (++falhasSeguidas >= kFalhasSeguidas) {
                s_.porta.Mensagem("Consulta do protocolo " + sProtocoloConsulta + " interrompida após " +
                                  std::to_string(kFalhasSeguidas) + " falhas seguidas de comunicação; o protocolo " +
                                  "continua pendente." + "\n" + falha);
                // bResultadoFinal stays false, so the protocol remains pending.
                return false;
            }
        }
        s_.porta.AguardeSubstituiUltima(Tentativa(i));
        // A batch code of 301 never ends the poll, whatever the events answered.
        if (codigoLote != kErroServidor && CodigoFinal(sCodRetorno_ConsultaProtocolo)) {
            // The receipt is that of the last event with a nonzero code.
            c_.reciboAtual = sNro_ReciboConsulta;
            // In the short form during the batch flow the page and the dialog are left as they
            // are.
            if (longa || !c_.bGerandoLote) {
                c_.janela.PageControl1 = pgConsultaStatus;
                s_.porta.AguardeEsconde();
            }
            // MostraRetorno set protocoloAtual to sProtocoloConsulta, so this is the polled
            // protocol.
            ArquivaLogsXml(c_.protocoloAtual);
            bResultadoFinal = true;
            return true;
        }
        s_.porta.ProcessaMensagens();
        // The wait goes through the clock, so tests can skip it.
        s_.relogio.Espera(2000);
    }
}

void TConsultaProtocolo::MostraRetorno() {
    sNro_ReciboConsulta.clear();
    // xmlEnviado is copied and put back at both normal exits, undoing any change made during the
    // query; an exception skips the restore.
    const TLinhas envio = c_.xmlEnviado;
    std::error_code ec;
    fs::create_directories(ctx_.pastaEmpresa / "DocseSocial", ec);
    c_.protocoloAtual = sProtocoloConsulta;

    s_.componente.Consultar(Trim(sProtocoloConsulta));
    const TConsultaLote& ws = s_.componente.WebServices.ConsultaLote;
    c_.xmlRecebido = LinhasDe(ws.RetWS);
    const TRetConsultaLote& r = *ws.RetConsultaLote;
    // The batch code first; each event with a nonzero code replaces it below, so after the loop it
    // holds the last such event's code.
    sCodRetorno_ConsultaProtocolo = r.Status.cdResposta;

    TLinhas& st = c_.statusConsulta;
    TLinhas& ret = c_.retornoEventos;
    st.push_back("Código Retorno: " + std::to_string(r.Status.cdResposta));
    st.push_back("Tempo  Retorno: " + std::to_string(r.Status.tempoEstimadoConclusao));
    // Once per protocol: unattended polling must not wait for a click at every attempt (the line
    // above stays in the status memo).
    if (r.Status.tempoEstimadoConclusao > 5 && protocoloTempoAvisado_ != sProtocoloConsulta) {
        protocoloTempoAvisado_ = sProtocoloConsulta;
        s_.porta.Mensagem("Tempo de Retorno(WebService):" + std::to_string(r.Status.tempoEstimadoConclusao));
    }
    st.push_back("Mensagem: " + r.Status.descResposta);

    // Any batch code other than 201 or 202 gives one "Ocorrencias" line per event, with no detail
    // and no history record.
    if (r.Status.cdResposta != 201 && r.Status.cdResposta != 202) {
        for (std::size_t i = 0; i < r.RetEventos.size(); ++i)
            ret.push_back("Ocorrencias");
        c_.xmlEnviado = envio;
        return;
    }

    st.push_back("ideEmpregador");
    st.push_back(" - TpInsc: " + TextoInscricao(r.IdeEmpregador.TpInsc));
    st.push_back(" - NrInsc: " + r.IdeEmpregador.NrInsc);
    st.push_back("ideTransmissor");
    st.push_back(" - NrInsc: " + r.IdeTransmissor.NrInsc);
    st.push_back("dadosRecepcaoLote");
    st.push_back(" - dhRecepcao: " + DataHora(r.DadosRecLote.dhRecepcao));
    st.push_back(" - versaoAplicativoRecepcao: " + r.DadosRecLote.versaoAplicRecepcao);
    st.push_back(" - protocoloEnvio: " + r.DadosRecLote.Protocolo);

    for (const auto& ev : r.RetEventos) {
        const TProcessamento& p = ev.Processamento;
        std::optional<payroll::TLinhaHistorico> linha;
        // Events with code 0 are neither recorded nor take part in the result code.
        if (p.cdResposta != 0) {
            sCodRetorno_ConsultaProtocolo = p.cdResposta;
            sMsg_ConsultaProtocolo = p.descResposta;
            sNro_ReciboConsulta = ev.Recibo.nrRecibo;
            ret.push_back("Código Retorno: " + std::to_string(p.cdResposta));
            ret.push_back("Descrição     : " + p.descResposta);
            ret.push_back("Nr Recibo     : " + ev.Recibo.nrRecibo);
            ret.push_back("ID            : " + ev.IDEvento);
            // Only final codes are recorded; an event at 101 is shown but linha stays empty, so
            // its S-5001 totals are shown and not stored.
            if (CodigoFinal(p.cdResposta)) {
                // A refused event keeps why in the history: its occurrences follow the answer's text.
                std::string mensagem = p.descResposta;
                // A refused event's message becomes, for one occurrence, "text | 123:
                // description".
                if (p.cdResposta != 201 && p.cdResposta != 202)
                    for (const auto& o : p.Ocorrencias)
                        mensagem += " | " + std::to_string(o.Codigo) + ": " + o.Descricao;
                linha = s_.dm.historico.Grava_Consulta_Protocolo(
                    ev.IDEvento, sProtocoloConsulta, std::to_string(p.cdResposta), ev.Recibo.nrRecibo, mensagem);
                st.push_back(" COD_REG =" + (linha ? std::to_string(linha->codReg) : std::string()));
            }
            st.push_back(" - versaoAplicProcLote: " + p.versaoAplicProcLote);
            st.push_back(" - dhProcessamento: " + DataHora(p.dhProcessamento));
            st.push_back("Recibo");
        }
        if (!p.Ocorrencias.empty()) {
            ret.push_back("Ocorrencias");
            for (const auto& o : p.Ocorrencias) {
                ret.push_back("");
                ret.push_back("   Código:" + std::to_string(o.Codigo));
                ret.push_back("   Descrição: " + o.Descricao);
                ret.push_back("   Tipo: " + std::to_string(o.Tipo));
                ret.push_back("   Localização:" + o.Localizacao);
            }
        }
        for (std::size_t j = 0; j < ev.tot.size(); ++j) {
            const TtotCollectionItem& t = ev.tot[j];
            st.push_back(" Tot " + std::to_string(j));
            st.push_back("   Tipo.........: " + t.tipo);
            // The totals event's type picks the lines; any other type shows only its number and
            // tipo.
            if (auto* s5001 = dynamic_cast<const TEvtBasesTrab*>(t.Evento.get())) {
                MostraS5001(*s5001, linha);
            } else if (auto* s5002 = dynamic_cast<const TEvtIrrfBenef*>(t.Evento.get())) {
                st.push_back("   Id.(5002)....: " + s5002->Id);
                st.push_back("   nrRecArqBase.: " + s5002->IdeEvento.nrRecArqBase);
            } else if (auto* s5011 = dynamic_cast<const TEvtCS*>(t.Evento.get())) {
                st.push_back("   Id.(5011)....: " + s5011->Id);
                st.push_back("   nrRecArqBase.: " + s5011->nrRecArqBase);
                st.push_back("   InfoCpSeg. Vr. Des: " + Simples(s5011->infoCPSeg.vrDescCP));
                st.push_back("   InfoCpSeg.:Vr.Seg.:" + Simples(s5011->infoCPSeg.vrCpSeg));
                for (const auto& c : s5011->infoCRContrib)
                    st.push_back("   infoRContrib.: " + c.tpCR + " - " + Simples(c.vrCR));
            } else if (auto* s5012 = dynamic_cast<const TEvtIrrf*>(t.Evento.get())) {
                st.push_back("   Id...(5012)..: " + s5012->Id);
                st.push_back("   nrRecArqBase.: " + s5012->nrRecArqBase);
            }
        }
    }
    c_.xmlEnviado = envio;
}

void TConsultaProtocolo::MostraS5001(const TEvtBasesTrab& s, const std::optional<payroll::TLinhaHistorico>& linha) {
    TLinhas& st = c_.statusConsulta;
    TLinhas& ret = c_.retornoEventos;
    auto& historico = s_.dm.historico;
    const std::string codReg = linha ? std::to_string(linha->codReg) : std::string();
    st.push_back("   Id.(5001)....: " + s.Id);
    st.push_back("   nrRecArqBase.: " + s.IdeEvento.nrRecArqBase);
    for (const auto& calc : s.infoCpCalc) {
        // The employer lines repeat for every infoCpCalc entry.
        st.push_back("   TpInsc    :" + TextoInscricao(s.IdeEmpregador.TpInsc));
        st.push_back("   NrINsc    :" + s.IdeEmpregador.NrInsc);
        ret.push_back("");
        ret.push_back("  CPF         : " + s.cpfTrab + "         Mês : " + s.IdeEvento.perApur +
                      (s.IdeEvento.IndApuracao == tpIndApuracao::ipaAnual ? "  - 13o" : "") + "  Reg:" + codReg);
        ret.push_back("  InfocpCalc  :");
        ret.push_back("     tpCr.....: " + calc.tpCR);
        ret.push_back("     vrCpSeg..: " + calc.vrCpSeg.ParaTexto(2) + "            vrDescSeg: " +
                      calc.vrDescSeg.ParaTexto(2) + (calc.vrCpSeg != calc.vrDescSeg ? " ->Diferença" : ""));
        // One contribution row per infoCpCalc entry, only when the event got a history row.
        if (linha) historico.GravaContribS5001(*linha, calc.tpCR, calc.vrDescSeg, calc.vrCpSeg);
    }
    for (const auto& estab : s.infoCp) {
        ret.push_back("");
        ret.push_back("  NrInsc      : " + estab.nrInsc + " CodLotacao:" + estab.codLotacao);
        for (const auto& categ : estab.infoCategIncid) {
            if (!categ.matricula.empty()) ret.push_back("  Matricula   : " + categ.matricula);
            ret.push_back("  CodCateg    : " + std::to_string(categ.codCateg));
            ret.push_back("");
            if (!categ.infoBaseCS.empty()) ret.push_back("  InfoBaseCS  :");
            for (const auto& base : categ.infoBaseCS) {
                // Rounded to four decimals; a zero value is not shown but is still stored below.
                const Currency valor = base.valor.Arredonda(4);
                const bool treze = base.ind13 == 1;
                if (!valor.Zero())
                    ret.push_back(std::string("    ") + (treze ? " 13o" : "    ") +
                                  "  Tipo: " + std::to_string(base.tpValor) + "  Valor: " + valor.ParaTexto(2));
                if (linha)
                    historico.GravaBaseS5001(*linha, treze ? "1" : "", estab.codLotacao, valor,
                                             std::to_string(base.tpValor), std::to_string(categ.codCateg));
            }
        }
    }
    ret.push_back("  ");
}

void TConsultaProtocolo::ArquivaLogsXml(const std::string& protocolo) {
    const fs::path docs = ctx_.pastaEmpresa / "DocseSocial";
    const std::string p = Trim(protocolo);
    // A protocol of up to 15 characters names the folder whole; a 23-character one keeps its last
    // 15.
    const fs::path destino = docs / "Logsxml" / (p.size() > 15 ? p.substr(p.size() - 15) : p);
    std::error_code ec;
    fs::create_directories(destino, ec);
    // Without the folder nothing is filed: the XML stays where it is.
    if (ec) {
        s_.porta.MensagemErro("Não foi possível criar a pasta " + destino.string() + ": " + ec.message());
        return;
    }
    auto arquiva = [&](const fs::path& pasta, bool completo) {
        if (!fs::is_directory(pasta, ec)) return;
        std::vector<fs::path> arquivos;
        // The files are listed before any is moved or removed, so the directory changes only after
        // the listing ends.
        for (const auto& e : fs::directory_iterator(pasta, ec))
            if (e.is_regular_file(ec) && ExtensaoXml(e.path())) arquivos.push_back(e.path());
        for (const auto& a : arquivos) {
            const std::string nome = a.filename().string();
            // Names exactly "-Consul.xml" or containing "Resp-", and, when completo, containing
            // "-ped-sit", are deleted, not filed; errors of every step share ec and are ignored.
            if (nome == "-Consul.xml" || nome.find("Resp-") != std::string::npos ||
                (completo && nome.find("-ped-sit") != std::string::npos)) {
                fs::remove(a, ec);
                continue;
            }
            MoveSeNovo(a, destino);
        }
    };
    arquiva(docs, true);
    try {
        const std::string pastaDoDia =
            s_.componente.Configuracoes.Arquivos.GetPatheSocial(s_.componente.Configuracoes.Geral.IdEmpregador);
        // The component's folder is filed without deleting "-ped-sit" files; an exception from
        // GetPatheSocial is shown after DocseSocial was already filed.
        if (!pastaDoDia.empty()) arquiva(fs::path(pastaDoDia), false);
    } catch (const std::exception& e) {
        s_.porta.MensagemErro(e);
    }
}

void TConsultaProtocolo::Consulta(const std::string& protocolo) {
    c_.protocoloAtual = protocolo;
    c_.bGerandoLote = false;
    s_.componente.Eventos.Clear();
    s_.porta.AguardeLimpa();
    s_.porta.AguardeMostra();
    // Inicia enables "Fechar" again once a protocol is known.
    s_.porta.AguardeHabilitaFechar(false);
    // Cleared so a "Fechar" from an earlier poll does not stop this one.
    s_.porta.bSairConsulta = false;
    c_.retornoEventos.clear();
    c_.statusConsulta.clear();
    LimpaXmlsDocs(ctx_);
    sCodRetorno_ConsultaProtocolo = 0;
    ConsultaProtocolo();
    // The pending-result reminder held "Gerar" back until this batch had its result.
    if (bResultadoFinal) c_.janela.btnGerarHabilitado = true;
}

void TConsultaProtocolo::ConsultaLinhaHistorico() {
    // A nonzero codRegHistorico picks that row, zero the latest; no row gives an empty protocol
    // and ConsultaProtocolo's "Protocolo não informado".
    const auto linha = c_.codRegHistorico ? s_.dm.historico.Linha(c_.codRegHistorico) : s_.dm.historico.Ultima();
    Consulta(linha ? linha->protocolo : std::string());
    // The views are refreshed only when the window set the callback.
    if (MostraXmls) MostraXmls();
}

std::string TConsultaProtocolo::FormataNumero(int decimais, Currency valor) {
    int casas;
    switch (decimais) {
    case 0:
        casas = 0;
        break;
    case 1:
        casas = 1;
        break;
    case 2:
        casas = 2;
        break;
    case 3:
        casas = 3;
        break;
    case 4:
    case 5:
        casas = 4;
        break;
    default:
        casas = 8;
        break;
    }
    // 5 decimals fall to 4, as does anything Currency cannot hold.
    if (casas <= 4) return valor.Formata(casas, ',', '.');
    // Currency holds four decimals: the other four are zeros.
    return valor.Formata(4, ',', '.') + "0000";
}

} // namespace tarvex::app

#include "app/TGeracaoEnvio.h"

#include "app/ConfiguraComponente.h"
#include "app/TRelogio.h"
#include "builders/RegistroBuilders.h"
#include "builders/periodicos/BuildersPeriodicos.h"
#include "common/Conversoes.h"
#include "common/Documentos.h"
#include "common/TDateTime.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/ChaveRegistro.h"
#include "payroll/TDMeSocial.h"
#include "transmission/TeSocialComponente.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

namespace tarvex::app {

namespace fs = std::filesystem;
using builders::TContextoBuilder;
using builders::TLinhaFonte;
using builders::TRegistroBuilder;
using dbf::TConjuntoDados;

namespace {

std::string Texto(TConjuntoDados& ds, const char* coluna) {
    return ds.Campo(coluna).AsString();
}

TConjuntoDados& Abre(payroll::TDMeSocial& dm, const std::string& nome) {
    auto& ds = dm.Conjunto(nome);
    if (!ds.Active()) ds.Open();
    return ds;
}

// The row of `ds` whose column equals the text, read once; nothing when there is none.
std::optional<TLinhaFonte> Localiza(TConjuntoDados& ds, const std::string& coluna, const std::string& texto) {
    dbf::TValor v;
    if (!payroll::ValorDeChave(ds, coluna, texto, v) || !ds.Locate(coluna, {v})) return std::nullopt;
    return TLinhaFonte::Le(ds);
}

// ES_1000's first record is the single-user hold: a walk or look-up over it lets go of the hold
// while it moves, and takes it again however it ends.
class TLiberaSeES1000 {
public:
    TLiberaSeES1000(payroll::TDMeSocial& dm, TConjuntoDados& ds) {
        if (&ds == &dm.adst_S1000()) trava_.emplace(dm);
    }

private:
    std::optional<payroll::TDMeSocial::TTravaLiberada> trava_;
};

// The row a walk started on, found again by its key when the walk ends (a walk at the end stays
// at the end). Nothing when not `ativa`.
class TPosicaoRestaurada {
public:
    TPosicaoRestaurada(TConjuntoDados& ds, const char* coluna, bool ativa) : ds_(ds), coluna_(coluna), ativa_(ativa) {
        if (!ativa_) return;
        fim_ = ds_.Eof();
        if (!fim_) chave_ = Trim(ds_.Campo(coluna_).AsString());
    }
    ~TPosicaoRestaurada() {
        if (!ativa_) return;
        try {
            if (fim_ || !Localiza(ds_, coluna_, chave_)) {
                ds_.Last();
                if (!ds_.Eof()) ds_.Next();
            }
        } catch (const std::exception&) {
            // The position is lost; the next walk starts wherever the table is.
        }
    }
    TPosicaoRestaurada(const TPosicaoRestaurada&) = delete;
    TPosicaoRestaurada& operator=(const TPosicaoRestaurada&) = delete;

private:
    TConjuntoDados& ds_;
    std::string coluna_;
    bool ativa_;
    bool fim_ = false;
    std::string chave_;
};

// The payroll month of one run, put back when the run ends.
class TPeriodoDaExecucao {
public:
    TPeriodoDaExecucao(payroll::TDMeSocial& dm, const std::string& periodo) : dm_(dm), antes_(dm.sPerApur) {
        if (!periodo.empty()) dm_.sPerApur = periodo;
    }
    ~TPeriodoDaExecucao() { dm_.sPerApur = antes_; }
    TPeriodoDaExecucao(const TPeriodoDaExecucao&) = delete;
    TPeriodoDaExecucao& operator=(const TPeriodoDaExecucao&) = delete;

private:
    payroll::TDMeSocial& dm_;
    std::string antes_;
};

} // namespace

TGeracaoEnvio::TGeracaoEnvio(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s,
                             TConsultaProtocolo& consulta)
    : ctx_(ctx), c_(c), s_(s), consulta_(consulta) {}

// ---------------------------------------------------------------------------------------------
// The validation list

void TGeracaoEnvio::AdicionaValidacao(const std::string& campo, const std::string& valor,
                                      const std::string& descricao) {
    c_.validacoes.AdicionaValidacao(campo, valor, descricao);
}

bool TGeracaoEnvio::ExisteValidacao(const std::string& texto) const {
    return c_.validacoes.ExisteValidacao(texto);
}

void TGeracaoEnvio::MostraAndamento(const std::string& texto) {
    if (!eMostraMsgAguarde) return;
    const auto& v = c_.validacoes;
    s_.porta.AguardeAdiciona(std::string(pedido_.somenteValidar ? "Validando " : "Gerando/Enviando") +
                             " Evento:" + v.sEvento_Codigo + " " + v.sEvento_Descricao + " " + texto);
}

void TGeracaoEnvio::MostraValidacoes() {
    c_.janela.PageControl1 = pgValidacoes;
    auto& linhas = c_.validacoes.Linhas;
    linhas.push_back("-----------");
    const auto aguarde = s_.porta.AguardeLinhas();
    for (std::size_t i = 1; i < aguarde.size(); ++i)
        linhas.push_back(aguarde[i]);
    s_.porta.bSairConsulta = true;
    s_.porta.AguardeEsconde();
}

void TGeracaoEnvio::Limpamemos() {
    c_.retornoEventos.clear();
    c_.statusConsulta.clear();
    c_.retornoEnvio.clear();
    c_.xmlEnviado.clear();
    c_.xmlRecebido.clear();
    iNoEventos_Enviar = 0;
    s_.dm.historico.iNoEventos_Enviar = 0;
}

void TGeracaoEnvio::Valida_Campos_Iniciais() {
    auto& dados = s_.dm.adst_DADOS();
    const std::string inicio = Texto(dados, "DT_INIES");
    AdicionaValidacao("Dados da Empresa Aba F7 Data Inicio eSocial", TextoVazio(inicio) ? std::string() : inicio, "");
    AdicionaValidacao("Natureza Jurídica", ctx_.natJuridEmpresa, "");
    AdicionaValidacao("CNAE", ctx_.cnaeEmpresa, "");
    const TFormDadosEmpresa& d = ctx_.dadosEmpresa;
    if (Trim(d.eCertificadoNoSerie).empty() && Trim(d.edtCertificadoDiretorio).empty()) {
        AdicionaValidacao("Certificado", d.edtCertificadoDiretorio, "");
        // Only whether a password is known matters here; it is never revealed for it.
        AdicionaValidacao("Certificado Senha", d.eCertificadoSenha.Vazia() ? std::string() : std::string("*"), "");
    }
    AdicionaValidacao("UF", d.edt_UF, "");
    AdicionaValidacao("ID TRANSMISSOR", d.edt_IDTRANSMISSOR, "");
    AdicionaValidacao("Inscrição(CNPJ)", ctx_.nrInscEmpregador, "");
    AdicionaValidacao("Inscrição(CNPJ)", ctx_.nrInscEmpregador, "");
    AdicionaValidacao("iniValid Tabelas", ctx_.iniValidTabelas, "");
}

// ---------------------------------------------------------------------------------------------
// The run

void TGeracaoEnvio::ValidaEmpresa() {
    // The company's lines belong to no event: never to the one an earlier run built last.
    c_.validacoes.DefineEvento("", "");
    Valida_Campos_Iniciais();
    const std::string cnpjCertificado = CNPJCertificado();
    if (ctx_.dadosEmpresa.edt_IDTRANSMISSOR != cnpjCertificado) {
        AdicionaValidacao("IDTransmissor", "", "ID Transmissor deve ser o do Certificado Digital:" + cnpjCertificado);
        AdicionaValidacao("IDTransmissor", "", "ID Transmissor Configurado:" + ctx_.dadosEmpresa.edt_IDTRANSMISSOR);
    }
    AdicionaValidacao("CPF_BU", Texto(s_.dm.adst_DADOS(), "CPF_BU"), "Dados da Empresa, CPF Responsavel");
}

TFimGeracao TGeracaoEnvio::EnviaLote(const TPedidoGeracao& pedido) {
    fim = TFimGeracao::Nenhum;
    pedido_ = pedido;
    pedido_.lote = true;
    pedido_.eventos = ChecaSelecionados(pedido.eventos).eventos;
    gerados_.clear();
    TPeriodoDaExecucao periodo(s_.dm, pedido.periodo);
    eEnvioueSocial = false;
    iNoEventos_Enviar = 0;
    consulta_.sCodRetorno_ConsultaProtocolo = 0;
    consulta_.bResultadoFinal = false;
    eMostraMsgAguarde = true;
    EnviaEventos();
    if (fim == TFimGeracao::Nenhum) fim = eEnvioueSocial ? TFimGeracao::SemResultado : TFimGeracao::SemEventos;
    return fim;
}

TFimGeracao TGeracaoEnvio::Gera(const TPedidoGeracao& pedido) {
    fim = TFimGeracao::Nenhum;
    pedido_ = pedido;
    // One table family per run, as the window keeps its boxes.
    pedido_.eventos = ChecaSelecionados(pedido.eventos).eventos;
    gerados_.clear();
    TPeriodoDaExecucao periodo(s_.dm, pedido.periodo);
    c_.validacoes.sMsgErro.clear();
    c_.bGerandoLote = false;
    Limpamemos();
    s_.componente.Eventos.Clear();
    consulta_.sCodRetorno_ConsultaProtocolo = 0;
    consulta_.bResultadoFinal = false;
    LimpaXmlsDocs(ctx_);
    s_.dm.historico.LimpaExecucao();
    eEnvioueSocial = false;
    c_.validacoes.Linhas.clear();

    s_.porta.bSairConsulta = false;
    s_.porta.AguardeLimpa();
    s_.porta.AguardeMostra();
    s_.porta.AguardeHabilitaFechar(false);
    eMostraMsgAguarde = true;
    s_.porta.AguardeAdiciona("Validando campos");
    c_.janela.btnGerarHabilitado = false;
    try {
        ValidaEmpresa();
        if (Trim(c_.validacoes.sMsgErro).empty()) {
            EnviaEventos();
            if (!TextoVazio(c_.protocoloAtual) && eEnvioueSocial) consulta_.ConsultaProtocolo();
            s_.porta.AguardeEsconde();
        }
    } catch (...) {
        fim = TFimGeracao::Falha;
        Fecha();
        throw;
    }
    Fecha();
    return fim;
}

void TGeracaoEnvio::Fecha() {
    s_.porta.AguardeHabilitaFechar(true);
    s_.porta.AguardeMostra();
    s_.porta.AguardeAdiciona("");
    if (!c_.validacoes.Linhas.empty()) s_.porta.AguardeAdiciona("Favor verificar as Validações.");
    if (eEnvioueSocial) {
        if (CodigoFinal(consulta_.sCodRetorno_ConsultaProtocolo) && consulta_.bResultadoFinal) {
            s_.porta.AguardeAdiciona("Geração Finalizada.");
            s_.relogio.Espera(1000);
            s_.porta.bSairConsulta = true;
            s_.porta.AguardeEsconde();
            if (fim != TFimGeracao::Falha) fim = TFimGeracao::Concluido;
        } else {
            s_.porta.AguardeAdiciona("Consulta Protocolo abortada");
            if (fim != TFimGeracao::Falha && fim != TFimGeracao::SemProtocolo) fim = TFimGeracao::SemResultado;
        }
    } else if (pedido_.somenteValidar && c_.validacoes.Linhas.empty()) {
        s_.porta.AguardeAdiciona("Simulação sem enviar selecionado.");
    } else {
        s_.porta.AguardeAdiciona("Não enviado, favor verificar o motivo");
    }
    if (fim == TFimGeracao::Nenhum)
        fim = !Trim(c_.validacoes.sMsgErro).empty() ? TFimGeracao::Validacoes : TFimGeracao::SemEventos;
    if (MostraXmls) MostraXmls();
    if (!(pedido_.individual && eEnvioueSocial)) c_.janela.btnGerarHabilitado = true;
    if (!Trim(c_.validacoes.sMsgErro).empty() && c_.janela.PageControl1 != pgValidacoes) MostraValidacoes();
}

std::string TGeracaoEnvio::CNPJCertificado() {
    try {
        return s_.componente.SSL.CertCNPJ();
    } catch (const std::exception&) {
        // No certificate could be read: the comparison reports an empty number.
        return {};
    }
}

void TGeracaoEnvio::EnviaEventos() {
    LimpaXmlsDocs(ctx_);
    s_.relogio.Espera(1000);
    s_.dm.historico.LimpaExecucao();
    s_.componente.Eventos.Clear();
    ctx_.mPathSalvarArquivos = (ctx_.pastaEmpresa / "DocseSocial").string();
    std::error_code ec;
    fs::create_directories(ctx_.mPathSalvarArquivos, ec);
    c_.protocoloAtual.clear();
    c_.retornoEnvio.clear();

    GeraEventosSelecionados();
    iNoEventos_Enviar = s_.dm.historico.iNoEventos_Enviar;
    if (iNoEventos_Enviar == 0) {
        s_.porta.AguardeAdiciona("");
        s_.porta.AguardeAdiciona(">>> Sem Eventos para Enviar <<<");
        fim = TFimGeracao::SemEventos;
        return;
    }
    // The batch-of-tables flow shows the list once, when the whole load ends.
    const auto paraPorValidacoes = [&] {
        if (Trim(c_.validacoes.sMsgErro).empty()) return false;
        if (!pedido_.lote) MostraValidacoes();
        fim = TFimGeracao::Validacoes;
        return true;
    };
    if (paraPorValidacoes()) return;
    RecusaIdentificadoresRepetidos();
    if (paraPorValidacoes()) return;
    AguardaSegundoLivre();
    s_.componente.Eventos.GerarXMLs();
    AnotaIdentificadores();
    // Each event's Id goes with its row of the run table into the history: its result is found
    // by it.
    for (const auto& g : gerados_)
        s_.dm.historico.DefineIdEvento(g.linha, g.evento->Id);
    if (s_.componente.Configuracoes.Geral.Salvar) s_.componente.Eventos.SaveToFiles();
    if (pedido_.somenteValidar) {
        fim = TFimGeracao::SomenteValidado;
        return;
    }

    c_.janela.rdgGrupo = grupo_;
    const int grupo = grupo_ == 0 ? 1 : (grupo_ == 1 ? 2 : 3);
    s_.componente.Enviar(grupo);
    const TRetEnvioLote& r = *s_.componente.WebServices.EnvioLote.RetEnvioLote;
    c_.retornoEnvio = LinhasRetornoEnvio(r);
    if (r.Status.cdResposta == 201 || r.Status.cdResposta == 202) c_.protocoloAtual = r.DadosRecLote.Protocolo;
    s_.componente.Eventos.Clear();
    eEnvioueSocial = true;

    if (!Trim(r.DadosRecLote.Protocolo).empty()) {
        const std::string quando = FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DadosRecLote.dhRecepcao);
        s_.dm.historico.VT_Atualiza_Protocolo(std::to_string(r.Status.cdResposta), quando.substr(0, 10),
                                              quando.size() > 11 ? quando.substr(11, 10) : std::string(),
                                              c_.protocoloAtual, r.DadosRecLote.versaoAplicRecepcao,
                                              r.Status.descResposta);
        consulta_.ArquivaLogsXml(c_.protocoloAtual);
    } else {
        s_.porta.AguardeAdiciona("Sem retorno de Protocolo");
        s_.porta.AguardeAdiciona("Sem retorno webservice eSocial");
        fim = TFimGeracao::SemProtocolo;
    }
}

// An event identifier is the employer, the second it was generated and the record's code (the
// sequence the result is matched back by). Two runs in one second that send the same record
// would give two events one identifier, and the service would take the second as a duplicate of
// the first. So a run waits for a new second only when one of its sequences was already used in
// the current second, whatever the clock of the waits does; runs of other records go on at once.
namespace {

constexpr std::size_t kInicioSegundoId = 17, kTamanhoSegundoId = 14, kInicioSequenciaId = 31;

template <typename F> void ParaCadaEvento(TEventos& eventos, F&& f) {
    for (TContainerEventos* c :
         {static_cast<TContainerEventos*>(&eventos.Iniciais), static_cast<TContainerEventos*>(&eventos.Tabelas),
          static_cast<TContainerEventos*>(&eventos.NaoPeriodicos),
          static_cast<TContainerEventos*>(&eventos.Periodicos)})
        for (TColecaoEventosBase* colecao : c->Colecoes())
            for (int i = 0; i < colecao->Count(); ++i)
                f(colecao->Evento(i));
}

// The second of a moment as the identifier writes it ("yyyymmddhhnnss").
std::string Segundo(TDateTime momento) {
    return FormatDateTime("yyyymmddhhnnss", momento);
}

} // namespace

void TGeracaoEnvio::AguardaSegundoLivre() {
    std::set<int> novas;
    bool sorteada = false; // a sequence drawn at random may be any one
    ParaCadaEvento(s_.componente.Eventos, [&](TeSocialEvento& e) {
        if (e.Sequencial == 0)
            sorteada = true;
        else
            novas.insert((e.Sequencial < 0 ? -e.Sequencial : e.Sequencial) % 100000);
    });
    for (;;) {
        const TDateTime agora = TDateTime::Agora();
        idsEmitidos_.erase(idsEmitidos_.begin(), idsEmitidos_.lower_bound(Segundo(agora)));
        // Seconds well ahead of the clock mean it was set back: waiting for them could take hours.
        idsEmitidos_.erase(idsEmitidos_.upper_bound(Segundo(TDateTime(agora.Valor() + 5.0 / 86400.0))),
                           idsEmitidos_.end());
        bool choca = sorteada && !idsEmitidos_.empty();
        for (const auto& [segundo, usadas] : idsEmitidos_)
            for (int s : novas)
                choca = choca || usadas.count(s) != 0;
        if (!choca) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TGeracaoEnvio::AnotaIdentificadores() {
    ParaCadaEvento(s_.componente.Eventos, [&](TeSocialEvento& e) {
        if (e.Id.size() != kInicioSequenciaId + 5) return;
        idsEmitidos_[e.Id.substr(kInicioSegundoId, kTamanhoSegundoId)].insert(
            StrToIntDef(e.Id.substr(kInicioSequenciaId), 0));
    });
}

void TGeracaoEnvio::RecusaIdentificadoresRepetidos() {
    // The sequence is what differs between the identifiers of one run (the employer is the same and
    // the second nearly always is). A drawn sequence (0) is left to chance, as the service does.
    std::map<int, const TeSocialEvento*> porSequencia;
    auto descreve = [&](const TeSocialEvento* e) {
        for (const auto& g : gerados_)
            if (g.evento == e) {
                const auto& r = s_.dm.historico.vt_esENVIO.Linhas()[g.linha];
                return r.EVENTO + " " + r.REGISTRO;
            }
        return std::string("?");
    };
    ParaCadaEvento(s_.componente.Eventos, [&](TeSocialEvento& e) {
        if (e.Sequencial == 0) return;
        const int seq = (e.Sequencial < 0 ? -e.Sequencial : e.Sequencial) % 100000;
        auto [i, novo] = porSequencia.emplace(seq, &e);
        if (novo) return;
        char s[8];
        std::snprintf(s, sizeof s, "%05d", seq);
        AdicionaValidacao("Identificador do evento", "",
                          std::string("repetido no lote (sequência ") + s + "): " + descreve(i->second) + " e " +
                              descreve(&e));
    });
}

// ---------------------------------------------------------------------------------------------
// Builders of the request

TContextoBuilder TGeracaoEnvio::ContextoBuilder() {
    TContextoBuilder b(s_.dm, c_.validacoes, s_.componente.Eventos);
    b.operacao = pedido_.operacao;
    b.grupo = grupo_;
    b.retificacao = pedido_.retificacao;
    b.recibo = pedido_.recibo;
    b.ambienteHomologacao = ctx_.ambienteHomologacao;
    b.nrInscEmpregador = ctx_.nrInscEmpregador;
    b.iniValidTabelas = ctx_.iniValidTabelas;
    b.nomeEmpresa = ctx_.nomeEmpresa;
    b.excluirS1000 = pedido_.excluirS1000;
    b.fechamento = pedido_.fechamento;
    b.softwareHouse.CnpjSoftHouse = ctx_.fornecedor.cnpj;
    b.softwareHouse.NmRazao = ctx_.fornecedor.razaoSocial;
    b.softwareHouse.NmCont = ctx_.fornecedor.contato;
    b.softwareHouse.Telefone = ctx_.fornecedor.telefone;
    b.softwareHouse.email = ctx_.fornecedor.email;
    b.empresa = TLinhaFonte::Le(s_.dm.adst_DADOS());
    b.eMostraMsgAguarde = eMostraMsgAguarde;
    b.sEvento_Codigo = c_.validacoes.sEvento_Codigo;
    b.sEvento_Descricao = c_.validacoes.sEvento_Descricao;
    b.mostraAndamento = [this](const std::string& t) { MostraAndamento(t); };
    b.linhaAguarde = [this](const std::string& l) { s_.porta.AguardeAdiciona(l); };
    return b;
}

void TGeracaoEnvio::Constroi(TContextoBuilder& b, const TRegistroBuilder& r, const TLinhaFonte& l) {
    b.eMostraMsgAguarde = eMostraMsgAguarde;
    builders::Constroi(b, r, l);
    eMostraMsgAguarde = b.eMostraMsgAguarde;
}

void TGeracaoEnvio::GeraEventosSelecionados() {
    TContextoBuilder b = ContextoBuilder();
    if (pedido_.exclusao) {
        // The exclusion tab's S-3000, and nothing else.
        eMostraMsgAguarde = false;
        b.eMostraMsgAguarde = false;
        b.exclusao = *pedido_.exclusao;
        // Typed on the tab rather than prepared for a record: registered for the record the history
        // issued the receipt to, when it has it.
        if (b.exclusao.tipoReg == 0)
            if (const auto l = s_.dm.historico.LinhaDoRecibo(b.exclusao.recibo)) {
                b.exclusao.tipoReg = l->tipoReg;
                b.exclusao.chave = l->registro;
            }
        builders::GeraS3000(b, TLinhaFonte{});
        grupo_ = b.grupo;
        gerados_ = b.gerados;
        return;
    }
    if (pedido_.individual) {
        eMostraMsgAguarde = false;
        b.eMostraMsgAguarde = false;
        GeraIndividual(b);
    } else {
        // The group of the table family kept, or of the first event asked for.
        grupo_ = ChecaSelecionados(pedido_.eventos).grupo;
        for (const auto& r : builders::RegistroBuilders())
            if (grupo_ < 0 &&
                std::find(pedido_.eventos.begin(), pedido_.eventos.end(), r.codigo) != pedido_.eventos.end())
                grupo_ = r.grupo;
        grupo_ = std::max(0, grupo_);
        b.grupo = grupo_;
    }
    // The boxes, in the registry's order; each event's line once (the first of its record types).
    std::set<std::string> vistos;
    for (const auto& r : builders::RegistroBuilders()) {
        if (!vistos.insert(r.codigo).second || !r.TemBuilder() || r.tipo == TTipoEvento::teS3000) continue;
        if (std::find(pedido_.eventos.begin(), pedido_.eventos.end(), r.codigo) == pedido_.eventos.end()) continue;
        if (!Percorre(b, r)) break;
    }
    // What the builders changed of the run.
    grupo_ = b.grupo;
    gerados_ = b.gerados;
}

void TGeracaoEnvio::GeraIndividual(TContextoBuilder& b) {
    const auto [r, atalho] = builders::RegistroDoAtalho(pedido_.individual->atalho);
    if (!r || !r->TemBuilder() || !atalho->descricao) return;
    grupo_ = atalho->grupo >= 0 ? atalho->grupo : r->grupo;
    b.grupo = grupo_;
    // The selected record itself, located again for the run: never the row a table was left on.
    const auto chave = payroll::ChaveRegistro(pedido_.individual->selecao, r->largura);
    auto& ds = Abre(s_.dm, r->conjunto);
    const TLiberaSeES1000 liberada(s_.dm, ds);
    const auto linha = chave ? Localiza(ds, r->chave, *chave) : std::nullopt;
    if (!linha) {
        s_.porta.AguardeAdiciona("Não Encontrado");
        return;
    }
    Constroi(b, *r, *linha);
}

bool TGeracaoEnvio::Percorre(TContextoBuilder& b, const TRegistroBuilder& r) {
    if (r.semRegistro) {
        // A period event: once, from no row.
        Constroi(b, r, TLinhaFonte{});
        return true;
    }
    const builders::TPercurso& p = r.percurso;
    auto& historico = s_.dm.historico;
    auto& fonte = Abre(s_.dm, r.conjunto);
    auto& ds = p.conjunto ? Abre(s_.dm, p.conjunto) : fonte;
    const TLiberaSeES1000 liberada(s_.dm, ds);
    const int limite = pedido_.limiteLote > 0 ? pedido_.limiteLote : r.limite;
    const auto cheio = [&] { return !pedido_.somenteValidar && historico.iNoEventos_Enviar >= limite; };
    // Sent earlier in this pass of the batch flow (refused or still waiting for its result).
    const auto excluido = [&](const TLinhaFonte& l) {
        return !pedido_.excluidos.empty() && *r.chave &&
               pedido_.excluidos.count({r.tipoReg, historico.Chave(r.tipoReg, l.Texto(r.chave))}) != 0;
    };
    const auto enviado = [&](const TLinhaFonte& l) {
        if (r.naoEnviado == builders::TNaoEnviado::CdesReg)
            return l.Tem("CDES_REG") && l.Valor("CDES_REG").AsInteger() != 0;
        if (r.naoEnviado == builders::TNaoEnviado::SemRecibo)
            // A record whose last receipted event was an exclusion counts as not sent.
            return historico.BuscaUltimoCod_Es_Hist(r.tipoReg, l.Texto(r.chave)) != 0;
        return false;
    };
    const auto constroi = [&](const TLinhaFonte& l) {
        if (p.andamentoSempre) eMostraMsgAguarde = true;
        Constroi(b, r, l);
        if (!p.andamentoSempre) eMostraMsgAguarde = false;
    };

    if (r.unico && pedido_.excluirS1000) {
        // The employer's removal: once, for the first row.
        ds.First();
        if (!ds.Eof()) constroi(TLinhaFonte::Le(ds));
        return !p.encerra;
    }

    int contados = 0;
    bool algum = false;
    std::string primeiro, ultimo;
    // A validation-only walk that goes on from the current row leaves it where it found it: the
    // real run after it walks the same rows.
    const TPosicaoRestaurada posicao(ds, p.localizaPor ? p.localizaPor : r.chave,
                                     p.continua && pedido_.somenteValidar && !pedido_.lote);
    if (!p.continua || pedido_.lote) ds.First();
    for (; !ds.Eof(); ds.Next()) {
        if (cheio()) break;
        const TLinhaFonte lp = TLinhaFonte::Le(ds);
        if (p.elegivel && !p.elegivel(lp)) continue;
        if (r.naoEnviado == builders::TNaoEnviado::SemRecibo && enviado(lp)) continue;
        std::optional<TLinhaFonte> lf;
        if (p.localizaPor)
            lf = Localiza(fonte, p.localizaPor, Trim(lp.Texto(p.localizaPor)));
        else
            lf = lp;
        if (r.naoEnviado == builders::TNaoEnviado::CdesReg && (!lf || enviado(*lf))) continue;
        if (lf && excluido(*lf)) continue;
        ++contados;
        const std::string codigo = lp.Texto(p.localizaPor ? p.localizaPor : r.chave);
        if (lf) {
            if (primeiro.empty()) primeiro = codigo;
            constroi(*lf);
            algum = true;
        }
        ultimo = codigo;
        if (p.contadosPorLote > 0 && !pedido_.somenteValidar && contados >= p.contadosPorLote) break;
    }
    if (p.faixa) {
        if (!primeiro.empty()) s_.porta.AguardeAdiciona(std::string(p.faixa) + primeiro + " a " + ultimo);
    } else if (!algum) {
        s_.porta.AguardeAdiciona(std::string("Evento ") + SoNumeros(r.codigo) + " sem registros informados");
    }
    return !p.encerra;
}

} // namespace tarvex::app

#include "app/TGeracaoEnvio.h"

#include "app/ConfiguraComponente.h"
#include "app/TRelogio.h"
#include "builders/GeraTabelas.h"
#include "common/Conversoes.h"
#include "common/Documentos.h"
#include "common/TDateTime.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "transmission/TeSocialComponente.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

namespace tarvex::app {

namespace fs = std::filesystem;
using builders::kMaxEventosLote;
using builders::TContextoBuilder;
using dbf::TConjuntoDados;

namespace {

// The run's S-1010 walk sends at most this many pay items per batch.
constexpr int kRubricasPorLote = 48;

std::string Texto(TConjuntoDados& ds, const char* coluna) {
    return ds.Campo(coluna).AsString();
}

bool NaoEnviado(TConjuntoDados& ds) {
    auto c = ds.FindField("CDES_REG");
    return !c || c->AsInteger() == 0;
}

void Abre(TConjuntoDados& ds) {
    if (!ds.Active()) ds.Open();
}

} // namespace

TGeracaoEnvio::TGeracaoEnvio(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s,
                             TConsultaProtocolo& consulta)
    : ctx_(ctx), c_(c), s_(s), consulta_(consulta) {}

// ---------------------------------------------------------------------------------------------
// The validation list

void TGeracaoEnvio::AdicionaValidacao(const std::string& campo, const std::string& valor,
                                      const std::string& descricao) {
    c_.memo_Validacoes.AdicionaValidacao(campo, valor, descricao);
}

bool TGeracaoEnvio::ExisteValidacao(const std::string& texto) const {
    return c_.memo_Validacoes.ExisteValidacao(texto);
}

void TGeracaoEnvio::MostraAndamento(const std::string& texto) {
    if (!eMostraMsgAguarde) return;
    const auto& v = c_.memo_Validacoes;
    s_.porta.AguardeAdiciona(std::string(c_.check_Somente_Validar ? "Validando " : "Gerando/Enviando") +
                             " Evento:" + v.sEvento_Codigo + " " + v.sEvento_Descricao + " " + texto);
}

void TGeracaoEnvio::MostraValidacoes() {
    c_.janela.PageControl1 = pgValidacoes;
    auto& linhas = c_.memo_Validacoes.Linhas;
    linhas.push_back("-----------");
    const auto aguarde = s_.porta.AguardeLinhas();
    for (std::size_t i = 1; i < aguarde.size(); ++i)
        linhas.push_back(aguarde[i]);
    s_.porta.bSairConsulta = true;
    s_.porta.AguardeEsconde();
}

void TGeracaoEnvio::Limpamemos() {
    c_.mConsultaRetorno.clear();
    c_.mmoStatus.clear();
    c_.mmoRet.clear();
    c_.Memo_Envio.clear();
    c_.Memo_Retorno.clear();
    iNoEventos_Enviar = 0;
    s_.dm.iNoEventos_Enviar = 0;
}

void TGeracaoEnvio::Valida_Campos_Iniciais() {
    auto& dados = s_.dm.adst_DADOS();
    const std::string inicio = Texto(dados, "DT_INIES");
    AdicionaValidacao("Dados da Empresa Aba F7 Data Inicio eSocial", TextoVazio(inicio) ? std::string() : inicio, "");
    AdicionaValidacao("Natureza Jurídica", ctx_.edt_EMPRESA_NATJURIDICA, "");
    AdicionaValidacao("CNAE", ctx_.edt_EMPRESA_CNAE, "");
    const TFormDadosEmpresa& d = ctx_.dadosEmpresa;
    if (Trim(d.eCertificadoNoSerie).empty() && Trim(d.edtCertificadoDiretorio).empty()) {
        AdicionaValidacao("Certificado", d.edtCertificadoDiretorio, "");
        // Only whether a password is known matters here; it is never revealed for it.
        AdicionaValidacao("Certificado Senha", d.eCertificadoSenha.Vazia() ? std::string() : std::string("*"), "");
    }
    AdicionaValidacao("UF", d.edt_UF, "");
    AdicionaValidacao("ID TRANSMISSOR", d.edt_IDTRANSMISSOR, "");
    AdicionaValidacao("Inscrição(CNPJ)", ctx_.edt_IDEMPREGADO, "");
    AdicionaValidacao("Inscrição(CNPJ)", ctx_.edt_IDEMPREGADO, "");
    AdicionaValidacao("iniValid Tabelas", ctx_.edt_INI_VALIDAD_TABELAS, "");
}

void TGeracaoEnvio::ChecaSelecionados() {
    if (c_.bGerandoLote) return;
    c_.c_Lote_2200 = false;
    c_.c_Lote_2300 = false;
    TControlesEventos& c = c_;
    struct TRegra {
        bool TControlesEventos::*vencedor;
        int grupo;
        std::vector<bool TControlesEventos::*> desmarca;
    };
    using C = TControlesEventos;
    static const std::vector<TRegra> regras = {
        {&C::cbS1000,
         0,
         {&C::cbS1005, &C::cbS1010, &C::cbS1020, &C::cbS1030, &C::cbS1050, &C::cbS1070, &C::cCadastroInicial}},
        {&C::cbS1005,
         0,
         {&C::cbS1000, &C::cbS1010, &C::cbS1020, &C::cbS1030, &C::cbS1050, &C::cbS1070, &C::cCadastroInicial}},
        {&C::cbS1010,
         0,
         {&C::cbS1000, &C::cbS1005, &C::cbS1020, &C::cbS1030, &C::cbS1050, &C::cbS1070, &C::cCadastroInicial}},
        {&C::cbS1020, 0, {&C::cbS1030, &C::cbS1050, &C::cbS1070, &C::cCadastroInicial}},
        {&C::cbS1030, 0, {&C::cbS1020, &C::cbS1050, &C::cbS1070, &C::cCadastroInicial}},
        {&C::cbS1050, 0, {&C::cbS1020, &C::cbS1030, &C::cbS1070, &C::cCadastroInicial}},
        {&C::cbS1070, 0, {&C::cbS1020, &C::cbS1030, &C::cbS1050, &C::cCadastroInicial}},
        {&C::cCadastroInicial, 1, {&C::cbS1020, &C::cbS1030, &C::cbS1050, &C::cbS1070}},
    };
    for (const TRegra& r : regras) {
        if (!(c.*(r.vencedor))) continue;
        c.rdgGrupo = r.grupo;
        for (auto m : r.desmarca)
            c.*m = false;
        return;
    }
}

void TGeracaoEnvio::chb_RetificacaoClick() {
    if (c_.chb_Retificacao && TextoVazio(c_.edRecibo)) {
        s_.porta.Mensagem("Para retificação é necessario o No do Recibo");
        c_.chb_Retificacao = false;
    }
}

// ---------------------------------------------------------------------------------------------
// The run

void TGeracaoEnvio::btnGerarClick() {
    fim = TFimGeracao::Nenhum;
    c_.memo_Validacoes.sMsgErro.clear();
    c_.bGerandoLote = false;
    Limpamemos();
    s_.componente.Eventos.Clear();
    consulta_.sCodRetorno_ConsultaProtocolo = 0;
    consulta_.bResultadoFinal = false;
    ChecaSelecionados();
    LimpaXmlsDocs(ctx_);
    s_.dm.vt_esENVIO.Clear();
    eEnvioueSocial = false;
    c_.memo_Validacoes.Linhas.clear();

    s_.porta.bSairConsulta = false;
    s_.porta.AguardeLimpa();
    s_.porta.AguardeMostra();
    s_.porta.AguardeHabilitaFechar(false);
    eMostraMsgAguarde = true;
    s_.porta.AguardeAdiciona("Validando campos");
    c_.janela.btnGerarHabilitado = false;
    try {
        Valida_Campos_Iniciais();
        const std::string cnpjCertificado = CNPJCertificado();
        if (ctx_.dadosEmpresa.edt_IDTRANSMISSOR != cnpjCertificado) {
            AdicionaValidacao("IDTransmissor", "",
                              "ID Transmissor deve ser o do Certificado Digital:" + cnpjCertificado);
            AdicionaValidacao("IDTransmissor", "", "ID Transmissor Configurado:" + ctx_.dadosEmpresa.edt_IDTRANSMISSOR);
        }
        AdicionaValidacao("CPF_BU", Texto(s_.dm.adst_DADOS(), "CPF_BU"), "Dados da Empresa, CPF Responsavel");
        if (Trim(c_.memo_Validacoes.sMsgErro).empty()) {
            EnviaEventos();
            if (!TextoVazio(c_.edProtocolo) && eEnvioueSocial) consulta_.ConsultaProtocolo();
            s_.porta.AguardeEsconde();
        }
    } catch (...) {
        fim = TFimGeracao::Falha;
        Fecha();
        throw;
    }
    Fecha();
}

void TGeracaoEnvio::Fecha() {
    s_.porta.AguardeHabilitaFechar(true);
    s_.porta.AguardeMostra();
    s_.porta.AguardeAdiciona("");
    if (!c_.memo_Validacoes.Linhas.empty()) s_.porta.AguardeAdiciona("Favor verificar as Validações.");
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
    } else if (c_.check_Somente_Validar && c_.memo_Validacoes.Linhas.empty()) {
        s_.porta.AguardeAdiciona("Simulação sem enviar selecionado.");
    } else {
        s_.porta.AguardeAdiciona("Não enviado, favor verificar o motivo");
    }
    if (fim == TFimGeracao::Nenhum)
        fim = !Trim(c_.memo_Validacoes.sMsgErro).empty() ? TFimGeracao::Validacoes : TFimGeracao::SemEventos;
    if (MostraXmls) MostraXmls();
    if (!(c_.bEvento_Individual && eEnvioueSocial)) c_.janela.btnGerarHabilitado = true;
    if (!Trim(c_.memo_Validacoes.sMsgErro).empty() && c_.janela.PageControl1 != pgValidacoes) MostraValidacoes();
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
    s_.dm.vt_esENVIO.Clear();
    s_.componente.Eventos.Clear();
    ctx_.mPathSalvarArquivos = (ctx_.pastaEmpresa / "DocseSocial").string();
    std::error_code ec;
    fs::create_directories(ctx_.mPathSalvarArquivos, ec);
    c_.edProtocolo.clear();
    c_.mmoRet.clear();

    GeraEventosSelecionados();
    iNoEventos_Enviar = s_.dm.iNoEventos_Enviar;
    if (iNoEventos_Enviar == 0) {
        s_.porta.AguardeAdiciona("");
        s_.porta.AguardeAdiciona(">>> Sem Eventos para Enviar <<<");
        fim = TFimGeracao::SemEventos;
        return;
    }
    if (!Trim(c_.memo_Validacoes.sMsgErro).empty()) {
        MostraValidacoes();
        fim = TFimGeracao::Validacoes;
        return;
    }
    AguardaSegundoLivre();
    s_.componente.Eventos.GerarXMLs();
    AnotaIdentificadores();
    if (s_.componente.Configuracoes.Geral.Salvar) s_.componente.Eventos.SaveToFiles();
    if (c_.check_Somente_Validar) {
        fim = TFimGeracao::SomenteValidado;
        return;
    }

    const int grupo = c_.rdgGrupo == 0 ? 1 : (c_.rdgGrupo == 1 ? 2 : 3);
    s_.componente.Enviar(grupo);
    const TRetEnvioLote& r = *s_.componente.WebServices.EnvioLote.RetEnvioLote;
    c_.mmoRet = LinhasRetornoEnvio(r);
    if (r.Status.cdResposta == 201 || r.Status.cdResposta == 202) c_.edProtocolo = r.DadosRecLote.Protocolo;
    s_.componente.Eventos.Clear();
    eEnvioueSocial = true;

    if (!Trim(r.DadosRecLote.Protocolo).empty()) {
        const std::string quando = FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DadosRecLote.dhRecepcao);
        s_.dm.VT_Atualiza_Protocolo(std::to_string(r.Status.cdResposta), quando.substr(0, 10),
                                    quando.size() > 11 ? quando.substr(11, 10) : std::string(), c_.edProtocolo,
                                    r.DadosRecLote.versaoAplicRecepcao, r.Status.descResposta);
        consulta_.ArquivaLogsXml(c_.edProtocolo);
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

// ---------------------------------------------------------------------------------------------
// Builders of the ticked boxes

TContextoBuilder TGeracaoEnvio::ContextoBuilder() {
    TContextoBuilder b(s_.dm, c_.memo_Validacoes);
    b.operacao = c_.rdgOperacao;
    b.grupo = c_.rdgGrupo;
    b.retificacao = c_.chb_Retificacao;
    b.recibo = c_.edRecibo;
    b.ambienteHomologacao = ctx_.ambienteHomologacao;
    b.nrInscEmpregador = ctx_.edt_IDEMPREGADO;
    b.iniValidTabelas = ctx_.edt_INI_VALIDAD_TABELAS;
    b.nomeEmpresa = ctx_.edt_EMPRESANOME;
    b.excluirS1000 = c_.chkS1000Excluir;
    b.softwareHouse.CnpjSoftHouse = ctx_.fornecedor.cnpj;
    b.softwareHouse.NmRazao = ctx_.fornecedor.razaoSocial;
    b.softwareHouse.NmCont = ctx_.fornecedor.contato;
    b.softwareHouse.Telefone = ctx_.fornecedor.telefone;
    b.softwareHouse.email = ctx_.fornecedor.email;
    b.eMostraMsgAguarde = eMostraMsgAguarde;
    b.sEvento_Codigo = c_.memo_Validacoes.sEvento_Codigo;
    b.sEvento_Descricao = c_.memo_Validacoes.sEvento_Descricao;
    b.mostraAndamento = [this](const std::string& t) { MostraAndamento(t); };
    b.linhaAguarde = [this](const std::string& l) { s_.porta.AguardeAdiciona(l); };
    return b;
}

void TGeracaoEnvio::GeraEventosSelecionados() {
    TContextoBuilder b = ContextoBuilder();
    TEventos& eventos = s_.componente.Eventos;
    auto& dm = s_.dm;
    // Each builder call: the progress flag goes in, what the builder changed comes back.
    auto constroi = [&](auto&& gerador) {
        b.eMostraMsgAguarde = eMostraMsgAguarde;
        gerador();
        eMostraMsgAguarde = b.eMostraMsgAguarde;
        c_.rdgOperacao = b.operacao;
        c_.rdgGrupo = b.grupo;
    };
    auto cheio = [&] { return !c_.check_Somente_Validar && dm.iNoEventos_Enviar >= kMaxEventosLote; };
    auto semRegistros = [&](const char* evento) {
        s_.porta.AguardeAdiciona(std::string("Evento ") + evento + " sem registros informados");
    };

    if (c_.bEvento_Individual) {
        // The Individual tab builds the one record it positioned; its table builders are the ones
        // that exist today.
        eMostraMsgAguarde = false;
        switch (ctx_.iAtalho) {
        case 4:
            constroi([&] { builders::GeraS1030(b, eventos); });
            break;
        case 5:
            constroi([&] { builders::GeraS1020(b, eventos); });
            break;
        case 6:
            constroi([&] { builders::GeraS1005(b, eventos); });
            break;
        case 7:
            constroi([&] { builders::GeraS1010(b, eventos); });
            break;
        case 9:
            constroi([&] { builders::GeraS1050(b, eventos); });
            break;
        case 10:
            constroi([&] { builders::GeraS1070(b, eventos); });
            break;
        case 25:
            c_.rdgGrupo = 0;
            constroi([&] { builders::GeraS1000(b, eventos); });
            break;
        default:
            break;
        }
    }

    if (c_.cbS1000) {
        auto& t = dm.adst_S1000();
        Abre(t);
        if (c_.chkS1000Excluir) {
            payroll::TDMeSocial::TTravaLiberada liberada(dm);
            t.First();
            if (!t.Eof()) {
                eMostraMsgAguarde = true;
                constroi([&] { builders::GeraS1000(b, eventos); });
            }
        } else {
            bool algum = false;
            {
                payroll::TDMeSocial::TTravaLiberada liberada(dm);
                for (t.First(); !t.Eof() && !cheio(); t.Next()) {
                    if (!NaoEnviado(t)) continue;
                    eMostraMsgAguarde = true;
                    constroi([&] { builders::GeraS1000(b, eventos); });
                    algum = true;
                }
            }
            if (!algum) semRegistros("1000");
        }
    }

    if (c_.cbS1005) {
        auto& t = dm.Tabela("adst_S1005");
        Abre(t);
        bool algum = false;
        for (t.First(); !t.Eof() && !cheio(); t.Next()) {
            if (!NaoEnviado(t)) continue;
            eMostraMsgAguarde = true;
            constroi([&] { builders::GeraS1005(b, eventos); });
            algum = true;
        }
        if (!algum) semRegistros("1005");
    }

    if (c_.cbS1010) {
        auto& t = dm.Tabela("adst_EVENTOS");
        auto& q = dm.Consulta("adsq_Eventos");
        Abre(t);
        Abre(q);
        int contados = 0;
        std::string primeiro, ultimo;
        while (!t.Eof() && !cheio()) {
            const std::string codigo = Texto(t, "CODIGO_EVE");
            auto status = t.FindField("STATUS_EVE");
            if ((!status || Trim(status->AsString()) != "N") && !dm.BuscaUltimoCD_Es_Hist(49, codigo)) {
                ++contados;
                dbf::TValor v;
                if (payroll::ValorDeChave(q, "CODIGO_EVE", codigo, v) && q.Locate("CODIGO_EVE", {v})) {
                    if (primeiro.empty()) primeiro = codigo;
                    constroi([&] { builders::GeraS1010(b, eventos); });
                    eMostraMsgAguarde = false;
                }
                ultimo = codigo;
                if (!c_.check_Somente_Validar && contados >= kRubricasPorLote) break;
            }
            t.Next();
        }
        if (!primeiro.empty()) s_.porta.AguardeAdiciona("Rubricas de:" + primeiro + " a " + ultimo);
        return;
    }

    if (c_.cbS1020) {
        // Each section of the payroll that goes to the government (SEFIP "S") is sent through its
        // lotação row of ES_1020 (same CD_ESOCIAL), while that row was never sent.
        auto& secao = dm.Consulta("adsq_SECAO");
        auto& t = dm.Tabela("adst_S1020");
        Abre(secao);
        Abre(t);
        bool algum = false;
        for (secao.First(); !secao.Eof() && !cheio(); secao.Next()) {
            if (Trim(Texto(secao, "SEFIP")) != "S") continue;
            const std::string codigo = Trim(Texto(secao, "CD_ESOCIAL"));
            if (codigo.empty() || !t.Locate("CD_ESOCIAL", {dbf::TValor(codigo)}) || !NaoEnviado(t)) continue;
            eMostraMsgAguarde = true;
            constroi([&] { builders::GeraS1020(b, eventos); });
            algum = true;
        }
        if (!algum) semRegistros("1020");
    }

    if (c_.cbS1030) {
        auto& t = dm.Tabela("adst_FUNCAO");
        Abre(t);
        std::string primeiro;
        while (!t.Eof()) {
            const std::string codigo = Texto(t, "COD_FUNC");
            if (!TextoVazio(codigo) && !TextoVazio(Texto(t, "DESC_FUNC")) && !dm.BuscaUltimoCD_Es_Hist(48, codigo)) {
                if (primeiro.empty()) primeiro = codigo;
                constroi([&] { builders::GeraS1030(b, eventos); });
                eMostraMsgAguarde = false;
                // A batch carries at most 50 events: the walk stops on the 50th and the next run
                // goes on from the following row.
                if (cheio()) {
                    s_.porta.AguardeAdiciona("Funções de:" + primeiro + " a " + codigo);
                    t.Next();
                    return;
                }
            }
            t.Next();
        }
        if (!primeiro.empty())
            s_.porta.AguardeAdiciona("Funções de:" + primeiro + " a " +
                                     (t.Eof() ? std::string() : Texto(t, "COD_FUNC")));
        return;
    }

    if (c_.cbS1050) {
        auto& q = dm.Consulta("adsq_FOTABESC");
        Abre(q);
        bool algum = false;
        for (q.First(); !q.Eof() && !cheio(); q.Next()) {
            if (dm.BuscaUltimoCD_Es_Hist(50, Texto(q, "COD_ESC"))) continue;
            constroi([&] { builders::GeraS1050(b, eventos); });
            eMostraMsgAguarde = false;
            algum = true;
        }
        if (!algum) semRegistros("1050");
        return;
    }

    if (c_.cbS1070) {
        auto& t = dm.Tabela("adst_ES_PROCJ");
        Abre(t);
        bool algum = false;
        for (t.First(); !t.Eof() && !cheio(); t.Next()) {
            if (!NaoEnviado(t)) continue;
            constroi([&] { builders::GeraS1070(b, eventos); });
            eMostraMsgAguarde = false;
            algum = true;
        }
        if (!algum) semRegistros("1070");
        return;
    }
    // The worker, payroll and period boxes are wired here as their builders arrive.
}

} // namespace tarvex::app

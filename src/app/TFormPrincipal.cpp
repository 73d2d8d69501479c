/*
 * Starts the program for one company. It reads the command line, derives the system, company and
 * FIRMA0 folders from the company folder text, opens the company's tables, fills the header and
 * settings, and shapes the window by the shortcut number. The calls follow the window's life:
 * FormCreate, then FormShow (AbreEmpresa, the environment, the pending-protocol check,
 * AplicaAtalho), then FormActivate's first-time work, and FormClose at the end. They share state
 * through the form's context and window fields and the data module dm_, whose error callback the
 * constructor points at the UI port and the destructor clears.
 */
#include "app/TFormPrincipal.h"

#include "app/CaminhoLocal.h"
#include "app/PastasInstalacao.h"
#include "builders/RegistroBuilders.h"
#include "common/Arquivos.h"
#include "common/Conversoes.h"
#include "common/Formatos.h"
#include "common/TIniFile.h"
#include "common/Versao.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace tarvex::app {

namespace fs = std::filesystem;
using payroll::TDMeSocial;

// ---------------------------------------------------------------------------------------------
// The shortcut table

namespace {

using A = TAbaEventos;

// A grupo of -1 leaves rdgGrupo as it is, because AplicaAtalho applies only values >= 0.
TEfeitoAtalho Individual(std::string texto, int grupo = -1) {
    TEfeitoAtalho e;
    e.individual = std::move(texto);
    e.grupo = grupo;
    return e;
}

// The effect shows just this one tab, makes it active and selects the given group.
TEfeitoAtalho MostraAtiva(A aba, int grupo) {
    TEfeitoAtalho e;
    e.mostra = {aba};
    e.ativa = aba;
    e.grupo = grupo;
    return e;
}

// The table is built once, on first use. The fixed numbers 1, 2, 3, 11, 12, 19 and 81 go in first.
// Registry entries only fill numbers not yet present, so a fixed entry wins over a registry one,
// and the first registry entry for a number wins over later ones.
const std::map<int, TEfeitoAtalho>& TabelaAtalhos() {
    static const std::map<int, TEfeitoAtalho> tabela = [] {
        std::map<int, TEfeitoAtalho> t;
        TEfeitoAtalho um;
        um.mostra = {A::EnvioLoteTabelas, A::Tabelas};
        um.ativa = A::Tabelas;
        um.grupo = 0;
        t[1] = um;
        t[2] = MostraAtiva(A::NaoPeriodicos, 1);
        t[3] = MostraAtiva(A::Periodicos, 2);
        TEfeitoAtalho historico;
        historico.localizaHistorico = true;
        t[11] = historico;
        // t[11] was copied before producao was set, so only 81 carries it. Shortcut 81 is shortcut
        // 11 plus the production environment.
        historico.producao = true;
        t[81] = historico;
        TEfeitoAtalho consulta = MostraAtiva(A::ConsultaProtocolo, -1);
        consulta.desabilitaOperacao = true;
        consulta.escondeGerar = true;
        consulta.escondeDadosAdicionais = true;
        consulta.ultimoHistorico = true;
        t[12] = consulta;
        TEfeitoAtalho lote = MostraAtiva(A::EnvioLoteTabelas, -1);
        lote.escondeGerar = true;
        t[19] = lote;
        // The Individual shortcuts: their texts and groups are the registry's.
        for (const auto& r : builders::RegistroBuilders())
            for (const auto& a : r.atalhos)
                if (!t.count(a.atalho)) t[a.atalho] = Individual(a.texto, a.grupo);
        return t;
    }();
    return tabela;
}

std::string MaiusculasAscii(const std::string& s) {
    return Maiusculas(s);
}

bool ESeparador(char c) {
    return c == '\\' || c == '/';
}

char SeparadorDe(const std::string& s) {
    // Returns '/' only when the text has a '/' and no '\'; otherwise, including for an empty text,
    // it returns '\'.
    return s.find('\\') == std::string::npos && s.find('/') != std::string::npos ? '/' : '\\';
}

} // namespace

// Numbers absent from the table give a default-constructed effect.
TEfeitoAtalho EfeitoAtalho(int iAtalho) {
    const auto& t = TabelaAtalhos();
    auto it = t.find(iAtalho);
    return it == t.end() ? TEfeitoAtalho{} : it->second;
}

// ---------------------------------------------------------------------------------------------
// Folder texts

namespace {

// "FIRMA" at position i of the text, in any case.
bool FirmaEm(const std::string& s, std::size_t i) {
    static const char kFirma[] = "FIRMA";
    // Only ASCII lower-case letters are folded, and a match must fit wholly inside the text.
    if (i + 5 > s.size()) return false;
    for (std::size_t k = 0; k < 5; ++k) {
        char c = s[i + k];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kFirma[k]) return false;
    }
    return true;
}

} // namespace

// Returns the text before the first "FIRMA" in any case: "C:\SIS\FIRMA12" gives "C:\SIS\". A text
// without it gives an empty string.
std::string PathSistema(const std::string& diretorioEmpresa) {
    for (std::size_t p = 0; p < diretorioEmpresa.size(); ++p)
        if (FirmaEm(diretorioEmpresa, p)) return diretorioEmpresa.substr(0, p);
    return std::string();
}

// Finds the first separator directly followed by "FIRMA". It keeps the trimmed text before that
// separator, adds a separator and then "FIRMA0": "C:\SIS\FIRMA12" gives "C:\SIS\FIRMA0". With no
// match it gives just a separator and "FIRMA0".
std::string DiretorioFirma0(const std::string& diretorioEmpresa) {
    std::size_t p = std::string::npos;
    for (std::size_t i = 0; i + 5 < diretorioEmpresa.size(); ++i) {
        if (ESeparador(diretorioEmpresa[i]) && FirmaEm(diretorioEmpresa, i + 1)) {
            p = i;
            break;
        }
    }
    std::string antes = Trim(p == std::string::npos ? std::string() : diretorioEmpresa.substr(0, p));
    if (antes.empty() || !ESeparador(antes.back())) antes.push_back(SeparadorDe(diretorioEmpresa));
    return antes + "FIRMA0";
}

std::string NomeCopiaFormatado(const std::string& codigo) {
    // A five-character code such as "00001" gives "00-001".
    return Esquerda(codigo, 2) + "-" + Direita(codigo, 3);
}

TConfigInicio ConfigInicioDoProcesso() {
    TConfigInicio c;
    std::error_code ec;
    // The program folder comes from the /proc/self/exe link. When the link cannot be read, the
    // current working folder is used instead.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    c.pastaPrograma = ec ? fs::current_path() : exe.parent_path();
    c.pastaIni = PastaIniPadrao(c.pastaPrograma);
    c.pastaEsquemas = PastaEsquemasPadrao(c.pastaPrograma);
    c.pastaCopiasXml = PastaCopiasXmlPadrao(c.pastaPrograma);
    CriaPastaPrivada(c.pastaIni);
    CriaPastaPrivada(c.pastaCopiasXml);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Form

TFormPrincipal::TFormPrincipal(TPortaUI& porta, TDMeSocial& dm, TCofreSenhas& cofre, TConfigInicio config)
    : porta_(porta), dm_(dm), cofre_(cofre), config_(std::move(config)) {
    // An empty settings folder falls back to the program folder, so ArquivoIni always names a file
    // beside the program.
    if (config_.pastaIni.empty()) config_.pastaIni = config_.pastaPrograma;
    // The lambda captures this, which is why the destructor clears OnErro before the form goes
    // away.
    dm_.OnErro = [this](const std::string& m) { porta_.MensagemErro(m); };
    // What each record type means to the history comes from the builders' registry.
    dm_.historico.DefineTipos(builders::TiposRegistro());
}

TFormPrincipal::~TFormPrincipal() {
    dm_.OnErro = nullptr;
}

std::string TFormPrincipal::VersaoExe() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", TARVEX_VERSAO_MAJOR + 0, TARVEX_VERSAO_MINOR + 0,
                  TARVEX_VERSAO_PATCH + 0, TARVEX_VERSAO_TWEAK + 0);
    return buf;
}

fs::path TFormPrincipal::ArquivoIni() const {
    return config_.pastaIni / TFormDadosEmpresa::kArquivoIni;
}
fs::path TFormPrincipal::PastaEmpresa() const {
    // The text as typed is preferred over the upper-cased one, so a case-sensitive file system
    // finds the real folder. Until FormCreate records that text, the stored fields are used.
    return CaminhoLocal(diretorioInformado_.empty() ? mDiretorio_Empresa : diretorioInformado_);
}
fs::path TFormPrincipal::PastaFirma0() const {
    return CaminhoLocal(diretorioInformado_.empty() ? mDiretorio_FIRMA0 : DiretorioFirma0(diretorioInformado_));
}
fs::path TFormPrincipal::PastaSistema() const {
    return CaminhoLocal(diretorioInformado_.empty() ? mPathSistema : PathSistema(diretorioInformado_));
}

void TFormPrincipal::LeFornecedor() {
    TIniFile ini(ArquivoIni().string());
    // Only keys that are non-blank after trimming replace a value. Blank or missing keys keep the
    // defaults of TFornecedor.
    auto le = [&](const char* chave, std::string& valor) {
        const std::string v = Trim(ini.ReadString("SOFTWARE_HOUSE", chave, ""));
        if (!v.empty()) valor = v;
    };
    le("CNPJ", fornecedor.cnpj);
    le("RAZAO_SOCIAL", fornecedor.razaoSocial);
    le("CONTATO", fornecedor.contato);
    le("TELEFONE", fornecedor.telefone);
    le("EMAIL", fornecedor.email);
}

std::string TFormPrincipal::ObtemNomeCopia() const {
    // The code names this installation (and its remote history table): exactly five letters or
    // digits, from the settings file; anything else keeps the default.
    TIniFile ini(ArquivoIni().string());
    // The code is trimmed and upper-cased before checking, so " ab12c" is accepted as "AB12C".
    // "1234" or "AB-12" falls back to "00001".
    std::string codigo = Maiusculas(Trim(ini.ReadString("INSTALACAO", "CODIGO", "")));
    bool valido = Tamanho(codigo) == 5;
    for (char c : codigo)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) valido = false;
    return valido ? codigo : "00001";
}

bool TFormPrincipal::FormCreate(const std::vector<std::string>& parametros) {
    // Parameters are numbered from 1, and a number past the end gives an empty string.
    auto param = [&](std::size_t i) { return i <= parametros.size() ? parametros[i - 1] : std::string(); };
    try {
        // 1
        janela.gradesIndividualVisiveis = false;
        janela.btnLerVisivel = false;
        // The XML copies go to the copies folder when one is configured, and otherwise to the
        // program folder.
        const fs::path copias = config_.pastaCopiasXml.empty() ? config_.pastaPrograma : config_.pastaCopiasXml;
        sXmlEnvio = (copias / "xmlcons.xml").string();
        sXmlRetorno = (copias / "xmlret.xml").string();
        // 2
        bGerandoLote = false;
        bConsultaProtocoloPendente = false;
        // bPrimeira lets FormActivate do its first-time work only once.
        bPrimeira = true;
        protocoloAtual.clear();
        // 3
        // The whole version, as "--versao" prints it: four characters of it ended in a dot ("0.1.")
        // and could not tell two releases apart.
        sVersaoSistema = VersaoExe();
        // 4
        AjustaFormatos();
        // 5
        dadosEmpresa.cbSSLType = 0;
        janela.PageControl1 = 0;
        // 6
        mDiretorio_Empresa = param(1);
        mUsuario = param(2);
        mAtalho = param(3);
        // A missing shortcut counts as 0. A shortcut that is not an integer makes StrToInt throw,
        // which ends in the catch below with false.
        if (mAtalho.empty()) mAtalho = "0";
        iAtalho = StrToInt(mAtalho);
        // 7
        mSelecao1 = param(4);
        mSelecao2 = param(5);
        mSelecao3 = param(6);
        mSelecao4 = param(7);
        StatusBar[2] = mUsuario;
        // 8
        if (mDiretorio_Empresa.empty()) mDiretorio_Empresa = kDiretorioPadrao;
        // Upper case is how the suite names the company (display, history, settings); the folders
        // are found from the text as given, so that a name differing only in case is not another's.
        diretorioInformado_ = mDiretorio_Empresa;
        mDiretorio_Empresa = MaiusculasAscii(mDiretorio_Empresa);
        // 9
        janela.cbEventoIndice = -1;
        // 10
        mPathSistema = PathSistema(mDiretorio_Empresa);
        // 11
        dm_.adsc_RAIZ.SetPath(PastaSistema());
        dm_.sNomeCopia = ObtemNomeCopia();
        return true;
    } catch (const std::exception& e) {
        // On failure the message is shown and false is returned. The fields set before the error
        // keep their values.
        porta_.MensagemErro(e);
        return false;
    }
}

void TFormPrincipal::PreencheCabecalho() {
    // Expects DADOS and S1000 to be open and on their first record, as AbreEmpresa leaves them.
    auto& dados = dm_.adst_DADOS();
    auto& s1000 = dm_.adst_S1000();
    auto texto = [](dbf::TConjuntoDados& t, const char* c) { return t.Campo(c).AsString(); };

    nomeEmpresa = texto(dados, "EMPRESA");
    nrInscEmpregador = texto(dados, "CGC");
    cnaeEmpresa = texto(dados, "CNAE");
    classTribEmpresa = texto(s1000, "CLASSTRIB");
    natJuridEmpresa = texto(s1000, "NATJURID");
    contatoNome = texto(dados, "RESP_BU");
    contatoCpf = texto(dados, "CPF_BU");
    std::string fone = texto(dados, "FONE_BU");
    // The phone is kept without its dashes and used for both the phone and the mobile number.
    std::string semTraco;
    for (char c : fone)
        if (c != '-') semTraco.push_back(c);
    contatoFone = semTraco;
    contatoCelular = semTraco;
    contatoEmail = texto(dados, "EMAIL_BU");
    cpfExclusao = contatoCpf;
    iniValidTabelas = texto(dados, "EDINI_TAB");
    // A blank EDINI_TAB falls back to "2016-01".
    if (TextoVazio(iniValidTabelas)) iniValidTabelas = "2016-01";
    const TDateTime inicio = dados.Campo("DT_INIES").AsDateTime();
    // Periodic events start on the first day of the month after DT_INIES plus 60 days. For
    // 2018-01-10: +60 days is 2018-03-11, the month ends on 2018-03-31, so the start is
    // 2018-04-01.
    dDataInicioPeriodicos = UltimoDiaMes(inicio.MaisDias(60)).MaisDias(1);
    const std::string mes = texto(dados, "MES_FO");
    // MES_FO gives the year from characters 4-7 and the month from characters 1-2, so "03/2024"
    // becomes "2024-03". The data module gets the same period.
    mesFolha = SubTexto(mes, 4, 4) + "-" + SubTexto(mes, 1, 2);
    dm_.sPerApur = mesFolha;

    StatusBar[1] = nomeEmpresa;
    StatusBar[3] = mDiretorio_Empresa;
    // Status slot 4 reads, for example, "00-001 v.1.2.3.4".
    StatusBar[4] = NomeCopiaFormatado(dm_.sNomeCopia) + " v." + sVersaoSistema;
    StatusBar[5] = DateToStr(TDateTime::Hoje());
}

bool TFormPrincipal::AbreEmpresa() {
    try {
        // 1
        mDiretorio_FIRMA0 = DiretorioFirma0(mDiretorio_Empresa);
        // 2
        dm_.FechaConexoes();
        pastaEmpresa = PastaEmpresa();
        dm_.adsceSocial_EMPRESA.SetPath(pastaEmpresa);
        dm_.adsceSocial_TABELAS.SetPath(PastaFirma0());
        dm_.adsceSocial_EMPRESA.Connect();
        dm_.adsceSocial_TABELAS.Connect();
        // 3
        auto& dados = dm_.adst_DADOS();
        dados.Open();
        dm_.adst_S1000().Open();
        // A DADOS table without records aborts through the catch below: message, connections
        // closed, bFechar set.
        if (dados.IsEmpty()) throw dbf::EDbfErro("A tabela " + dados.Nome() + " da empresa não tem registro.");
        dados.First();
        // 4
        if (iAtalho != 11 && iAtalho != 81) {
            if (!dm_.TravaES1000()) {
                porta_.Mensagem(kMensagemTrava);
                dm_.FechaConexoes();
                bFechar = true;
                return false;
            }
        }
        // 5
        PreencheCabecalho();
        // 6
        dadosEmpresa.LeConfiguracoes(ArquivoIni().string(), mDiretorio_Empresa, cofre_);
        LeFornecedor();
        // 7
        if (!dm_.AbreTabelas()) {
            dm_.FechaConexoes();
            bFechar = true;
            return false;
        }
        // 8
        if (dadosEmpresa.edt_IDTRANSMISSOR.empty()) dadosEmpresa.edt_IDTRANSMISSOR = dados.Campo("CGC").AsString();
        // 9
        labelEmpresa = " Empresa: " + nomeEmpresa;
        label_mes = " Mês: " + dados.Campo("MES_FO").AsString();
        return true;
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
        try {
            // Closing has its own try, so a failure there does not hide the message already shown.
            dm_.FechaConexoes();
        } catch (...) {
        }
        bFechar = true;
        return false;
    }
}

void TFormPrincipal::PageControl1Change(int pagina) {
    janela.PageControl1 = pagina;
    // Only page 4 (pgConsultaStatus) turns the main button into a protocol query.
    janela.btnGerarCaption = pagina == 4 ? "Consultar Protocolo" : "Gerar Arquivos e Enviar";
}

bool TFormPrincipal::AmbienteHomologacao() {
    // Production means an ESOCIAL field of "P" after trimming, or shortcut 81. Anything else is
    // the test environment, and status slot 6 shows which.
    const bool producao = Trim(dm_.adst_DADOS().Campo("ESOCIAL").AsString()) == "P" || iAtalho == 81;
    StatusBar[6] = producao ? kAmbienteProducao : kAmbienteTestes;
    ambienteHomologacao = !producao;
    return !producao;
}

void TFormPrincipal::ChecaTrocaAtalho() {
    const auto ultima = dm_.historico.Ultima();
    // A last history row with a protocol but no return code means that batch's result was never
    // fetched. FormActivate then asks the operator to query it.
    if (ultima && !TextoVazio(ultima->protocolo) && TextoVazio(ultima->codRet)) bConsultaProtocoloPendente = true;
}

void TFormPrincipal::AplicaAtalho() {
    auto& historico = dm_.historico;
    auto aba = [&](A a) -> int { return static_cast<int>(a); };
    // 4
    if (iAtalho > 0) {
        janela.abaVisivel[aba(A::EnvioLoteTabelas)] = false;
        janela.abaVisivel[aba(A::ExclusaoEvento)] = false;
        janela.abaHabilitada[aba(A::Individual)] = false;
        janela.chb_Exclui_HistoricosHabilitado = false;
        for (A a : {A::Tabelas, A::NaoPeriodicos, A::Periodicos, A::Individual})
            janela.abaVisivel[aba(a)] = false;
        janela.painelReciboExclusaoVisivel = false;
    }
    // 5
    janela.btnProcessaRetornoVisivel = false;
    // S-1010 and the rubric range start disabled in the window and are enabled only when no
    // shortcut was given.
    if (iAtalho == 0) {
        janela.habilitado["cbS1010"] = true;
        janela.habilitado["edt_Rub_ini"] = true;
        janela.habilitado["edt_Rub_fim"] = true;
    }
    // 6: an establishment other than the head office cannot send the employer-level tables.
    if (Tamanho(nrInscEmpregador) == 14 && SubTexto(nrInscEmpregador, 9, 4) != "0001") {
        for (const char* c : {"c_Lote_1000", "c_Lote_1030", "c_Lote_1050", "cbS1030", "cbS1050", "cbS1070"})
            janela.habilitado[c] = false;
        if (iAtalho > 0) janela.habilitado["cbS1000"] = false;
    }
    // 7
    const TEfeitoAtalho efeito = EfeitoAtalho(iAtalho);
    for (A a : efeito.mostra)
        janela.abaVisivel[aba(a)] = true;
    if (efeito.ativa) janela.abaAtiva = *efeito.ativa;
    if (efeito.grupo >= 0) janela.rdgGrupo = efeito.grupo;
    if (!efeito.individual.empty()) eSocialEvento(efeito.individual);
    if (efeito.desabilitaOperacao) janela.rdgOperacaoHabilitado = false;
    if (efeito.escondeGerar) janela.btnGerarVisivel = false;
    if (efeito.escondeDadosAdicionais) janela.painelDadosAdicionaisVisivel = false;
    // mSelecao1 is taken as the history row's COD_REG. A non-integer or unknown value only shows
    // the message. A found row locks the operation, hides the send button and loads that row's
    // protocol.
    if (efeito.localizaHistorico) {
        int codReg = 0;
        const auto linha = TryStrToInt(Trim(mSelecao1), codReg) ? historico.Linha(codReg) : std::nullopt;
        if (linha) {
            codRegHistorico = linha->codReg;
            janela.rdgOperacaoHabilitado = false;
            janela.btnGerarVisivel = false;
            protocoloAtual = linha->protocolo;
        } else {
            porta_.Mensagem("Registro não encontrado :" + mSelecao1);
        }
    }
    if (efeito.ultimoHistorico) {
        const auto ultima = historico.Ultima();
        codRegHistorico = ultima ? ultima->codReg : 0;
    }
    // 8
    if (iAtalho < 4) {
        const auto ultima = historico.Ultima();
        protocoloAtual = ultima ? ultima->protocolo : std::string();
    }
}

bool TFormPrincipal::FormShow() {
    // 1
    if (!AbreEmpresa()) return false;
    try {
        // 2 (the component itself is configured by the settings part)
        mPathSalvarArquivos = mDiretorio_Empresa;
        if (mPathSalvarArquivos.empty() || !ESeparador(mPathSalvarArquivos.back()))
            mPathSalvarArquivos.push_back(SeparadorDe(mDiretorio_Empresa));
        mPathSalvarArquivos += "DocseSocial";
        AmbienteHomologacao();
        janela.abaAtiva = A::Tabelas;
        // 3
        ChecaTrocaAtalho();
        // 4-8
        AplicaAtalho();
        return true;
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
        // An error after the company has opened is shown, but true keeps the window open.
        return true;
    }
}

void TFormPrincipal::FormActivate() {
    if (!bPrimeira) return;
    try {
        // Each installation's history table is named from its copy code, as in "ES_HIST_00001".
        dm_.sNomeTabelaDocumento = "ES_HIST_" + dm_.sNomeCopia;
        ExportaBDMysql();
        if (bConsultaProtocoloPendente) {
            const auto ultima = dm_.historico.Ultima();
            if (ultima) {
                protocoloAtual = ultima->protocolo;
                codRegHistorico = ultima->codReg;
                janela.btnGerarHabilitado = false;
                porta_.Mensagem("Favor Consulta Retorno \r\rProtocolo:" + protocoloAtual +
                                "\rRegistro:" + ultima->evento + "\r" + ultima->tipo + " :" + ultima->registro);
            }
        }
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
    // bPrimeira is cleared even after an error, so the first-time work is not retried.
    bPrimeira = false;
    // A history shortcut that already has a protocol asks the window to query it without waiting
    // for the operator.
    if ((iAtalho == 11 || iAtalho == 81) && !Trim(protocoloAtual).empty()) bConsultaAutomatica = true;
}

void TFormPrincipal::FormClose() {
    ExportaBDMysql();
    try {
        dm_.FechaConexoes();
        // Missing files are skipped. The first one that cannot be removed stops the loop, with its
        // folder and name in the message.
        for (const std::string& arquivo : {sXmlEnvio, sXmlRetorno}) {
            if (arquivo.empty()) continue;
            std::error_code ec;
            if (!fs::exists(arquivo, ec)) continue;
            if (!fs::remove(arquivo, ec) || ec) {
                const fs::path p(arquivo);
                throw std::runtime_error("Erro ao apagar: " + (p.parent_path() / "").string() + p.filename().string());
            }
        }
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
}

} // namespace tarvex::app

#pragma once
// TFormPrincipal: the start-up part of the main form model. It fills the company context
// (TContextoEmpresa) that every other part reads (company, system and shared folders, operator, shortcut,
// selections, header values, the flags of the run). It reads the command line (FormCreate), opens
// the company with the single-user hold (FormShow / AbreEmpresa), decides the environment
// (AmbienteHomologacao), works out what the shortcut shows (the shortcut table is data:
// EfeitoAtalho) and cleans up at the end (FormClose). It draws nothing: the window applies
// `janela` and `StatusBar` to its widgets.
//
// The form model borrows the UI port, the data module and the keyring; they must outlive it.
// Not thread-safe.
#include "app/TContextoEmpresa.h"
#include "app/TControlesEventos.h"
#include "app/TFormDadosEmpresa.h"
#include "app/TPortaUI.h"
#include "common/Currency.h"
#include "common/TDateTime.h"
#include "payroll/TDMeSocial.h"
#include "payroll/web/TExportaWeb.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvex::builders {
struct TRegistroBuilder;
struct TAtalhoIndividual;
class TLinhaFonte;
} // namespace tarvex::builders

namespace tarvex::app {

// One row of the shortcut table: what a shortcut number shows.
struct TEfeitoAtalho {
    std::vector<TAbaEventos> mostra;  // tabs shown
    std::optional<TAbaEventos> ativa; // tab made active
    int grupo = -1;                   // rdgGrupo (0 tables, 1 non-periodic, 2 periodic), -1 = unchanged
    std::string individual;           // text handed to the Individual tab, "" = none
    bool desabilitaOperacao = false;  // rdgOperacao disabled
    bool escondeGerar = false;        // btnGerar hidden
    bool escondeDadosAdicionais = false;
    bool localizaHistorico = false; // 11, 81: the history row of selection 1
    bool ultimoHistorico = false;   // 12: the history positioned on its last row
    bool producao = false;          // 81: production environment whatever DADOS says
};
TEfeitoAtalho EfeitoAtalho(int iAtalho);

// Where the program lives and where its files are (app/PastasInstalacao.h says how they are chosen).
struct TConfigInicio {
    std::filesystem::path pastaPrograma;    // default folder of everything below
    std::filesystem::path pastaIni;         // folder of "Tarvex.ini"; empty = pastaPrograma
    std::filesystem::path pastaEsquemas{};  // the schema folder; empty = pastaPrograma / "Schemas"
    std::filesystem::path pastaCopiasXml{}; // "xmlcons.xml", "xmlret.xml"; empty = pastaPrograma
};

// The folder of the running program (from /proc/self/exe) and the folders of its settings, schemas
// and display copies for this user (PastasInstalacao.h); the settings folder is created when missing.
TConfigInicio ConfigInicioDoProcesso();

// Parts of the company folder text ("FIRMA" found in any case; the rest keeps its case).
// The part before the first "FIRMA" ("" when there is none).
std::string PathSistema(const std::string& diretorioEmpresa);
// The part before the first "\FIRMA" (or "/FIRMA"), trimmed, with a trailing separator, + "FIRMA0".
std::string DiretorioFirma0(const std::string& diretorioEmpresa);
// The installation code as shown: two characters, "-", three characters.
std::string NomeCopiaFormatado(const std::string& codigo);

class TFormPrincipal : public TContextoEmpresa, public TControlesEventos {
public:
    static constexpr const char* kDiretorioPadrao = "\\quira\\firma9";
    static constexpr const char* kMensagemTrava =
        "Outro Usuário Esta no Modulo eSocial, ou esta editando o ES_1000 da empresa.";
    static constexpr const char* kAmbienteProducao = "Ambiente Produção/Real";
    static constexpr const char* kAmbienteTestes = "Ambiente de Testes/Homologação";

    TFormPrincipal(TPortaUI& porta, payroll::TDMeSocial& dm, TCofreSenhas& cofre, TConfigInicio config);
    ~TFormPrincipal();
    TFormPrincipal(const TFormPrincipal&) = delete;
    TFormPrincipal& operator=(const TFormPrincipal&) = delete;

    // Working fields of the builders still to come (worker and payroll events).
    std::string sTipoTrabalhador;
    Currency cValorPlanoSaude;
    TDateTime dTP_PONTO;
    // Display copies of the last XML sent and received (Part of the views), deleted at the end.
    std::string sXmlEnvio, sXmlRetorno;

    // --- flags ---
    bool bPrimeira = true;
    bool bConsultaProtocoloPendente = false;
    // Set by FormActivate for shortcuts 11 and 81 with a protocol: the protocol query runs at once.
    bool bConsultaAutomatica = false;
    // The form asked to be closed (the company could not be opened).
    bool bFechar = false;

    // Start-up steps 1-11 with the command-line parameters (position 1 = company folder). Any
    // exception stops the remaining steps with the standard message; false then.
    bool FormCreate(const std::vector<std::string>& parametros);
    // Opens the company (false: the form must close), the environment, the pending-result check
    // and the shortcut handling.
    bool FormShow();
    // First activation: the installation's history table name, the pending-result reminder, the
    // automatic query of shortcuts 11 and 81.
    void FormActivate();
    // Closes the payroll connections (releasing the single-user hold) and deletes the two display
    // copies of the last XML sent and received.
    void FormClose();

    bool AbreEmpresa();
    // Copies the receipted history rows not yet exported to the installation's web database (in
    // production only, when the settings file names one), then marks them. The result has no
    // meaning; what was done is left in ultimaExportacaoWeb.
    bool ExportaBDMysql();
    payroll::TResumoExportaWeb ultimaExportacaoWeb;
    // The operator changed the main page: the send button becomes the query button on page 4.
    void PageControl1Change(int pagina);
    // True in the test environment; sets status panel 6.
    bool AmbienteHomologacao();
    void ChecaTrocaAtalho();
    // "%d.%d.%d.%d" of the program version.
    static std::string VersaoExe();
    // The settings file of this installation.
    std::filesystem::path ArquivoIni() const;
    const TConfigInicio& ConfigInicio() const { return config_; }
    // Local folders of the company, shared and system folder texts. They come from the folder text
    // as given (mDiretorio_Empresa is upper-cased for display, history and settings): the exact
    // path when it exists, else its one case variant (two are an error naming both).
    std::filesystem::path PastaEmpresa() const;
    std::filesystem::path PastaFirma0() const;
    std::filesystem::path PastaSistema() const;

    // The Individual tab (the shortcuts that open one record): shows the tab with the event text,
    // locates the selected record through the event's registry line, shows it, looks its last
    // receipt up and presets the operation; "Gerar Arquivos e Enviar" is enabled only for a record
    // found. An empty or non-numeric selection is a record not found.
    void eSocialEvento(const std::string& texto);
    // The receipt of a history row into the exclusion tab and "Recibo :" (nothing for 0 or a row that
    // does not exist); its protocol into "Protocolo :".
    void MostraRecibo(long long codReg);
    // Selects the event code in "Cod. Evento" of the exclusion tab, with the receipt to exclude.
    void PreparaExclusao(const std::string& codigo, const std::string& recibo);

    payroll::TDMeSocial& DM() { return dm_; }
    TPortaUI& Porta() { return porta_; }

private:
    // The record of the Individual tab was located: its description, header values and last receipt.
    void LocalizouIndividual(const builders::TRegistroBuilder& r, const builders::TAtalhoIndividual& atalho,
                             const std::string& chave, const builders::TLinhaFonte& linha);
    void PreencheCabecalho();
    void AplicaAtalho();
    void LeFornecedor();
    std::string ObtemNomeCopia() const;

    TPortaUI& porta_;
    payroll::TDMeSocial& dm_;
    TCofreSenhas& cofre_;
    TConfigInicio config_;
    std::string diretorioInformado_; // the company folder text as given, its case kept
};

} // namespace tarvex::app

#pragma once
// The company open in the program, as every part of the operator's work reads it: the folders and
// the operator from the command line, the shortcut and its selections, the header values read from
// the company record, the status panels and the "Dados da Empresa" settings. Start-up
// (TFormPrincipal) fills it; the generation run, the protocol query and the window read it.
// A plain value: no behaviour, no ownership of tables or connections.
#include "app/TFormDadosEmpresa.h"
#include "common/TDateTime.h"

#include <array>
#include <filesystem>
#include <string>

namespace tarvex::app {

struct TContextoEmpresa {
    // --- command line and folders ---
    std::string mDiretorio_Empresa; // company folder as the suite writes it, upper-cased
    std::string mPathSistema;
    std::string mDiretorio_FIRMA0;
    std::string mUsuario;
    std::string mAtalho;
    int iAtalho = 0;
    std::string mSelecao1, mSelecao2, mSelecao3, mSelecao4;
    // The company folder on this machine (what mDiretorio_Empresa names), set when it is opened.
    std::filesystem::path pastaEmpresa;
    // Company folder + "DocseSocial": where the events' XML files are written.
    std::string mPathSalvarArquivos;
    std::string sVersaoSistema;
    TDateTime dDataInicioPeriodicos;
    // True in the test environment (DADOS.ESOCIAL not "P" and no shortcut 81).
    bool ambienteHomologacao = true;

    // --- header (the company record as the "Dados da Empresa" page shows it) ---
    std::string nomeEmpresa, nrInscEmpregador, cnaeEmpresa, classTribEmpresa, natJuridEmpresa;
    std::string contatoNome, contatoCpf, contatoFone, contatoCelular, contatoEmail;
    std::string cpfExclusao;     // the CPF of the exclusion tab
    std::string nisExclusao;     // the NIS of the exclusion tab
    std::string iniValidTabelas; // default start of validity of the tables, "AAAA-MM"
    std::string mesFolha;        // the payroll month, "AAAA-MM"
    std::string labelEmpresa, label_mes;
    std::array<std::string, 7> StatusBar;

    // The installation's software supplier, sent in S-1000 (section "SOFTWARE_HOUSE" of the
    // settings file).
    struct TFornecedor {
        std::string cnpj = "11444777000161";
        std::string razaoSocial = "Tarvex Sistemas Ltda";
        std::string contato = "Suporte Tarvex";
        std::string telefone = "1130000000";
        std::string email = "suporte@tarvex.com.br";
    } fornecedor;

    // --- the "Dados da Empresa" page (settings file) ---
    TFormDadosEmpresa dadosEmpresa;
};

} // namespace tarvex::app

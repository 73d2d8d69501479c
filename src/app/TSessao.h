#pragma once
// One company open for the operator's work: the data module, the keyring, the form model with the
// company context and the controls, the eSocial component configured with the company's settings,
// the generation run and the protocol query. The window and the command line each hold one.
// Not thread-safe.
#include "app/TConsultaProtocolo.h"
#include "app/TFormPrincipal.h"
#include "app/TGeracaoEnvio.h"
#include "app/TLoteTabelas.h"
#include "app/TRelogio.h"
#include "app/Visoes.h"
#include "payroll/TDMeSocial.h"
#include "transmission/TeSocialComponente.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvex::app {

class TSessao {
public:
    // `relogio` may be null: waits then go through the port.
    TSessao(TPortaUI& porta, std::unique_ptr<TCofreSenhas> cofre, TConfigInicio config,
            std::unique_ptr<TRelogio> relogio = nullptr);
    ~TSessao();
    TSessao(const TSessao&) = delete;
    TSessao& operator=(const TSessao&) = delete;

    // Start-up with the command-line parameters (company folder first): FormCreate, FormShow and the
    // component configured with the company's settings. `pedeSenha` is called before that when a
    // certificate is set and no password is known. False: the company could not be opened (the
    // reason went through the port).
    bool Abre(const std::vector<std::string>& parametros,
              const std::function<void(TFormDadosEmpresa&)>& pedeSenha = {});
    // First activation, then the automatic protocol query of shortcuts 11 and 81.
    void Ativa();
    // Releases the company (idempotent).
    void Fecha();

    // The history for its grid (key: COD_REG) and the run table of the last run ("Conferência").
    TGrade GradeHistorico();
    TGrade GradeExecucao();

    TPortaUI& Porta() { return porta_; }
    payroll::TDMeSocial& DM() { return dm_; }
    TRelogio& Relogio() { return *relogio_; }
    // The keyring of the settings ("Salvar" of the settings page).
    TCofreSenhas& Cofre() { return *cofre_; }

private:
    TPortaUI& porta_;
    payroll::TDMeSocial dm_;
    std::unique_ptr<TCofreSenhas> cofre_;
    std::unique_ptr<TRelogio> relogio_;
    bool aberta_ = false;

public:
    TFormPrincipal form;
    TeSocialComponente componente;
    TConsultaProtocolo consulta;
    TGeracaoEnvio geracao;
    TLoteTabelas lote;
};

} // namespace tarvex::app

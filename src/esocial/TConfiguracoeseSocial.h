#pragma once
// Settings of the eSocial component that the event model reads: the general group (layout
// version, employer, generator options, what to do with schema errors) and the file group (where
// events, errors and schemas live, and how the event folder is laid out). The web-service and
// certificate groups belong to the transmission layer. Owned by the component; one thread.
#include "common/TDateTime.h"
#include "esocial/esConversaoeSocial.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvex {

class TGeralConfeSocial {
public:
    TVersaoeSocial VersaoDF = TVersaoeSocial::ve02_04_01;
    std::string IdEmpregador;
    std::string IdTransmissor;
    TEmpregador TipoEmpregador = TEmpregador::tePessoaJuridica;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
};

// Sub-folder kinds of the saved-files layout, in the order they are appended.
enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral };

class TArquivosConfeSocial {
public:
    // pastaPrograma: folder of the defaults ("Docs", "Schemas", the service table file).
    explicit TArquivosConfeSocial(const std::string& pastaPrograma);

    // Folders: trimmed, always ending with "/" (an empty value stays empty).
    const std::string& PathSalvar() const { return pathSalvar_; }
    void SetPathSalvar(const std::string& v);
    const std::string& PathSchemas() const { return pathSchemas_; }
    void SetPathSchemas(const std::string& v);
    const std::string& PatheSocial() const { return patheSocial_; }
    void SetPatheSocial(const std::string& v);
    std::string IniServicos;

    bool Salvar = true;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool AdicionarLiteral = false;
    bool SepararPorMes() const { return porMes_; }
    void SetSepararPorMes(bool v); // off also switches SepararPorDia off
    bool SepararPorDia() const { return porDia_; }
    void SetSepararPorDia(bool v); // on also switches SepararPorMes on
    // Order of the sub-folders; filled from the switches on first use when empty.
    std::vector<TTagOrdenacaoPath> OrdenacaoPath;

    // The certificate's CNPJ, used when no employer number is given (set by the component).
    std::function<std::string()> CNPJCertificado;

    // Folder of the saved event files for an employer and a date (0: now); created when missing.
    std::string GetPatheSocial(const std::string& CNPJ, TDateTime Data = TDateTime());
    // The generic form: base folder (PathSalvar when empty), literal and model name.
    std::string GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ, TDateTime Data,
                        const std::string& ModeloDescr);

private:
    std::string pathSalvar_, pathSchemas_, patheSocial_;
    bool porMes_ = false, porDia_ = false;
};

// Settings of the web-service operations (used by the transmission layer). The TLS type and the
// proxy are settings of the component's SSL object.
class TWebServicesConfeSocial {
public:
    TpTpAmb Ambiente = TpTpAmb::taProducaoRestrita;
    // One of the 27 state abbreviations; an unknown one is ignored. Also sets UFCodigo (IBGE).
    const std::string& UF() const { return uf_; }
    void SetUF(const std::string& v);
    int UFCodigo() const { return ufCodigo_; }
    int TimeOut = 5000;  // milliseconds
    bool Salvar = false; // also save the complete SOAP envelopes
    bool Visualizar = false;
    int Tentativas() const { return tentativas_; }
    void SetTentativas(int v) { tentativas_ = v < 1 ? 5 : v; }
    int IntervaloTentativas() const { return intervalo_; }
    void SetIntervaloTentativas(int v) { intervalo_ = v < 1000 ? 1000 : v; }
    int AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    std::string ResourceName = "eSocialServicos";

private:
    std::string uf_ = "SP";
    int ufCodigo_ = 35;
    int tentativas_ = 5;
    int intervalo_ = 1000;
};

class TCertificadosConfeSocial {
public:
    bool VerificarValidade = true; // refuse to transmit with an expired certificate
};

class TConfiguracoeseSocial {
public:
    // The folder of the running program (where the default folders are made).
    static std::string PastaPrograma();

    explicit TConfiguracoeseSocial(const std::string& pastaPrograma = PastaPrograma()) : Arquivos(pastaPrograma) {}

    TGeralConfeSocial Geral;
    TArquivosConfeSocial Arquivos;
    TWebServicesConfeSocial WebServices;
    TCertificadosConfeSocial Certificados;
};

// A folder text with a trailing "/" (empty stays empty), trimmed.
std::string PathComDelimitador(const std::string& pasta);

} // namespace tarvex

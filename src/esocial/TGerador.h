#pragma once
// TGerador builds an XML document as text, one group tag or one field at a time. Each field is
// formatted by its declared type, checked against its minimum and maximum length and its occurrence
// rule, escaped and appended; every violation becomes a readable line in ListaDeAlertas and
// generation goes on. Every event object owns one generator; the generator owns its text, its
// alert list and its options. One thread at a time.
#include "esocial/TValorCampo.h"
#include "esocial/xmlConversao.h"

#include <string>
#include <vector>

namespace tarvex {

// Options of a generator. The defaults are the behaviour of every event.
struct TGeradorOpcoes {
    bool SomenteValidar = false;           // validate and alert, append nothing
    bool RetirarEspacos = true;            // runs of blanks in text values become one blank
    bool RetirarAcentos = true;            // accented letters are replaced, other characters blanked
    bool IdentarXML = false;               // one tag per line, indented
    int TamanhoIdentacao = 3;              // blanks per indentation level
    bool SuprimirDecimais = false;         // whole decimal values written without decimals
    bool TagVaziaNoFormatoResumido = true; // an empty required field as "<TAG/>"
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    char DecimalChar = '.';  // separator of decimal fields
    std::string QuebraLinha; // not consulted: line breaks in texts always become ";"
};

class TGerador {
public:
    std::string ArquivoFormatoXML; // the document built so far
    std::string ArquivoFormatoTXT; // TXT layout output (not used: always empty)
    std::string IDNivel;           // TXT layout only
    std::vector<std::string> ListaDeAlertas;
    std::vector<std::string> LayoutArquivoTXT;
    TGeradorOpcoes Opcoes;
    std::string Prefixo;

    // Appends "<TAG>" (a TAG beginning with "/" closes a group; TAG may carry attributes) and keeps
    // the chain of open tags used by alert texts.
    void wGrupo(const std::string& TAG, const std::string& ID = "", bool Identar = true);

    // Formats, checks and appends one field element. ocorrencias 1 = required (an empty value gives
    // an empty element), 0 = optional (an empty value leaves no trace).
    void wCampo(TTipoCampo Tipo, const std::string& ID, const std::string& TAG, int min, int max, int ocorrencias,
                const TValorCampo& valor, const std::string& Descricao = "", bool ParseTextoXML = true,
                const std::string& Atributo = "");

    // Adds one formatted alert line when Alerta is not blank.
    void wAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                 const std::string& Alerta);

    // Appends Texto unchanged.
    void wTexto(const std::string& Texto);

    // Writes ArquivoFormatoXML (or ArquivoFormatoTXT) to the file. Throws EeSocialException when
    // the file cannot be written.
    bool SalvarArquivo(const std::string& CaminhoArquivo,
                       TFormatoGravacao FormatoGravacao = TFormatoGravacao::fgXML) const;

    // A field CPF (1 to 11 digits) or CNPJ (otherwise), check digits verified.
    void wCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                       bool obrigatorio = true, bool PreencheZeros = true);
    // A field CNPJ / CPF of exactly 14 / 11 digits; only for country 1058 (Brazil) is the number
    // written and verified, otherwise an empty element is written.
    void wCampoCNPJ(const std::string& ID, const std::string& CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(const std::string& ID, const std::string& CPF, int cPais, bool obrigatorio);

    // The chain of open group tags that alert texts show.
    const std::string& TagNivel() const { return TagNivel_; }

    // The text filter applied to field texts: accents, control characters, escaping, blank runs,
    // line breaks to ";", trimmed.
    std::string FiltraTexto(const std::string& texto) const;

private:
    std::string Identacao() const;
    void Acrescenta(const std::string& linha);

    std::string TagNivel_;
    std::string IgnorarTagNivel;     // tag names separated by "|"; empty: no tag is ignored
    std::string IgnorarTagIdentacao; // idem
    int NivelIdentacao = 0;
};

} // namespace tarvex

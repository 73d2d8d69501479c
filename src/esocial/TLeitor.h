#pragma once
// TLeitor reads groups and fields of an XML text through string searches by tag name and converts
// field texts back to typed values. rExtrai keeps the extracted group of each level (up to 10) and
// the last one in Grupo, which rCampo and rAtributo search; callers may also assign Grupo directly.
// One thread at a time.
#include "esocial/TValorCampo.h"
#include "esocial/xmlConversao.h"

#include <array>
#include <istream>
#include <string>

namespace tarvex {

class TLeitor {
public:
    std::string Arquivo; // the whole document
    std::string Grupo;   // the group last extracted

    // Loads Arquivo; false when the file cannot be read, is not a file or is larger than an XML
    // document may be (kTamanhoMaximoXml).
    bool CarregarArquivo(const std::string& CaminhoArquivo);
    bool CarregarArquivo(std::istream& fluxo);

    // The item-th group TagInicio...TagFim inside the text of level nivel-1 (level 0 is Arquivo);
    // stored as level nivel and as Grupo. Empty when the group is absent. nivel is 1 to 10.
    std::string rExtrai(int nivel, const std::string& TagInicio, const std::string& TagFim = "", int item = 1);

    // The typed value of field TAG inside Grupo (tag search ignores case). With TAGparada, a TAG found
    // after TAGparada counts as absent. Throws EeSocialException for tcBoolStr, tcStrOrig and
    // tcNumStr, EConvertError for a date text too short for its parts.
    TValorCampo rCampo(TTipoCampo Tipo, const std::string& TAG, const std::string& TAGparada = "");

    // The text of field CNPJ, or of CPF when CNPJ is empty.
    std::string rCampoCNPJCPF(const std::string& TAGparada = "");

    // The value of an attribute (for example "Id=") inside Grupo, after Tag when Tag comes first.
    std::string rAtributo(const std::string& Atributo, const std::string& Tag = "");

    // 1-based position of the last occurrence of SubStr in S; 0 when none.
    static int PosLast(const std::string& SubStr, const std::string& S);

    // Reverses the escaping of a field text: the five entities and character references.
    static std::string DesfazEscape(const std::string& texto);

private:
    std::array<std::string, 11> Nivel;
};

} // namespace tarvex

#pragma once
// The kit every event writer uses, so that a writer reads like the layout:
//  - the field types (tcStr, tcInt, tcDat, tcDe2, ...) and the occurrence constants ocObrigatorio /
//    ocOpcional, usable without re-declaring them per file;
//  - TGrupoXML, a group tag that closes itself at the end of its scope;
//  - wCampoPreenchido, a text field that is never written as an empty element;
//  - wLista, one group per item of a collection followed by the occurrence alert when the list is
//    longer than its maximum (every item is still written: the schema check rejects the document);
//  - TARVEX_GRUPO_OPCIONAL, the optional group of a data class: created on its first read through
//    Nome(), tested with NomeInst(), read without creating it through NomeSe().
// Header-only; nothing here owns anything beyond the scope it lives in.
#include "common/eFuncoeseSocial.h"
#include "esocial/TGerador.h"
#include "esocial/esCommon.h"

#include <string>
#include <utility>

namespace tarvex {

inline constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
inline constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
inline constexpr TTipoCampo tcDat = TTipoCampo::tcDat;
inline constexpr TTipoCampo tcDe2 = TTipoCampo::tcDe2;
inline constexpr TTipoCampo tcDe4 = TTipoCampo::tcDe4;

// Occurrence of a field: a required field writes an empty element (and an alert) when it has no
// value; an optional one leaves no trace.
inline constexpr int ocObrigatorio = 1;
inline constexpr int ocOpcional = 0;

// A group tag open for the lifetime of the object. The tag text may carry attributes
// ("evtAdmissao Id=\"...\""); the closing tag is its name alone.
class TGrupoXML {
public:
    TGrupoXML(TGerador& gerador, std::string tag) : gerador_(gerador), nome_(std::move(tag)) {
        gerador_.wGrupo(nome_);
        nome_ = nome_.substr(0, nome_.find(' '));
    }
    ~TGrupoXML() { gerador_.wGrupo("/" + nome_); }
    TGrupoXML(const TGrupoXML&) = delete;
    TGrupoXML& operator=(const TGrupoXML&) = delete;

private:
    TGerador& gerador_;
    std::string nome_;
};

// The alert of a list longer than its maximum.
inline void AlertaOcorrencias(TGerador& gerador, const std::string& TAG, const std::string& Descricao, int maximo) {
    gerador.wAlerta("", TAG, Descricao,
                    "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

// A text field never written as an empty element: without a value a required field gives only its
// "Nenhum valor informado" alert, an optional one nothing.
inline void wCampoPreenchido(TGerador& gerador, const std::string& TAG, int min, int max, int ocorrencias,
                             const std::string& valor) {
    if (Trim(valor).empty()) {
        if (ocorrencias == ocObrigatorio) gerador.wAlerta("", TAG, "", "Nenhum valor informado");
        return;
    }
    gerador.wCampo(TTipoCampo::tcStr, "", TAG, min, max, ocorrencias, valor);
}

// Writes each item of the list inside its own TAG group (escreve(item) writes the fields), then the
// occurrence alert when there are more than maximo items.
template <class TLista, class F>
void wLista(TGerador& gerador, const TLista& lista, const std::string& TAG, int maximo, const std::string& Descricao,
            F&& escreve) {
    for (int i = 0; i < lista.Count(); ++i) {
        TGrupoXML grupo(gerador, TAG);
        escreve(lista.Items(i));
    }
    if (lista.Count() > maximo) AlertaOcorrencias(gerador, TAG, Descricao, maximo);
}

} // namespace tarvex

// The optional group Nome of type Tipo in a data class: Nome() creates it on first read,
// NomeInst() tells whether it exists, NomeSe() gives it or nullptr without creating it.
#define TARVEX_GRUPO_OPCIONAL(Tipo, Nome)                                                                              \
    Tipo& Nome() {                                                                                                     \
        return Nome##_.Obter();                                                                                        \
    }                                                                                                                  \
    bool Nome##Inst() const {                                                                                          \
        return Nome##_.Existe();                                                                                       \
    }                                                                                                                  \
    const Tipo* Nome##Se() const {                                                                                     \
        return Nome##_.Se();                                                                                           \
    }                                                                                                                  \
    ::tarvex::TGrupoOpcional<Tipo> Nome##_

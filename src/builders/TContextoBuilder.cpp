#include "builders/TContextoBuilder.h"

#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

namespace {

// Characters (not bytes) of a UTF-8 text: the blanks that replace a prefix line up on screen.
std::size_t Caracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

void TListaValidacoes::DefineEvento(const std::string& codigo, const std::string& descricao) {
    sEvento_Codigo = codigo;
    sEvento_Descricao = descricao;
}

bool TListaValidacoes::ExisteValidacao(const std::string& texto) const {
    if (texto.empty()) return false;
    for (auto i = Linhas.rbegin(); i != Linhas.rend(); ++i)
        if (i->find(texto) != std::string::npos) return true;
    return false;
}

void TListaValidacoes::AdicionaValidacao(const std::string& campo, const std::string& valor,
                                         const std::string& descricao) {
    if (!Trim(valor).empty()) return;
    std::string prefixo;
    if (!sEvento_Codigo.empty()) prefixo = "Evento:" + sEvento_Codigo + " " + Trim(sEvento_Descricao) + " ";
    std::string linha = campo + (descricao.empty() ? std::string(" não informado") : " " + Trim(descricao));
    if (ExisteValidacao(prefixo))
        linha = std::string(Caracteres(prefixo), ' ') + linha;
    else
        linha = prefixo + linha;
    Linhas.emplace_back();
    Linhas.push_back(linha);
    sMsgErro += linha + "\r";
}

} // namespace tarvex::builders

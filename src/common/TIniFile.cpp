/*
 * Implements the settings file as an in-memory list of raw lines, split into a preamble and
 * sections. The constructor parses the file once. The read functions search the first section
 * whose name matches, then its first matching key. WriteString and DeleteKey only change memory.
 * Nothing reaches disk until UpdateFile rebuilds the whole text with CRLF endings, writes it to
 * "<path>.tmp" and renames that over the original.
 */
#include "common/TIniFile.h"

#include "common/CodePage.h"
#include "common/Utf8.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <strings.h>
#include <unistd.h>

namespace tarvex {
namespace {

bool Iguais(const std::string& a, const std::string& b) {
    // strncasecmp folds ASCII case only; the sizes are compared first, so a prefix never matches.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string AparaLinha(const std::string& s) {
    std::size_t i = 0, f = s.size();
    while (i < f && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    while (f > i && (s[f - 1] == ' ' || s[f - 1] == '\t' || s[f - 1] == '\r'))
        --f;
    return s.substr(i, f - i);
}

} // namespace

TIniFile::TIniFile(std::string caminho) : caminho_(std::move(caminho)) {
    std::ifstream in(caminho_, std::ios::binary);
    if (!in) {
        // The open failed; if the file exists anyway it is unreadable, which throws, while a truly
        // missing file leaves the object empty.
        if (access(caminho_.c_str(), F_OK) == 0)
            throw std::runtime_error("Não foi possível ler o arquivo de configuração " + caminho_);
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string conteudo = ss.str();
    // A UTF-8 byte-order mark is dropped before the validity test, so it is neither kept nor
    // converted.
    if (conteudo.rfind("\xEF\xBB\xBF", 0) == 0) conteudo.erase(0, 3);
    if (!utf8::Valido(conteudo)) conteudo = Cp1252ParaUtf8(conteudo);
    std::istringstream linhas(conteudo);
    std::string l;
    Secao* atual = nullptr;
    while (std::getline(linhas, l)) {
        // getline splits on LF only, so CRLF files leave a trailing CR to remove.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        std::string t = AparaLinha(l);
        // Headers are recognised after trimming. A repeated section name makes a second Secao, but
        // Acha only ever returns the first.
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            secoes_.push_back({t.substr(1, t.size() - 2), {}});
            atual = &secoes_.back();
            continue;
        }
        Linha linha{l, "", ""};
        auto eq = l.find('=');
        // Key lines are non-blank, do not start with ';' or '#', and hold '='. They split at the
        // first '=', so a value may contain further '='. Lines before any header go to preambulo_.
        if (!t.empty() && t[0] != ';' && t[0] != '#' && eq != std::string::npos) {
            linha.chave = AparaLinha(l.substr(0, eq));
            linha.valor = AparaLinha(l.substr(eq + 1));
        }
        (atual ? atual->linhas : preambulo_).push_back(std::move(linha));
    }
}

TIniFile::Secao* TIniFile::Acha(const std::string& secao) {
    for (auto& s : secoes_)
        if (Iguais(s.nome, secao)) return &s;
    return nullptr;
}

const TIniFile::Secao* TIniFile::Acha(const std::string& secao) const {
    for (const auto& s : secoes_)
        if (Iguais(s.nome, secao)) return &s;
    return nullptr;
}

std::string TIniFile::ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const {
    // When a key appears twice in a section, the first occurrence wins.
    if (const Secao* s = Acha(secao))
        for (const auto& l : s->linhas)
            if (!l.chave.empty() && Iguais(l.chave, chave)) return l.valor;
    return padrao;
}

bool TIniFile::ValueExists(const std::string& secao, const std::string& chave) const {
    if (const Secao* s = Acha(secao))
        for (const auto& l : s->linhas)
            if (!l.chave.empty() && Iguais(l.chave, chave)) return true;
    return false;
}

bool TIniFile::SectionExists(const std::string& secao) const {
    return Acha(secao) != nullptr;
}

void TIniFile::WriteString(const std::string& secao, const std::string& chave, const std::string& valor) {
    if (valor.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("Valor com quebra de linha não pode ser gravado em " + caminho_ + " (" + chave + ")");
    Secao* s = Acha(secao);
    if (!s) {
        secoes_.push_back({secao, {}});
        s = &secoes_.back();
    }
    for (auto& l : s->linhas)
        if (!l.chave.empty() && Iguais(l.chave, chave)) {
            // A key line is written back as chave=valor, so its original raw text is not used
            // again.
            l.valor = valor;
            l.texto.clear();
            return;
        }
    // Keep trailing blank lines after the new key.
    auto pos = s->linhas.end();
    // Walks back over trailing blank non-key lines so the new key goes before them. For [A=1, ""]
    // the result is [A=1, B=2, ""]. A comment line stops the walk.
    while (pos != s->linhas.begin() && AparaLinha((pos - 1)->texto).empty() && (pos - 1)->chave.empty())
        --pos;
    s->linhas.insert(pos, Linha{"", chave, valor});
}

void TIniFile::DeleteKey(const std::string& secao, const std::string& chave) {
    if (Secao* s = Acha(secao))
        std::erase_if(s->linhas, [&](const Linha& l) { return !l.chave.empty() && Iguais(l.chave, chave); });
}

void TIniFile::UpdateFile() const {
    std::string saida;
    auto escreve = [&](const std::vector<Linha>& ls) {
        for (const auto& l : ls) {
            // Key lines are rebuilt, so spacing around '=' is not kept; headers are rebuilt from
            // the name.
            saida += l.chave.empty() ? l.texto : l.chave + "=" + l.valor;
            saida += "\r\n";
        }
    };
    escreve(preambulo_);
    for (const auto& s : secoes_) {
        saida += "[" + s.nome + "]\r\n";
        escreve(s.linhas);
    }
    std::string tmp = caminho_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("Não foi possível gravar o arquivo de configuração " + caminho_);
        out << saida;
        out.flush();
        if (!out) {
            std::remove(tmp.c_str());
            throw std::runtime_error("Não foi possível gravar o arquivo de configuração " + caminho_);
        }
    }
    // A failed rename removes the temporary file and leaves the original untouched.
    if (std::rename(tmp.c_str(), caminho_.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("Não foi possível gravar o arquivo de configuração " + caminho_);
    }
}

} // namespace tarvex

#pragma once
// A Windows-style settings file: "[Section]" headers and "Key=Value" lines. Section and key names
// match without regard to ASCII case; order, comments and unknown lines are kept on rewrite.
// Values are UTF-8 inside. A file that is not valid UTF-8 is read as Windows-1252 (files written by
// the Windows programs of the suite). Writes go to a temporary file that replaces the original, so
// a crash never leaves half a settings file.
#include <string>
#include <vector>

namespace tarvex {

class TIniFile {
public:
    // Reads the file when it exists; a missing file is an empty one. Throws std::runtime_error
    // naming the file when it exists but cannot be read.
    explicit TIniFile(std::string caminho);

    const std::string& Caminho() const { return caminho_; }
    std::string ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const;
    bool ValueExists(const std::string& secao, const std::string& chave) const;
    bool SectionExists(const std::string& secao) const;
    void WriteString(const std::string& secao, const std::string& chave, const std::string& valor);
    void DeleteKey(const std::string& secao, const std::string& chave);
    // Writes the file (UTF-8). Throws std::runtime_error naming the file on failure.
    void UpdateFile() const;

private:
    struct Linha {
        std::string texto; // the raw line for comments and headers
        std::string chave; // empty for a non key line
        std::string valor;
    };
    struct Secao {
        std::string nome;
        std::vector<Linha> linhas;
    };
    Secao* Acha(const std::string& secao);
    const Secao* Acha(const std::string& secao) const;

    std::string caminho_;
    std::vector<Linha> preambulo_;
    std::vector<Secao> secoes_;
};

} // namespace tarvex

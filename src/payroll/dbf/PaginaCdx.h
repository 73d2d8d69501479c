#pragma once
// The CDX page codec: a 512-byte page (interior: key, record number and child per entry; leaf:
// record numbers and duplicate/trailing byte counts packed into bit fields, keys stored from the
// page's end without the bytes shared with the previous key or the trailing fill) and the tag
// header, to and from their decoded forms. No I/O: the file layer reads and writes the bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::dbf {

constexpr std::uint32_t kSemPagina = 0xFFFFFFFF;
constexpr int kTamPagina = 512;

struct TEntradaCdx {
    std::string chave;
    std::uint32_t rec = 0;
    std::uint32_t filho = 0; // interior pages only
};

struct TPaginaCdx {
    std::uint32_t pos = 0;
    std::uint16_t atributo = 0; // bit 0 root, bit 1 leaf
    std::uint32_t esq = kSemPagina, dir = kSemPagina;
    std::vector<TEntradaCdx> e;
    std::uint16_t livreDeclarado = 0; // leaves: the free-bytes field as read
    int livreCalculado = 0;           // leaves: 488 - the bytes the entries take
    bool Folha() const { return (atributo & 2) != 0; }
    bool Raiz() const { return (atributo & 1) != 0; }
};

// Decodes one page; EDbfErro naming the file for anything inconsistent.
TPaginaCdx DecodificaPagina(std::string_view bytes, std::uint32_t pos, int tamChave, char preenchimento,
                            const std::string& arquivo);
// Encodes a page into 512 bytes; false when the entries do not fit.
bool CodificaPagina(const TPaginaCdx& p, int tamChave, char preenchimento, std::string& saida);
// Bytes a leaf's entries need (against the 488 available).
int BytesFolha(const std::vector<TEntradaCdx>& e, int tamChave, char preenchimento);
int MaxEntradasInterior(int tamChave);

struct TCabecalhoTag {
    std::uint32_t raiz = 0;
    std::uint32_t livre = kSemPagina;
    std::uint16_t tamChave = 0;
    std::uint8_t opcoes = 0;
    std::uint8_t assinatura = 1; // 1 machine order (0 in CodeBase files), 2 other collation, 5 VFP 9 BINARY
    std::string colacao;         // the collation's name when assinatura is 2
    bool descendente = false;
    std::string expressao;
    std::string filtro;
    bool Unico() const { return (opcoes & 0x01) != 0; }
    bool Candidata() const { return (opcoes & 0x04) != 0; }
    bool Nulavel() const { return (opcoes & 0x02) != 0; }
};
TCabecalhoTag LeCabecalhoTag(std::string_view bytes1024, const std::string& arquivo);
std::string MontaCabecalhoTag(const TCabecalhoTag& c);

// A comparison of (key, record): bytewise, then by record number.
int Compara(const std::string& a, std::uint32_t ra, const std::string& b, std::uint32_t rb);

} // namespace tarvex::dbf

#pragma once
// Details of the CDX page format shared by the page codec, the tree and the bulk writer: the bytes
// a leaf holds, how a compressed leaf packs record numbers and duplicate/trailing byte counts, and
// the error naming the file. Not for use outside the CDX files.
#include "payroll/dbf/ExcecoesDbf.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tarvex::dbf::cdx {

inline constexpr int kAreaFolha = 488;

inline int BitLen(std::uint32_t v) {
    int b = 0;
    while (v) {
        ++b;
        v >>= 1;
    }
    return b;
}

inline EDbfErro Erro(const std::string& arquivo, const std::string& o_que,
                     TTipoErroDbf tipo = TTipoErroDbf::Danificado) {
    return EDbfErro(arquivo + ": " + o_que, tipo);
}

struct TParams {
    int R, D, T, E;
};

inline TParams Params(std::uint32_t maxRec, int tamChave) {
    int d = BitLen(static_cast<std::uint32_t>(tamChave));
    int precisa = std::max(BitLen(maxRec), 1);
    // As few bytes per entry as the page's record numbers need (VFP packs two-byte entries too).
    int e = 2;
    while (8 * e - 2 * d < precisa)
        ++e;
    return {std::min(8 * e - 2 * d, 32), d, d, e};
}

inline int Trail(const std::string& k, char preench) {
    int t = 0;
    for (std::size_t i = k.size(); i > 0 && k[i - 1] == preench; --i)
        ++t;
    return t;
}

inline int Dup(const std::string& anterior, const std::string& k, int trail) {
    int n = 0;
    std::size_t lim = std::min(anterior.size(), k.size());
    while (static_cast<std::size_t>(n) < lim && anterior[static_cast<std::size_t>(n)] == k[static_cast<std::size_t>(n)])
        ++n;
    return std::min(n, static_cast<int>(k.size()) - trail);
}

} // namespace tarvex::dbf::cdx

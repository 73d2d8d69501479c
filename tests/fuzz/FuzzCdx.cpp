// libFuzzer target: the CDX tag header and page reader over arbitrary bytes. A page that decodes
// and encodes again must decode to the same entries.
#include "payroll/dbf/Cdx.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace tarvex::dbf;
    // The first two bytes choose the parameters, so an input shorter than two bytes has nothing to
    // test.
    if (tamanho < 2) return 0;
    // The key length always falls between 1 and 240. For example, a byte of 0 gives 1, 239 gives
    // 240, and 240 wraps back to 1.
    int tamChave = 1 + dados[0] % 240;
    // The lowest bit of the second byte chooses the padding: a space when it is set, NUL when it
    // is clear.
    char preench = (dados[1] & 1) ? ' ' : '\0';
    std::string_view bytes(reinterpret_cast<const char*>(dados + 2), tamanho - 2);
    try {
        // Arbitrary bytes usually fail to parse as a header, so EDbfErro is caught and then
        // ignored.
        LeCabecalhoTag(bytes, "fuzz.cdx");
    } catch (const EDbfErro&) {
    }
    // Only whole pages are read, and at most eight of them; a partial page left at the end is
    // ignored.
    for (std::size_t p = 0; p + kTamPagina <= bytes.size() && p < 8 * kTamPagina; p += kTamPagina) {
        try {
            TPaginaCdx pg = DecodificaPagina(bytes.substr(p, kTamPagina), 512, tamChave, preench, "fuzz.cdx");
            std::string b;
            // Only pages that encode again are decoded a second time.
            if (CodificaPagina(pg, tamChave, preench, b)) {
                TPaginaCdx de = DecodificaPagina(b, 512, tamChave, preench, "fuzz.cdx");
                if (de.e.size() != pg.e.size()) __builtin_trap();
                for (std::size_t i = 0; i < de.e.size(); ++i) {
                    // The original key is padded to tamChave with the padding byte before it is
                    // compared. Child links are compared only on pages that are not leaves. A trap
                    // makes the fuzzer report a crash.
                    std::string k = pg.e[i].chave;
                    k.resize(static_cast<std::size_t>(tamChave), preench);
                    if (de.e[i].chave != k || de.e[i].rec != pg.e[i].rec ||
                        (!pg.Folha() && de.e[i].filho != pg.e[i].filho))
                        __builtin_trap();
                }
            }
        } catch (const EDbfErro&) {
        }
    }
    return 0;
}

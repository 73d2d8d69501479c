// libFuzzer target: the string-search reader of return documents over arbitrary bytes. Every
// operation ends normally or with the reader's documented exceptions.
#include "common/Excecoes.h"
#include "esocial/EeSocialException.h"
#include "esocial/TLeitor.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace tarvex;
    TLeitor l;
    l.Arquivo.assign(reinterpret_cast<const char*>(dados), tamanho);
    l.rExtrai(1, "evento");
    l.rExtrai(2, "ocorrencia", "", 2);
    l.rAtributo("Id=", "<evento");
    for (int t = 0; t <= static_cast<int>(TTipoCampo::tcNumStr); ++t) {
        try {
            l.rCampo(static_cast<TTipoCampo>(t), "codigo", "descricao");
            l.rCampo(static_cast<TTipoCampo>(t), "descricao");
        } catch (const EConvertError&) {
        } catch (const EeSocialException&) {
        }
    }
    l.rExtrai(1, "evento", "ocorrencia", 3);
    l.rCampoCNPJCPF();
    return 0;
}

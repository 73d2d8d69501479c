// libFuzzer target: the DBF header and record reader over arbitrary bytes.
#include "common/Excecoes.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace tarvex;
    // The whole input is taken as the contents of one DBF file.
    std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
    try {
        dbf::TCabecalhoDbf c = dbf::LeCabecalhoDbf(bytes, "fuzz.dbf");
        // The code page is taken from the header's marker, and every field value below is
        // converted through it.
        TCodePage cp = CodePageDoMarcador(c.marcaCodePage);
        std::size_t pos = c.tamCabecalho;
        // Records are read from the end of the header, one record length at a time. The loop stops
        // at the declared record count, at the end of the input, or after 64 records, whichever
        // comes first.
        for (std::uint32_t r = 0; r < c.registros && pos + c.tamRegistro <= tamanho && r < 64; ++r) {
            const char* reg = bytes.data() + pos;
            for (const auto& campo : c.campos) {
                // Errors are caught for each field, so one field that fails to convert does not
                // stop the rest of the record from being read.
                try {
                    dbf::ValorDoCampo(campo, reg, cp, nullptr, "fuzz.dbf").AsString();
                    dbf::CampoEmBranco(campo, reg);
                } catch (const dbf::EDbfErro&) {
                } catch (const EConvertError&) {
                }
            }
            pos += c.tamRegistro;
        }
    } catch (const dbf::EDbfErro&) {
    }
    return 0;
}

#pragma once
// TExpressaoChave: the key expressions of CDX tags (and their FOR clauses), compiled once against
// a table's columns and evaluated per record: column names (with or without "ALIAS->"), text and
// number literals, .T./.F., + and - (text concatenation, numbers, dates), comparisons, .AND.,
// .OR., .NOT., and the functions STR, UPPER, LOWER, DTOS, SUBSTR, LEFT, RIGHT, ALLTRIM, TRIM,
// RTRIM, LTRIM, VAL, IIF, DELETED, PADR, PADL, PADC, EMPTY, RECNO (names may be cut to four
// letters, as xBase allows). Column names in any case, with or without "ALIAS->", or the long
// names of the table's database container.
// Text works on the table's code-page bytes.
#include "common/CodePage.h"
#include "payroll/dbf/ArquivoDbf.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarvex::dbf {

struct TValorExpr {
    char tipo = 'C'; // C text, N number, D date (Julian day in n; 0 = empty), L logical
    std::string s;
    double n = 0;
    bool l = false;
};

// Key bytes of a number or date (Julian day): the IEEE double big-endian, top bit flipped when
// >= 0, all bits inverted when negative (-0 counts as +0).
std::string CodificaNumero(double v);
double DecodificaNumero(const std::string& chave);
// Key bytes of a 4-byte integer column: big-endian of v XOR 0x80000000.
std::string CodificaInteiro(std::int32_t v);
// UPPER of each byte of a code page, as key expressions apply it.
const std::array<unsigned char, 256>& TabelaMaiusculas(TCodePage cp);

class TExpressaoChave {
public:
    // Throws EDbfErro "ARQUIVO: expressão de índice 'X' não reconhecida: ..." when the text cannot
    // be compiled against the columns.
    // `memo`: the table's memo file, for memo columns in keys (PADR(memo, n)); without it a memo
    // column is refused. `larguraStr`: the width of STR() without a width (10 as VFP; 0 = the column's own width, as
    // Harbour).
    TExpressaoChave(const std::string& texto, const std::vector<TCampoDbf>& campos, TCodePage cp,
                    const std::string& arquivo, int larguraStr = 10, const TArquivoMemo* memo = nullptr);
    ~TExpressaoChave();
    TExpressaoChave(TExpressaoChave&&) noexcept;
    TExpressaoChave& operator=(TExpressaoChave&&) noexcept;

    const std::string& Texto() const { return texto_; }
    // Result type: C, N, D or L; 'I' when the expression is one 4-byte integer column.
    char Tipo() const { return tipo_; }
    TValorExpr Avalia(const char* registro, std::uint32_t recno = 0) const;
    // The key bytes of a record for a tag whose keys have `tamChave` bytes: text cut or padded with
    // blanks; numbers and dates 8 bytes; logical 1 byte; integer columns 4 bytes.
    std::string Chave(const char* registro, int tamChave, std::uint32_t recno = 0) const;
    // Null-capable tag (VFP option 0x02): keys get one leading byte (0x80, or all zeros for NULL).
    void DefineNulavel(bool n) { nulavel_ = n; }
    bool Nulavel() const { return nulavel_; }
    // The key length a new tag of this expression gets.
    int TamanhoNatural() const { return tamanho_; }
    // The key bytes for a value typed by the caller (a seek): text in the code page is padded;
    // numbers and dates encoded.
    std::string ChaveDeValor(const TValorExpr& v, int tamChave) const;

    // Names of the columns the expression reads, in order of appearance (each once).
    const std::vector<std::string>& CamposUsados() const { return campos_; }
    // A text key made of joined parts (a + b + ...): how many leading key bytes come from the
    // leading parts that each read one of `colunas` and have a fixed width; 0 when the first part
    // does not. Those bytes are then the same for every record with the same values in them.
    int LarguraDoPrefixo(const std::vector<std::string>& colunas) const;

    struct No;

private:
    std::string texto_;
    std::unique_ptr<No> raiz_;
    char tipo_ = 'C';
    int tamanho_ = 0;
    int campoInteiro_ = -1;
    std::vector<std::string> campos_;
    // The joined parts of a text key, left to right: the one column a part reads ("" when it reads
    // none or several) and its width (-1 when it varies, as trimmed parts do).
    struct TParte {
        std::string coluna;
        int largura = -1;
    };
    std::vector<TParte> partes_;
    std::vector<const TCampoDbf*> camposNulaveis_;
    bool nulavel_ = false;
    std::string ChaveBase(const char* registro, int tamChave, std::uint32_t recno) const;
};

} // namespace tarvex::dbf

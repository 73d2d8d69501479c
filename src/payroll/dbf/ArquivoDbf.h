#pragma once
// TArquivoDbf: the bytes of one DBF file (and its FPT/DBT memo file): header and field
// descriptors checked on open, records read and written by number, the crash-safe append, and the
// conversion of column bytes to values and back. Used by TTabela; owns its file descriptors.
#include "common/CodePage.h"
#include "payroll/dbf/Campo.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/SistemaArquivos.h"
#include "payroll/dbf/Valor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::dbf {

// An open file descriptor of an environment (closed through it on destruction).
class TDescritor {
public:
    TDescritor() = default;
    TDescritor(int fd, const TAmbienteDbf& amb) : fd_(fd), amb_(amb) {}
    ~TDescritor();
    TDescritor(TDescritor&& o) noexcept : fd_(o.fd_), amb_(o.amb_) { o.fd_ = -1; }
    TDescritor& operator=(TDescritor&& o) noexcept;
    TDescritor(const TDescritor&) = delete;
    int fd() const { return fd_; }
    const TAmbienteDbf& Ambiente() const { return amb_; }

private:
    int fd_ = -1;
    TAmbienteDbf amb_;
};

// Opens through the environment; fd() < 0 (errno set) on failure.
TDescritor AbreArquivo(const TAmbienteDbf& amb, const std::filesystem::path& caminho, int flags, int modo = 0);
// Reads exactly n bytes at offset (false on a short read); throws EDbfErro (kind ES) on an I/O
// error. Writes all n bytes or throws EDbfErro (kind ES). Sincroniza follows the environment's
// sync policy.
bool LeEm(const TDescritor& d, void* buf, std::size_t n, std::uint64_t offset, const std::string& arquivo);
void GravaEm(const TDescritor& d, const void* buf, std::size_t n, std::uint64_t offset, const std::string& arquivo);
void Sincroniza(const TDescritor& d, const std::string& arquivo);
void Trunca(const TDescritor& d, std::uint64_t tamanho, const std::string& arquivo);
std::uint64_t TamanhoArquivo(const TDescritor& d, const std::string& arquivo);
// The message and kind of a failed open (not found, or I/O).
EDbfErro ErroAbertura(const std::string& arquivo, const char* acao);

struct TCampoDbf {
    TDefCampo def;
    int offset = 0;         // in the record (0 is the deletion flag)
    bool oculto = false;    // system column (_NullFlags)
    std::uint8_t flags = 0; // descriptor byte 18: 0x02 null-capable, 0x04 binary
    // Bits of the record's _NullFlags column (-1: none): the NULL bit of a null-capable column and
    // the "shorter than the column" bit of a V/Q column (its length then sits in its last byte).
    int bitNulo = -1;
    int bitVariavel = -1;
    int offsetNulos = -1; // offset of _NullFlags in the record
    int posDescritor = 0; // offset of the column's descriptor in the header
    // A Visual FoxPro autoincrement column (descriptor flags 0x0C): an append that leaves it unset
    // gets the descriptor's next value, and every append moves that value on by the step.
    bool autoIncremento = false;
    // The column's long name in the table's database container (.DBC), upper case; empty when the
    // table is free or the container is absent.
    std::string nomeLongo;
    // Whether the record holds NULL in this column.
    bool Nulo(const char* registro) const {
        return bitNulo >= 0 && offsetNulos >= 0 &&
               ((static_cast<unsigned char>(registro[offsetNulos + bitNulo / 8]) >> (bitNulo % 8)) & 1) != 0;
    }
};

// The checked header of a DBF file, parsed from its bytes (also used by the fuzz target).
struct TCabecalhoDbf {
    std::uint8_t versao = 0;
    std::uint32_t registros = 0;
    std::uint16_t tamCabecalho = 0;
    std::uint16_t tamRegistro = 0;
    std::uint8_t flags = 0;
    std::uint8_t marcaCodePage = 0;
    std::vector<TCampoDbf> campos;
    bool temMemo = false;
    // VFP tables of a database container name it after the field descriptors (file name only).
    std::string conteiner;
};
// Throws EDbfErro naming `arquivo` for anything it cannot fully understand.
TCabecalhoDbf LeCabecalhoDbf(std::string_view bytes, const std::string& arquivo);

// Value of one column from the record bytes. `memo` reads memo blocks (may be null: memo reads "").
class TArquivoMemo;
TValor ValorDoCampo(const TCampoDbf& c, const char* registro, TCodePage cp, const TArquivoMemo* memo,
                    const std::string& arquivo);
bool CampoEmBranco(const TCampoDbf& c, const char* registro);
// Writes a value into the column bytes of a record buffer; EDbfErro naming the column when the
// value does not fit or cannot be converted.
void GravaCampo(const TCampoDbf& c, char* registro, const TValor& v, TCodePage cp, const std::string& arquivo);

// FPT (Visual FoxPro/FoxPro) or DBT (dBase III) memo file, read only.
class TArquivoMemo {
public:
    TArquivoMemo(const std::filesystem::path& caminho, bool fpt, const TAmbienteDbf& amb);
    // Bytes of the memo at a block number (empty for 0). EDbfErro for a block outside the file.
    std::string Le(std::uint32_t bloco) const;

private:
    TDescritor fd_;
    std::string nome_;
    bool fpt_;
    std::uint32_t tamBloco_ = 512;
    std::uint64_t tamanho_ = 0;
};

class TArquivoDbf {
public:
    // Opens and checks the file; read-write when permitted, else read-only.
    explicit TArquivoDbf(const std::filesystem::path& caminho, const TAmbienteDbf& amb = {});

    const std::filesystem::path& Caminho() const { return caminho_; }
    const std::string& NomeArquivo() const { return nome_; }
    int fd() const { return fd_.fd(); }
    const TAmbienteDbf& Ambiente() const { return fd_.Ambiente(); }
    bool SomenteLeitura() const { return somenteLeitura_; }
    const TCabecalhoDbf& Cabecalho() const { return cab_; }
    // Gives the columns the long names of the table's database container (in column order).
    void DefineNomesLongos(const std::vector<std::string>& nomes);
    TCodePage CodePage() const { return cp_; }
    const TArquivoMemo* Memo() const { return memo_.get(); }
    std::uint32_t Registros() const { return cab_.registros; }

    ~TArquivoDbf();
    TArquivoDbf(const TArquivoDbf&) = delete;
    TArquivoDbf& operator=(const TArquivoDbf&) = delete;

    // Re-reads the record count from the file (other processes append); checks it against the
    // file size. Returns the count.
    std::uint32_t AtualizaContagem();
    // The record count as the file holds it now, read without a system call through a shared
    // read-only mapping of the header (writes of any process show through it); false when the file
    // could not be mapped. Not checked against the file size: for telling whether it changed.
    bool ContagemMapeada(std::uint32_t& n) const;
    // Reads `n` consecutive records from `primeiro` (1-based) into buf; false when past the end.
    bool LeRegistros(std::uint32_t primeiro, std::uint32_t n, char* buf) const;
    // Rewrites a record in place and syncs.
    void GravaRegistro(std::uint32_t recno, const char* buf);
    // Header bytes an append changes besides the count and date (the next value of an
    // autoincrement column): where, and the bytes.
    struct TTrechoCabecalho {
        std::uint64_t offset = 0;
        std::string bytes;
    };
    // Appends a record following the crash-safe order (the caller holds the append lock):
    // the count is checked against the file size, the record + 0x1A and the header bytes of
    // `trechos` written and synced, then the header count and date written and synced (the count
    // commits the row: an append cut before it leaves at most a gap in the autoincrement values).
    // Returns the new record number.
    std::uint32_t AcrescentaRegistro(const char* buf, const std::vector<TTrechoCabecalho>& trechos = {});
    // Undoes the append that started with `contagem` records and the file `tamanho` bytes long
    // (header count and date, the bytes after the last record, the header bytes the append changed
    // as they were before it). False when the undo itself failed.
    bool DesfazAcrescimo(std::uint32_t contagem, std::uint64_t tamanho, const std::string& cabecalho7,
                         const std::string& cauda, const std::vector<TTrechoCabecalho>& trechosAntes = {});
    std::uint64_t Tamanho() const { return TamanhoArquivo(fd_, nome_); }
    // Bytes [offset, offset + n) as they are now (for an undo).
    std::string LeBytes(std::uint64_t offset, std::size_t n) const;

    // Creates a new file (EDbfErro when it exists).
    static void Cria(const std::filesystem::path& caminho, const std::vector<TDefCampo>& campos, TCodePage cp,
                     const TAmbienteDbf& amb = {});

private:
    std::filesystem::path caminho_;
    std::string nome_;
    TDescritor fd_;
    bool somenteLeitura_ = false;
    TCabecalhoDbf cab_;
    TCodePage cp_;
    std::unique_ptr<TArquivoMemo> memo_;
    void* cabecalhoMapeado_ = nullptr; // the first bytes of the file (ContagemMapeada)
};

} // namespace tarvex::dbf

#pragma once
// TArquivoDbf: the bytes of one DBF file (and its FPT/DBT memo file): header and field
// descriptors checked on open, records read and written by number, the crash-safe append, and the
// conversion of column bytes to values and back. Used by TTabela; owns its file descriptors.
#include "common/CodePage.h"
#include "payroll/dbf/Campo.h"
#include "payroll/dbf/Valor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::dbf {

// An open file descriptor (closed on destruction).
class TDescritor {
public:
    TDescritor() = default;
    explicit TDescritor(int fd) : fd_(fd) {}
    ~TDescritor();
    TDescritor(TDescritor&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    TDescritor& operator=(TDescritor&& o) noexcept;
    TDescritor(const TDescritor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Reads exactly n bytes at offset (false on a short read); throws EDbfErro on an I/O error.
bool LeEm(int fd, void* buf, std::size_t n, std::uint64_t offset, const std::string& arquivo);
void GravaEm(int fd, const void* buf, std::size_t n, std::uint64_t offset, const std::string& arquivo);
void Sincroniza(int fd, const std::string& arquivo);
// Whether Sincroniza reaches the disk (fdatasync). On by default; the environment variable
// TARVEX_DBF_SEM_SYNC=1 or this call turns it off for bulk work and tests, where only the
// process (not the machine) may fail: the write order, which is what survives a killed process,
// stays the same.
void DefineSincronizacao(bool ligada);
std::uint64_t TamanhoArquivo(int fd, const std::string& arquivo);

struct TCampoDbf {
    TDefCampo def;
    int offset = 0;      // in the record (0 is the deletion flag)
    bool oculto = false; // system column (_NullFlags)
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
    TArquivoMemo(const std::filesystem::path& caminho, bool fpt);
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
    explicit TArquivoDbf(const std::filesystem::path& caminho);

    const std::filesystem::path& Caminho() const { return caminho_; }
    const std::string& NomeArquivo() const { return nome_; }
    int fd() const { return fd_.fd(); }
    bool SomenteLeitura() const { return somenteLeitura_; }
    const TCabecalhoDbf& Cabecalho() const { return cab_; }
    TCodePage CodePage() const { return cp_; }
    const TArquivoMemo* Memo() const { return memo_.get(); }
    std::uint32_t Registros() const { return cab_.registros; }

    // Re-reads the record count from the file (other processes append); checks it against the
    // file size. Returns the count.
    std::uint32_t AtualizaContagem();
    // Reads `n` consecutive records from `primeiro` (1-based) into buf; false when past the end.
    bool LeRegistros(std::uint32_t primeiro, std::uint32_t n, char* buf) const;
    // Rewrites a record in place and syncs.
    void GravaRegistro(std::uint32_t recno, const char* buf);
    // Appends a record following the crash-safe order (the caller holds the append lock):
    // the count is checked against the file size, the record + 0x1A written and synced, then the
    // header count and date written and synced. Returns the new record number.
    std::uint32_t AcrescentaRegistro(const char* buf);

    // Creates a new file (EDbfErro when it exists).
    static void Cria(const std::filesystem::path& caminho, const std::vector<TDefCampo>& campos, TCodePage cp);

private:
    std::filesystem::path caminho_;
    std::string nome_;
    TDescritor fd_;
    bool somenteLeitura_ = false;
    TCabecalhoDbf cab_;
    TCodePage cp_;
    std::unique_ptr<TArquivoMemo> memo_;
};

} // namespace tarvex::dbf

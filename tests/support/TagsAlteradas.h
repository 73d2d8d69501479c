#pragma once
// Test helpers that give a table what other writers leave behind: a tag kept in a case-insensitive
// order, a tag of another collation or kind, a row counted in the table but missing from every
// index (a writer killed between the two), and a file system that opens every file read-only.
#include "payroll/dbf/Cdx.h"
#include "payroll/dbf/CodecBytes.h"
#include "payroll/dbf/SistemaArquivos.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvex::teste {

// Rewrites an index file whose tags are all character tags, with the keys of `tag` in the order of
// their upper-case forms (ASCII), then record number: what a writer with a case-insensitive order
// keeps.
inline void OrdenaSemMaiusculas(const std::filesystem::path& cdx, const std::string& tag) {
    std::vector<dbf::TTagNova> tags;
    {
        dbf::TArquivoCdx arq(cdx, true);
        dbf::TArquivoCdx::TLeitura l(arq);
        for (auto& t : arq.Tags()) {
            dbf::TTagNova n{t->Nome(), t->Cabecalho(), ' ', t->TodasEntradas()};
            if (t->Nome() == tag) {
                auto maiusc = [](std::string s) {
                    for (char& c : s)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    return s;
                };
                std::stable_sort(n.entradas.begin(), n.entradas.end(), [&](const auto& a, const auto& b) {
                    const std::string x = maiusc(a.chave), y = maiusc(b.chave);
                    return x != y ? x < y : a.rec < b.rec;
                });
            }
            tags.push_back(std::move(n));
        }
    }
    dbf::EscreveArquivoCdx(cdx, std::move(tags));
}

// Gives a tag another signature: 2 with a collation name (its keys stay as they are), or 5 (a VFP 9
// BINARY tag).
inline void MudaAssinatura(const std::filesystem::path& cdx, const std::string& tag, int assinatura,
                           const std::string& colacao = "") {
    std::uint32_t pos = 0;
    {
        dbf::TArquivoCdx arq(cdx, true);
        pos = arq.Tag(tag)->PosCabecalho();
    }
    std::fstream f(cdx, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(pos + 15);
    f.put(static_cast<char>(assinatura));
    std::string nome = colacao;
    nome.resize(8, '\0');
    f.seekp(pos + 0x1EE);
    f.write(nome.data(), 8);
}

// Appends a record to a table file directly (the header count moved, no index touched), as a writer
// killed between its row and its keys leaves it. `registro` holds the column bytes after the
// deletion flag.
inline void AcrescentaSemChaves(const std::filesystem::path& dbf, const std::string& registro) {
    std::fstream f(dbf, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char h[12];
    f.read(reinterpret_cast<char*>(h), 12);
    const std::uint32_t n = dbf::LeU32(h + 4);
    const std::uint16_t tamCab = dbf::LeU16(h + 8), tamReg = dbf::LeU16(h + 10);
    std::string r = " " + registro;
    r.resize(tamReg, ' ');
    r.push_back('\x1A');
    f.seekp(tamCab + static_cast<std::streamoff>(n) * tamReg);
    f.write(r.data(), static_cast<std::streamsize>(r.size()));
    dbf::PoeU32(h + 4, n + 1);
    f.seekp(4);
    f.write(reinterpret_cast<const char*>(h + 4), 4);
}

// The real files, every one opened read-only (a write open fails with EROFS, as on a read-only
// share): the engine then reads without writing a byte.
class TSistemaSomenteLeitura final : public dbf::TSistemaArquivos {
public:
    int Abre(const std::filesystem::path& caminho, int flags, int modo) override {
        if ((flags & O_ACCMODE) != O_RDONLY) {
            errno = EROFS;
            return -1;
        }
        return p_.Abre(caminho, flags, modo);
    }
    void Fecha(int fd) override { p_.Fecha(fd); }
    long Le(int fd, void* buf, std::size_t n, std::uint64_t offset) override { return p_.Le(fd, buf, n, offset); }
    long Grava(int fd, const void* buf, std::size_t n, std::uint64_t offset) override {
        return p_.Grava(fd, buf, n, offset);
    }
    int Sincroniza(int fd) override { return p_.Sincroniza(fd); }
    int Trunca(int fd, std::uint64_t tamanho) override { return p_.Trunca(fd, tamanho); }
    std::int64_t Tamanho(int fd) override { return p_.Tamanho(fd); }
    int Renomeia(const std::filesystem::path& de, const std::filesystem::path& para) override {
        return p_.Renomeia(de, para);
    }

private:
    dbf::TSistemaArquivos& p_ = dbf::SistemaPosix();
};

} // namespace tarvex::teste

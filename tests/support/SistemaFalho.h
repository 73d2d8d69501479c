#pragma once
// A file system for fault-injection tests: the real files, plus a count of write points (writes,
// syncs, truncations, renames) so that a test can make the Nth one fail with EIO, fail with ENOSPC,
// write only half and then report ENOSPC, fail a sync, or cut the power there. A power cut puts
// every file back as it was at its last successful sync (files never synced disappear) and fails
// every later write point, as a dead machine would.
#include "payroll/dbf/SistemaArquivos.h"

#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace tarvex::teste {

class TSistemaFalho final : public dbf::TSistemaArquivos {
public:
    enum class TFalha { Nenhuma, Escrita, SemEspaco, EscritaCurta, Sincronia, Queda };

    // Fails write point `n` (1-based) as `f`; Nenhuma only counts.
    explicit TSistemaFalho(TFalha f = TFalha::Nenhuma, int n = 0) : falha_(f), alvo_(n) {}

    int Pontos() const { return pontos_; }
    int Sincronias() const { return sincronias_; }
    bool Caiu() const { return caiu_; }
    bool Falhou() const { return falhou_; }

    int Abre(const std::filesystem::path& caminho, int flags, int modo) override {
        std::string p = std::filesystem::absolute(caminho).lexically_normal().string();
        if (!duravel_.count(p)) duravel_[p] = Conteudo(p);
        int fd = posix_.Abre(caminho, flags, modo);
        if (fd >= 0) caminhos_[fd] = p;
        return fd;
    }
    void Fecha(int fd) override {
        caminhos_.erase(fd);
        posix_.Fecha(fd);
    }
    long Le(int fd, void* buf, std::size_t n, std::uint64_t offset) override { return posix_.Le(fd, buf, n, offset); }
    long Grava(int fd, const void* buf, std::size_t n, std::uint64_t offset) override {
        switch (Ponto(TFalha::Escrita)) {
        case 0:
            return posix_.Grava(fd, buf, n, offset);
        case 2:
            // Half the bytes reach the file; the rest finds the disk full.
            if (n > 1) {
                curta_ = true;
                return posix_.Grava(fd, buf, n / 2, offset);
            }
            errno = ENOSPC;
            return -1;
        default:
            return -1;
        }
    }
    int Sincroniza(int fd) override {
        if (Ponto(TFalha::Sincronia) != 0) return -1;
        int r = posix_.Sincroniza(fd);
        auto it = caminhos_.find(fd);
        if (r == 0 && it != caminhos_.end()) duravel_[it->second] = Conteudo(it->second);
        return r;
    }
    int Trunca(int fd, std::uint64_t tamanho) override {
        if (Ponto(TFalha::Escrita) != 0) return -1;
        return posix_.Trunca(fd, tamanho);
    }
    std::int64_t Tamanho(int fd) override { return posix_.Tamanho(fd); }
    int Renomeia(const std::filesystem::path& de, const std::filesystem::path& para) override {
        if (Ponto(TFalha::Escrita) != 0) return -1;
        int r = posix_.Renomeia(de, para);
        if (r == 0) {
            // A rename is taken as durable with the synced bytes of the file renamed.
            std::string a = std::filesystem::absolute(de).lexically_normal().string();
            std::string b = std::filesystem::absolute(para).lexically_normal().string();
            duravel_[b] = duravel_.count(a) ? duravel_[a] : std::nullopt;
            duravel_[a] = std::nullopt;
        }
        return r;
    }

private:
    static std::optional<std::string> Conteudo(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void CortaEnergia() {
        caiu_ = true;
        for (const auto& [p, c] : duravel_) {
            if (c) {
                std::ofstream(p, std::ios::binary | std::ios::trunc) << *c;
            } else {
                std::error_code ec;
                std::filesystem::remove(p, ec);
            }
        }
    }

    // 0: go ahead; 1: fail (errno set); 2: short write.
    int Ponto(TFalha tipo) {
        if (caiu_) {
            errno = EIO;
            return 1;
        }
        if (curta_) {
            curta_ = false;
            errno = ENOSPC;
            return 1;
        }
        ++pontos_;
        if (tipo == TFalha::Sincronia) ++sincronias_;
        // Sync failures count sync points only; the other modes count every write point.
        int n = falha_ == TFalha::Sincronia ? (tipo == TFalha::Sincronia ? sincronias_ : -1) : pontos_;
        if (n != alvo_ || falha_ == TFalha::Nenhuma) return 0;
        falhou_ = true;
        switch (falha_) {
        case TFalha::Queda:
            CortaEnergia();
            errno = EIO;
            return 1;
        case TFalha::Sincronia:
            errno = EIO;
            return 1;
        case TFalha::SemEspaco:
            errno = ENOSPC;
            return 1;
        case TFalha::EscritaCurta:
            if (tipo == TFalha::Escrita) return 2;
            errno = ENOSPC;
            return 1;
        default:
            errno = EIO;
            return 1;
        }
    }

    dbf::TSistemaArquivos& posix_ = dbf::SistemaPosix();
    TFalha falha_;
    int alvo_;
    int pontos_ = 0;
    int sincronias_ = 0;
    bool caiu_ = false;
    bool falhou_ = false;
    bool curta_ = false;
    std::map<int, std::string> caminhos_;
    std::map<std::string, std::optional<std::string>> duravel_;
};

} // namespace tarvex::teste

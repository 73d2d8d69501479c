#pragma once
// TPaginaHistorico: the history page of the window without widgets. It reads ES_HIST through a
// handle of its own (the history's cursor never moves under a run) and keeps only the record
// numbers of the rows it shows, in the chosen order: each cell is read from the file when it is
// drawn. A filter by event, period and state, the state of each row (accepted, refused, waiting
// for its result) and a summary of the rows shown.
//
// Reload after the history changed (a run, a query). Not thread-safe.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvex::dbf {
class TTabela;
}
namespace tarvex::payroll {
class TDMeSocial;
struct TLinhaHistorico;
} // namespace tarvex::payroll

namespace tarvex::app {

// Where a history row stands: a receipt came back; the service answered and gave no receipt; no
// answer yet.
enum class TSituacaoHistorico { Aceito, Recusado, Pendente };
TSituacaoHistorico SituacaoDe(const payroll::TLinhaHistorico& linha);
// "Aceito", "Recusado", "Pendente".
const char* NomeSituacao(TSituacaoHistorico s);

// Empty texts and no state: every row.
struct TFiltroHistorico {
    std::string evento;  // "S-1000"
    std::string periodo; // PERAPUR, "2024-05"
    std::optional<TSituacaoHistorico> situacao;
};

struct TResumoHistorico {
    int enviados = 0, aceitos = 0, recusados = 0, pendentes = 0;
    bool operator==(const TResumoHistorico&) const = default;
};

class TPaginaHistorico {
public:
    explicit TPaginaHistorico(payroll::TDMeSocial& dm);
    ~TPaginaHistorico();
    TPaginaHistorico(const TPaginaHistorico&) = delete;
    TPaginaHistorico& operator=(const TPaginaHistorico&) = delete;

    // Reads the list of rows again (the filter and the order stay). Nothing while the history is
    // closed. Raises on a storage failure.
    void Recarrega();
    // Forgets the handle and the rows (the company was closed).
    void Fecha();
    void DefineFiltro(TFiltroHistorico filtro);
    const TFiltroHistorico& Filtro() const { return filtro_; }
    // Order by a column (its values compared as the column's type); -1: COD_REG order.
    void Ordena(int coluna, bool crescente);

    // ES_HIST's columns, in file order.
    const std::vector<std::string>& Colunas() const { return colunas_; }
    int Linhas() const { return static_cast<int>(linhas_.size()); }
    // A cell as the grid shows it (the column's text); read from the file.
    std::string Texto(int linha, int coluna);
    TSituacaoHistorico Situacao(int linha) const { return linhas_[static_cast<std::size_t>(linha)].situacao; }
    long long CodReg(int linha) const { return linhas_[static_cast<std::size_t>(linha)].codReg; }
    // The line of a COD_REG among those shown, -1 when it is not shown.
    int LinhaDe(long long codReg) const;

    // Counts of the rows shown, and as one line: "Enviados: N   Aceitos: N   Recusados: N
    // Pendentes: N".
    const TResumoHistorico& Resumo() const { return resumo_; }
    std::string LinhaResumo() const;
    // The events and periods of the whole history (for the filter's lists), sorted.
    const std::vector<std::string>& Eventos() const { return eventos_; }
    const std::vector<std::string>& Periodos() const { return periodos_; }

private:
    struct TLinha {
        std::uint32_t recno = 0;
        long long codReg = 0;
        TSituacaoHistorico situacao = TSituacaoHistorico::Pendente;
    };
    void VaiPara(std::uint32_t recno);
    void AplicaOrdem();

    payroll::TDMeSocial& dm_;
    std::unique_ptr<dbf::TTabela> leitura_;
    std::vector<std::string> colunas_;
    std::vector<TLinha> linhas_;
    std::vector<std::string> eventos_, periodos_;
    TFiltroHistorico filtro_;
    TResumoHistorico resumo_;
    int colunaOrdem_ = -1;
    bool crescente_ = true;
};

} // namespace tarvex::app

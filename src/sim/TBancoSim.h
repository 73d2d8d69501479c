#pragma once
// The simulator's state in SQLite (WAL journal, so a killed process loses nothing it confirmed):
// batches with their documents and results, processed events with their answers, the table
// entries of every employer, and the receipts issued. Every statement is parameterised.
//
// Thread rules: one connection guarded by a mutex; every member function may be called from any
// thread. Transacao() holds the lock for a group of calls.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvex::sim {

struct TLoteSim {
    std::string protocolo;
    std::string empregador; // "<tpInsc>-<nrInsc>"
    int tpInsc = 0;
    std::string nrInsc;
    int tpInscTransm = 0;
    std::string nrInscTransm;
    int tpAmb = 2;
    std::string dhRecepcao;
    int64_t prontoEm = 0; // ms since the epoch when processing may start
    std::string xml;      // the batch document as received
    bool processado = false;
    std::string resultado; // the retornoProcessamentoLoteEventos eSocial document
};

struct TEventoSim {
    std::string id;
    std::string empregador;
    std::string protocolo;
    std::string tipo; // root element of the event (evtTabRubrica)
    int cdResposta = 0;
    std::string nrRecibo;
    std::string retorno; // <retornoEvento> + <tot>... inner XML of the batch result's evento
    std::string dhProcessamento;
};

struct TTabelaSim {
    std::string iniValid, fimValid;
    // What the totalizers need of the entry, fields separated by '|': S-1010 codIncCP|codIncIRRF,
    // S-1020 fpas|codTercs, S-1000 classTrib. Entries kept by older versions may hold only the
    // first field, or nothing.
    std::string dados;
};

class TBancoSim {
public:
    explicit TBancoSim(const std::string& pasta); // creates pasta/esocial-sim.db
    ~TBancoSim();
    TBancoSim(const TBancoSim&) = delete;
    TBancoSim& operator=(const TBancoSim&) = delete;

    // Runs `f` inside one transaction holding the lock (rolled back when it throws).
    void EmTransacao(const std::function<void()>& f);

    int64_t ProximoNumero(const std::string& contador);

    void GravaLote(const TLoteSim& l);
    // `comDocumento`: also read the batch as received (only processing needs it).
    std::optional<TLoteSim> Lote(const std::string& protocolo, bool comDocumento = false);
    std::vector<std::string> LotesPendentes();
    void ConcluiLote(const std::string& protocolo, const std::string& resultado);

    std::optional<TEventoSim> Evento(const std::string& empregador, const std::string& id);
    void GravaEvento(const TEventoSim& e);

    bool TemRecibo(const std::string& empregador, const std::string& nrRecibo);
    void GravaRecibo(const std::string& empregador, const std::string& nrRecibo, const std::string& tipo);

    // The event type (root element) a receipt was issued for; nothing when it was not issued for
    // the employer.
    std::optional<std::string> TipoDoRecibo(const std::string& empregador, const std::string& nrRecibo);
    // An accepted S-3000 excluded the event of the receipt: it counts no more.
    void ExcluiRecibo(const std::string& empregador, const std::string& nrRecibo);
    bool ReciboExcluido(const std::string& empregador, const std::string& nrRecibo);
    // Periods closed by an accepted S-1299 (indApuracao 1 monthly "AAAA-MM", 2 annual "AAAA"), until
    // an S-1298 reopens them.
    bool PeriodoFechado(const std::string& empregador, const std::string& indApuracao, const std::string& perApur);
    void FechaPeriodo(const std::string& empregador, const std::string& indApuracao, const std::string& perApur,
                      bool fechado);

    bool TemEmpregadorCadastrado(const std::string& empregador); // an accepted S-1000 exists
    std::optional<TTabelaSim> Tabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                                     const std::string& iniValid);
    std::vector<TTabelaSim> TabelasDaChave(const std::string& empregador, const std::string& tipo,
                                           const std::string& chave);
    void IncluiTabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                      const TTabelaSim& v);
    void AlteraTabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                      const std::string& iniValid, const TTabelaSim& nova);
    void ExcluiTabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                      const std::string& iniValid);
    // The `dados` of the entry of the key valid in the period `perApur` (AAAA-MM).
    std::optional<std::string> DadosVigentes(const std::string& empregador, const std::string& tipo,
                                             const std::string& chave, const std::string& perApur);
    // The per-worker totalizers (S-5001, S-5002) kept for the closing of their period (S-1299),
    // by the receipt of the event they came from (nrRecArqBase).
    void GravaTotalizador(const std::string& empregador, const std::string& perApur, const std::string& tipo,
                          const std::string& nrRecArqBase, const std::string& xml);
    // Drops those of a receipt that was rectified or excluded.
    void RemoveTotalizadores(const std::string& empregador, const std::string& nrRecArqBase);
    // Documents of the type and period, in the order they were kept.
    std::vector<std::string> Totalizadores(const std::string& empregador, const std::string& perApur,
                                           const std::string& tipo);
    void RemoveEmpregador(const std::string& empregador);

    // Status page: newest first.
    struct TLinhaPainel {
        std::string protocolo, empregador, dhRecepcao;
        bool processado = false;
        std::vector<TEventoSim> eventos;
    };
    std::vector<TLinhaPainel> Painel(int maxLotes);

    // Prepared statements by their SQL text (used under the lock).
    using TComandos = std::map<std::string, sqlite3_stmt*, std::less<>>;

private:
    void Executa(const char* sql);
    sqlite3* db_ = nullptr;
    TComandos comandos_;
    std::recursive_mutex trava_;
};

} // namespace tarvex::sim

/*
 * Wraps the MariaDB client library for the remote history database: TConexaoMysql opens one TCP
 * connection with fixed options and TLS settings, runs plain or prepared statements and controls
 * transactions. TComandoMysql holds a statement made by TConexaoMysql::Prepara, and Executa binds
 * one value per placeholder and runs it. Both classes own a library handle, free it on destruction
 * and hand it over when moved. ServidorAlcancavel is a separate, cheaper check: it resolves the
 * host and attempts plain non-blocking TCP connects under one shared deadline, without touching
 * the library.
 */
#include "payroll/web/ConexaoMysql.h"

#include <mysql.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvex::payroll {

namespace {

// Closes the socket on every return path of ConectaEndereco; a negative fd, from a failed socket
// call, is left alone.
struct FechaSocket {
    int fd;
    ~FechaSocket() {
        if (fd >= 0) ::close(fd);
    }
};

// One non-blocking connect with a deadline.
bool ConectaEndereco(const addrinfo* a, std::chrono::steady_clock::time_point fim) {
    FechaSocket s{::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol)};
    if (s.fd < 0) return false;
    if (::connect(s.fd, a->ai_addr, a->ai_addrlen) == 0) return true;
    // EINPROGRESS is the normal answer of a non-blocking connect that has not finished yet; any
    // other errno is a definite failure.
    if (errno != EINPROGRESS) return false;
    for (;;) {
        // The remaining time is recomputed on every pass, so an EINTR retry never waits past the
        // deadline.
        auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
        // The deadline is shared by all addresses of ServidorAlcancavel: with 3000 ms and a first
        // address that fails after 2500 ms, the next address gets only the last 500 ms.
        if (resta.count() <= 0) return false;
        pollfd p{s.fd, POLLOUT, 0};
        int r = ::poll(&p, 1, static_cast<int>(resta.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        // Writability only says the connect ended; SO_ERROR tells whether it succeeded or was
        // refused.
        int erro = 0;
        socklen_t tam = sizeof erro;
        if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &erro, &tam) != 0) return false;
        return erro == 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

TComandoMysql::TComandoMysql(TComandoMysql&& o) noexcept : stmt_(o.stmt_) {
    // The source is left empty so its destructor does not close the statement that now belongs
    // here.
    o.stmt_ = nullptr;
}

TComandoMysql& TComandoMysql::operator=(TComandoMysql&& o) noexcept {
    if (this != &o) {
        if (stmt_) mysql_stmt_close(stmt_);
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

TComandoMysql::~TComandoMysql() {
    if (stmt_) mysql_stmt_close(stmt_);
}

std::uint64_t TComandoMysql::Executa(const std::vector<TValorMysql>& valores) {
    if (!stmt_) throw EMysqlErro("Comando SQL não preparado");
    // A count mismatch is rejected before anything is bound; for example, a statement with three
    // "?" given two values throws here.
    if (mysql_stmt_param_count(stmt_) != valores.size())
        throw EMysqlErro("Comando SQL com " + std::to_string(mysql_stmt_param_count(stmt_)) + " parâmetros recebeu " +
                         std::to_string(valores.size()));
    // The bound buffers must live until the statement has run.
    std::vector<MYSQL_BIND> binds(valores.size());
    // These vectors are sized once and never grow, so the pointers stored in the binds stay valid
    // until execution. Text buffers point into the caller's strings, which live for the whole
    // call.
    std::vector<long long> inteiros(valores.size());
    std::vector<unsigned long> tamanhos(valores.size());
    std::vector<MYSQL_TIME> datas(valores.size());
    for (std::size_t i = 0; i < valores.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        std::memset(&b, 0, sizeof b);
        const TValorMysql& v = valores[i];
        if (std::holds_alternative<std::monostate>(v)) {
            b.buffer_type = MYSQL_TYPE_NULL;
        } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
            inteiros[i] = *n;
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &inteiros[i];
        } else if (const auto* t = std::get_if<std::string>(&v)) {
            tamanhos[i] = static_cast<unsigned long>(t->size());
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = const_cast<char*>(t->data());
            b.buffer_length = tamanhos[i];
            b.length = &tamanhos[i];
        } else {
            const auto& d = std::get<TDataMysql>(v);
            MYSQL_TIME& m = datas[i];
            std::memset(&m, 0, sizeof m);
            m.year = static_cast<unsigned>(d.ano);
            m.month = static_cast<unsigned>(d.mes);
            m.day = static_cast<unsigned>(d.dia);
            m.time_type = MYSQL_TIMESTAMP_DATE;
            b.buffer_type = MYSQL_TYPE_DATE;
            b.buffer = &m;
        }
    }
    // A statement without placeholders skips binding.
    if (!binds.empty() && mysql_stmt_bind_param(stmt_, binds.data()))
        throw EMysqlErro(mysql_stmt_error(stmt_), mysql_stmt_errno(stmt_));
    if (mysql_stmt_execute(stmt_)) throw EMysqlErro(mysql_stmt_error(stmt_), mysql_stmt_errno(stmt_));
    const auto afetadas = mysql_stmt_affected_rows(stmt_);
    // Any result set is discarded so the statement handle can be executed again.
    mysql_stmt_free_result(stmt_);
    // The library reports (my_ulonglong)-1 when it has no count, as for a statement that returned
    // rows; that case is returned as 0.
    return afetadas == static_cast<my_ulonglong>(-1) ? 0 : afetadas;
}

// ---------------------------------------------------------------------------------------------

TConexaoMysql::TConexaoMysql(TConexaoMysql&& o) noexcept : mysql_(o.mysql_) {
    // The source is left disconnected, so its destructor closes nothing.
    o.mysql_ = nullptr;
}

TConexaoMysql& TConexaoMysql::operator=(TConexaoMysql&& o) noexcept {
    if (this != &o) {
        Desconecta();
        mysql_ = o.mysql_;
        o.mysql_ = nullptr;
    }
    return *this;
}

TConexaoMysql::~TConexaoMysql() {
    Desconecta();
}

void TConexaoMysql::Desconecta() {
    if (mysql_) mysql_close(mysql_);
    mysql_ = nullptr;
}

void TConexaoMysql::Falha(const std::string& onde) {
    throw EMysqlErro(onde + ": " + mysql_error(mysql_), mysql_errno(mysql_));
}

void TConexaoMysql::Conecta(const TParametrosMysql& p) {
    // Any earlier connection is closed before a new one is opened.
    Desconecta();
    // The handle is closed by the unique_ptr on every throw until release() hands it to mysql_ at
    // the end.
    std::unique_ptr<MYSQL, decltype(&mysql_close)> m(mysql_init(nullptr), &mysql_close);
    if (!m) throw EMysqlErro("Sem memória para a conexão ao banco web");
    // A zero or negative limit falls back to 10 seconds; the same value bounds connect, read and
    // write.
    const unsigned limite = static_cast<unsigned>(p.limiteSegundos > 0 ? p.limiteSegundos : 10);
    const unsigned protocolo = MYSQL_PROTOCOL_TCP;
    const my_bool nao = 0, sim = 1;
    mysql_options(m.get(), MYSQL_OPT_PROTOCOL, &protocolo);
    mysql_options(m.get(), MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m.get(), MYSQL_OPT_CONNECT_TIMEOUT, &limite);
    mysql_options(m.get(), MYSQL_OPT_READ_TIMEOUT, &limite);
    mysql_options(m.get(), MYSQL_OPT_WRITE_TIMEOUT, &limite);
    mysql_options(m.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The server never reads files of this machine.
    mysql_options(m.get(), MYSQL_OPT_LOCAL_INFILE, &nao);
    if (p.caTls.empty()) {
        // TLS when the server offers it: the client asks for it and the library leaves it out
        // when the server lacks the capability.
        mysql_ssl_set(m.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
        mysql_options(m.get(), MYSQL_OPT_SSL_CA, p.caTls.c_str());
        mysql_options(m.get(), MYSQL_OPT_SSL_ENFORCE, &sim);
        mysql_options(m.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim);
    }
    bool conectou = false;
    {
        // The clear password only for the call; the library keeps no copy past the handshake.
        const TSenhaClara senha = p.senha.Revela();
        // The clear password lives only in this block, so its lifetime ends right after the
        // handshake.
        conectou = mysql_real_connect(m.get(), p.servidor.c_str(), p.usuario.c_str(), senha.c_str(), p.banco.c_str(),
                                      p.porta, nullptr, 0) != nullptr;
    }
    if (!conectou) {
        throw EMysqlErro("Conexão ao banco web " + p.servidor + ":" + std::to_string(p.porta) + "/" + p.banco + ": " +
                             mysql_error(m.get()),
                         mysql_errno(m.get()));
    }
    // Ownership passes to the object only after a successful connect.
    mysql_ = m.release();
}

std::string TConexaoMysql::CifraTls() const {
    if (!mysql_) return {};
    const char* c = mysql_get_ssl_cipher(mysql_);
    return c ? c : "";
}

void TConexaoMysql::ExecutaDireto(const std::string& sql) {
    if (!mysql_) throw EMysqlErro("Banco web não conectado");
    // Falha throws with the connection's message, prefixed by the given label.
    if (mysql_real_query(mysql_, sql.data(), static_cast<unsigned long>(sql.size()))) Falha("SQL");
    // A statement that returns rows here is not expected; its result is dropped.
    if (MYSQL_RES* r = mysql_store_result(mysql_)) mysql_free_result(r);
}

TComandoMysql TConexaoMysql::Prepara(const std::string& sql) {
    if (!mysql_) throw EMysqlErro("Banco web não conectado");
    // The command is built before preparing so its destructor closes the statement if the prepare
    // throws.
    TComandoMysql cmd(mysql_stmt_init(mysql_));
    if (!cmd.stmt_) Falha("SQL");
    if (mysql_stmt_prepare(cmd.stmt_, sql.data(), static_cast<unsigned long>(sql.size())))
        throw EMysqlErro(std::string("SQL: ") + mysql_stmt_error(cmd.stmt_), mysql_stmt_errno(cmd.stmt_));
    return cmd;
}

std::vector<std::string> TConexaoMysql::Tabelas() {
    if (!mysql_) throw EMysqlErro("Banco web não conectado");
    const std::string sql = "SHOW TABLES";
    if (mysql_real_query(mysql_, sql.data(), static_cast<unsigned long>(sql.size()))) Falha("Lista de tabelas");
    // SHOW TABLES yields one column per row; the lengths are used so each name is copied at its
    // exact size.
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> r(mysql_store_result(mysql_), &mysql_free_result);
    if (!r) Falha("Lista de tabelas");
    std::vector<std::string> nomes;
    while (MYSQL_ROW linha = mysql_fetch_row(r.get())) {
        const unsigned long* tam = mysql_fetch_lengths(r.get());
        if (linha[0]) nomes.emplace_back(linha[0], tam[0]);
    }
    return nomes;
}

void TConexaoMysql::IniciaTransacao() {
    // The connection check is done inside ExecutaDireto.
    ExecutaDireto("START TRANSACTION");
}

void TConexaoMysql::Confirma() {
    if (!mysql_) throw EMysqlErro("Banco web não conectado");
    if (mysql_commit(mysql_)) Falha("Confirmação da carga");
}

void TConexaoMysql::Desfaz() noexcept {
    // The rollback result is ignored so this can run from a catch block on a broken connection.
    if (mysql_) mysql_rollback(mysql_);
}

// ---------------------------------------------------------------------------------------------

bool ServidorAlcancavel(const std::string& servidor, unsigned porta, int limiteMilissegundos) {
    // The deadline is fixed before resolution, so the time spent resolving reduces what the
    // connects may use.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMilissegundos);
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    // The service is always the port's digits, so no service-name lookup is done.
    dica.ai_flags = AI_NUMERICSERV;
    addrinfo* lista = nullptr;
    const std::string servico = std::to_string(porta);
    if (servidor.empty() || ::getaddrinfo(servidor.c_str(), servico.c_str(), &dica, &lista) != 0) return false;
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> dono(lista, &::freeaddrinfo);
    // Addresses are tried in resolver order; the first successful connect ends the check.
    for (const addrinfo* a = lista; a; a = a->ai_next)
        if (ConectaEndereco(a, fim)) return true;
    return false;
}

} // namespace tarvex::payroll

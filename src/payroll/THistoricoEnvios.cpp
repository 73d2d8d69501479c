// Submission history: the run table, ES_HIST, the marks of the source records after a receipt and
// the totalizer rows of an S-5001.
#include "payroll/THistoricoEnvios.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/ChaveRegistro.h"
#include "payroll/LeituraHistorico.h"
#include "payroll/TDMeSocial.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tarvex::payroll {

namespace {

// kIndiceCodigo is the order that the rest of this file assumes: Locate by COD_REG, Last() as the
// highest code and First()-to-Eof scans in code order all depend on it, while kIndiceRegistro is
// switched on only inside BuscaUltimo.
constexpr const char* kIndiceCodigo = "ESCODHIS";
constexpr const char* kIndiceRegistro = "ESREGHIS";

// Changes the index only when another one is active, so every method can call it before a look-up
// without resetting an order that is already right.
void IndiceCodigo(dbf::TTabela& hist) {
    if (hist.ActiveIndex() != kIndiceCodigo) hist.SetActiveIndex(kIndiceCodigo);
}

// Puts ES_HIST back in COD_REG order when a look-up leaves, however it leaves.
class VoltaIndiceCodigo {
public:
    explicit VoltaIndiceCodigo(dbf::TTabela& hist) : hist_(hist) {}
    // A destructor must not throw, above all while an exception from the look-up is already
    // unwinding, so any failure to restore the index is swallowed here.
    ~VoltaIndiceCodigo() {
        try {
            IndiceCodigo(hist_);
        } catch (...) {
            // Only a closed table can refuse; there is no order to restore then.
        }
    }
    // Copying is deleted so that exactly one guard restores the order for each look-up.
    VoltaIndiceCodigo(const VoltaIndiceCodigo&) = delete;
    VoltaIndiceCodigo& operator=(const VoltaIndiceCodigo&) = delete;

private:
    dbf::TTabela& hist_;
};

// These two types never take the plain numeric-key match in CaudaDoId; their keys are matched only
// through the Id form that begins with '8'.
bool TipoSemVinculo(int tipoReg) {
    return tipoReg == 65 || tipoReg == 66;
}

// Returns the text untrimmed; callers trim where a comparison must ignore padding.
std::string Texto(dbf::TConjuntoDados& t, const char* coluna) {
    return t.Campo(coluna).AsString();
}

} // namespace

// Reads whatever row the data set's cursor is on, from the table or from a query. EVENTO,
// PROTOCOLO, COD_RET, NR_RECIBO and NR_ID are trimmed, but REGISTRO keeps its stored padding, so
// it only equals keys built to the same width by Chave.
TLinhaHistorico LeLinhaHistorico(dbf::TConjuntoDados& h) {
    TLinhaHistorico l;
    l.codReg = h.Campo("COD_REG").AsInteger();
    l.evento = Trim(Texto(h, "EVENTO"));
    l.tipo = Texto(h, "TIPO");
    l.tipoReg = static_cast<int>(h.Campo("TIPO_REG").AsInteger());
    l.registro = Texto(h, "REGISTRO");
    l.opcao = static_cast<int>(h.Campo("OPCAO").AsInteger());
    l.protocolo = Trim(Texto(h, "PROTOCOLO"));
    l.perApur = Texto(h, "PERAPUR");
    l.codRet = Trim(Texto(h, "COD_RET"));
    l.nrRecibo = Trim(Texto(h, "NR_RECIBO"));
    l.descricao = Texto(h, "DESCRICAO");
    l.nrId = Trim(Texto(h, "NR_ID"));
    return l;
}

namespace {

// The result of an event whose Id was not written with its history row (rows of earlier versions)
// is matched by the Id's tail: the last five characters are the event's sequence, which the
// builders take from the record key.
bool CaudaDoId(const std::string& idEvento, const std::string& registro, int tipoReg) {
    // L is the stored key's full width, padding included, and T starts as the Id's last L
    // characters.
    const int L = Tamanho(registro);
    std::string T = Direita(idEvento, L);
    bool candidato;
    const std::string chave = Trim(registro);
    // Example: registro "51" with an Id ending "00051" gives seq "00051", 51 == 51, and T becomes
    // registro, so the final compare is true; an Id ending "00001" gives 1 != 51 and is refused.
    if (!TipoSemVinculo(tipoReg) && !chave.empty() && chave.size() <= 5 &&
        chave.find_first_not_of("0123456789") == std::string::npos) {
        // A numeric key is the Id's five-digit sequence: compared whole, so the row of record "1"
        // never takes the result of record "51" (whose Id also ends in "1").
        const std::string seq = Direita(idEvento, 5);
        candidato = seq.size() == 5 && seq.find_first_not_of("0123456789") == std::string::npos &&
                    StrToInt(seq) == StrToInt(chave);
        T = registro;
    } else if (!T.empty() && T[0] == '8') {
        // Workers without contract: the Id carries "8" + the four last digits of the code.
        candidato = TipoSemVinculo(tipoReg);
        // Example: with L 5 and an Id ending "81234", the last four digits "1234" become "01234",
        // which must equal the stored registro exactly.
        if (candidato && L == 5) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%05d", StrToInt(Direita(idEvento, 4)));
            T = buf;
        }
    } else {
        // Any other key takes the result only if the Id's last L characters equal it character for
        // character.
        candidato = !TipoSemVinculo(tipoReg);
    }
    return candidato && registro == T;
}

// The record being appended or edited gets what `preenche` writes and is posted; a failure cancels it.
template <typename Preenche> void Grava(dbf::TTabela& t, Preenche preenche) {
    // Cancel takes the table out of insert or edit state before the exception goes on, so the
    // caller's catch reports it and no half-written row stays pending.
    try {
        preenche();
        t.Post();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

// One S-5001 row of a totalizer table for a history row (COD_REG, EVENTO, TIPO_REG, REGISTRO,
// then what `preenche` writes), unless a row of that history row already matches `igual`.
template <typename Igual, typename Preenche>
void GravaTotalizador(dbf::TTabela& t, const TLinhaHistorico& linha, Igual igual, Preenche preenche) {
    if (!t.Active()) t.Open();
    // The scan stops at the first row with another COD_REG, so it sees every row of this history
    // row only if the table's active order keeps them together.
    if (t.Locate("COD_REG", {dbf::TValor(linha.codReg)}))
        for (; !t.Eof() && t.Campo("COD_REG").AsInteger() == linha.codReg; t.Next())
            if (igual(t)) return;
    // No existing row matched, so a new one is appended. EVENTO is always "5001", whatever event
    // the history row holds.
    t.Append();
    Grava(t, [&] {
        t.Campo("COD_REG").SetAsInteger(linha.codReg);
        EscreveTexto(t.Campo("EVENTO"), "5001");
        t.Campo("TIPO_REG").SetAsInteger(linha.tipoReg);
        EscreveTexto(t.Campo("REGISTRO"), linha.registro);
        preenche(t);
    });
}

// Trimmed, so padded stored values compare equal to unpadded arguments in the `igual` checks.
std::string Coluna(dbf::TTabela& t, const char* nome) {
    return Trim(t.Campo(nome).AsString());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// vt_esENVIO

void TTabelaEnvio::AjustaLarguras(TRegistroEnvio& r) {
    // The cut is applied on Append and again after every later change (VT_Atualiza_Protocolo,
    // DefineIdEvento), so a row never holds a value longer than these widths.
    CortaNaLargura(r.EVENTO, 10);
    CortaNaLargura(r.TIPO, 30);
    CortaNaLargura(r.REGISTRO, 10);
    CortaNaLargura(r.COD_RETORNO, 8);
    CortaNaLargura(r.PROTOCOLO, 35);
    CortaNaLargura(r.VERSAO_RET_LOTE, 20);
    CortaNaLargura(r.DESCRICAO, 600);
    CortaNaLargura(r.NR_ID, 40);
    CortaNaLargura(r.MES_REF, 7);
    CortaNaLargura(r.PERAPUR, 7);
}

// The row is taken by value so the cut applies to this copy. The returned reference points into
// linhas_ and is valid only until the next insertion.
TRegistroEnvio& TTabelaEnvio::Append(TRegistroEnvio r) {
    AjustaLarguras(r);
    linhas_.push_back(std::move(r));
    return linhas_.back();
}

// ---------------------------------------------------------------------------------------------
// Record types and keys

void THistoricoEnvios::DefineTipos(std::vector<TTipoRegistro> tipos) {
    // Replaces the whole list. Tipo returns the first entry for a type, so a duplicate later in
    // the list is never used.
    tipos_ = std::move(tipos);
}

const TTipoRegistro* THistoricoEnvios::Tipo(int tipoReg) const {
    for (const auto& t : tipos_)
        if (t.tipoReg == tipoReg) return &t;
    return nullptr;
}

// An unknown type passes width 0 to ChaveRegistro. When it yields no value, the trimmed registro
// is used instead.
std::string THistoricoEnvios::Chave(int tipoReg, const std::string& registro) const {
    const TTipoRegistro* t = Tipo(tipoReg);
    return ChaveRegistro(registro, t ? t->largura : 0).value_or(Trim(registro));
}

void THistoricoEnvios::Reporta(const std::exception& e) {
    // Errors are dropped silently when no OnErro handler is set.
    if (dm_.OnErro) dm_.OnErro(e.what());
}

// ---------------------------------------------------------------------------------------------
// The run

void THistoricoEnvios::LimpaExecucao() {
    // The run and its counter are cleared together, so iNoEventos_Enviar keeps matching the number
    // of rows.
    vt_esENVIO.Clear();
    iNoEventos_Enviar = 0;
}

bool THistoricoEnvios::IncluirRegistro_Vt_Envio(int OpcaoModo, int iTipoReg, const std::string& sTipo,
                                                const std::string& sEvento, const std::string& sRegistro) {
    try {
        TRegistroEnvio r;
        // Each row takes the period that dm_.sPerApur holds at the moment it is added, not at the
        // moment it is recorded.
        r.PERAPUR = dm_.sPerApur;
        r.OPCAO = OpcaoModo;
        r.TIPO = sTipo;
        r.TIPO_REG = iTipoReg;
        r.EVENTO = sEvento;
        r.REGISTRO = sRegistro;
        vt_esENVIO.Append(std::move(r));
        ++iNoEventos_Enviar;
        return true;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

bool THistoricoEnvios::RegistraEventoGerado(int operacao, bool retificacao, int iTipoReg, const std::string& sTipo,
                                            const std::string& sEvento, const std::string& sRegistro) {
    // Example: operacao 0, 1 and 2 give OPCAO 1, 2 and 3; retificacao turns 1 or 2 into 4 but
    // never changes 3.
    int opcao = operacao + 1;
    if (opcao != 3 && retificacao) opcao = 4;
    // The key is normalized by Chave here, so ES_HIST rows use the same form that BuscaUltimo
    // builds for its look-up.
    return IncluirRegistro_Vt_Envio(opcao, iTipoReg, sTipo, sEvento, Chave(iTipoReg, sRegistro));
}

void THistoricoEnvios::RemoveRegistroGerado(std::size_t linha) {
    auto& l = vt_esENVIO.Linhas();
    // An out-of-range index is ignored and the counter is left unchanged. After an erase, the
    // indexes of later rows shift down by one.
    if (linha >= l.size()) return;
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(linha));
    --iNoEventos_Enviar;
}

void THistoricoEnvios::DefineIdEvento(std::size_t linha, const std::string& id) {
    auto& l = vt_esENVIO.Linhas();
    if (linha >= l.size()) return;
    l[linha].NR_ID = id;
    TTabelaEnvio::AjustaLarguras(l[linha]);
}

int THistoricoEnvios::ProximoCodReg() {
    // The row count plus one. Should the file ever hold a gap (rows removed by another tool), the
    // number still follows the highest one, so that COD_REG stays a key.
    auto& hist = dm_.adst_ES_HIST();
    // Example: 10 rows whose last COD_REG is 12 give max(11, 13) = 13. Last() reads the highest
    // code only while ESCODHIS is active, and it moves the cursor.
    int proximo = hist.RecordCount() + 1;
    if (!hist.IsEmpty()) {
        hist.Last();
        proximo = std::max<int>(proximo, static_cast<int>(hist.Campo("COD_REG").AsInteger()) + 1);
    }
    return proximo;
}

bool THistoricoEnvios::VT_Atualiza_Protocolo(const std::string& sCodRetorno, const std::string& sData,
                                             const std::string& sHora, const std::string& sProtocolo,
                                             const std::string& sVersaoRetLote, const std::string& sDescricao) {
    try {
        // Converted first: a bad date changes nothing.
        TDateTime data;
        if (!sData.empty()) data = StrToDate(sData);
        // Every row of the run gets the same return values. Rows whose protocol is empty after
        // this are skipped below and never reach ES_HIST.
        for (auto& r : vt_esENVIO.Linhas()) {
            r.COD_RETORNO = sCodRetorno;
            if (!sData.empty()) r.DATA = data;
            if (!sHora.empty()) r.HORA = sHora;
            r.PROTOCOLO = sProtocolo;
            r.VERSAO_RET_LOTE = sVersaoRetLote;
            r.DESCRICAO = sDescricao;
            TTabelaEnvio::AjustaLarguras(r);
        }

        auto& hist = dm_.adst_ES_HIST();
        // Needed before the loop, because ProximoCodReg relies on the COD_REG order for Last().
        IndiceCodigo(hist);
        for (const auto& r : vt_esENVIO.Linhas()) {
            if (r.PROTOCOLO.empty()) continue;
            // The code is computed before Append, while the cursor can still move to the last
            // posted row.
            const int codReg = ProximoCodReg();
            hist.Append();
            Grava(hist, [&] {
                hist.Campo("COD_REG").SetAsInteger(codReg);
                EscreveTexto(hist.Campo("EVENTO"), r.EVENTO);
                EscreveTexto(hist.Campo("TIPO"), r.TIPO);
                hist.Campo("TIPO_REG").SetAsInteger(r.TIPO_REG);
                EscreveTexto(hist.Campo("REGISTRO"), r.REGISTRO);
                hist.Campo("OPCAO").SetAsInteger(r.OPCAO);
                // An empty date leaves the DATA column as Append created it.
                if (!r.DATA.Vazia()) hist.Campo("DATA").SetAsDateTime(r.DATA);
                EscreveTexto(hist.Campo("HORA"), r.HORA);
                EscreveTexto(hist.Campo("PROTOCOLO"), r.PROTOCOLO);
                EscreveTexto(hist.Campo("VERS_LOTE"), r.VERSAO_RET_LOTE);
                EscreveTexto(hist.Campo("PERAPUR"), r.PERAPUR);
                EscreveTexto(hist.Campo("NR_ID"), r.NR_ID);
            });
        }
        // If one row fails, the rows before it stay posted and the method returns false after
        // reporting; vt_esENVIO keeps the protocol on every row either way.
        return true;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Results

TLinhaHistorico THistoricoEnvios::GravaResultado(const std::string& sCodRet, const std::string& sNroRecibo,
                                                 const std::string& sMessageRet) {
    auto& hist = dm_.adst_ES_HIST();
    // Edits whatever row the cursor is on, so callers must Locate the history row first.
    hist.Edit();
    Grava(hist, [&] {
        EscreveTexto(hist.Campo("NR_RECIBO"), sNroRecibo);
        EscreveTexto(hist.Campo("COD_RET"), sCodRet);
        EscreveTexto(hist.Campo("DESCRICAO"), sMessageRet);
    });
    // The row is read back after Post, so the returned values and the marks below use the stored,
    // trimmed fields.
    TLinhaHistorico linha = LeLinhaHistorico(hist);
    // An accepted exclusion (OPCAO 3) puts the record back among those not sent (CDES_REG 0); a
    // column that keeps the receipt itself gets the exclusion's.
    if (!linha.nrRecibo.empty())
        AtualizaTabela(linha.tipoReg, linha.registro, linha.opcao == 3 ? 0 : static_cast<int>(linha.codReg),
                       linha.nrRecibo);
    // The row is returned even when the receipt is empty and no source record was marked.
    return linha;
}

std::optional<TLinhaHistorico> THistoricoEnvios::Grava_Consulta_Protocolo(const std::string& sIdEvento,
                                                                          const std::string& sProtocolo,
                                                                          const std::string& sCodRet,
                                                                          const std::string& sNroRecibo,
                                                                          const std::string& sMessageRet) {
    auto& hist = dm_.adst_ES_HIST();
    IndiceCodigo(hist);
    // A reference to the kept list: nothing below reads another protocol's rows.
    const std::vector<TLinhaProtocolo>& linhas = LinhasDoProtocolo(sProtocolo);
    // The rows' keys as read with the protocol's rows; the row itself is read again before it is
    // written.
    auto localiza = [&](long long codReg) { return hist.Locate("COD_REG", {dbf::TValor(codReg)}); };

    // With an empty Id, both matching passes are skipped and only the fallback below runs.
    if (!sIdEvento.empty()) {
        // An exact Id match is checked twice, against the cached list and against the row as it
        // stands now; the first row that passes takes the result.
        for (const auto& l : linhas)
            if (l.nrId == sIdEvento && localiza(l.codReg) && Trim(Texto(hist, "NR_ID")) == sIdEvento)
                return GravaResultado(sCodRet, sNroRecibo, sMessageRet);
        for (const auto& l : linhas) {
            // Rows that carry an Id are left out of tail matching: they take only a result whose
            // Id equals theirs exactly.
            if (!l.nrId.empty() || !CaudaDoId(sIdEvento, l.registro, l.tipoReg) || !localiza(l.codReg)) continue;
            if (!CaudaDoId(sIdEvento, Texto(hist, "REGISTRO"), static_cast<int>(hist.Campo("TIPO_REG").AsInteger())))
                continue;
            return GravaResultado(sCodRet, sNroRecibo, sMessageRet);
        }
    }
    // No row took it: the rows of the batch written without an Id and still without receipt.
    std::optional<TLinhaHistorico> gravada;
    for (const auto& l : linhas) {
        // Example: three rows without an Id, one of which already has a receipt, means two rows
        // get this result, and the later one in list order is returned.
        if (!l.nrId.empty() || !localiza(l.codReg)) continue;
        if (Trim(Texto(hist, "NR_RECIBO")).empty()) gravada = GravaResultado(sCodRet, sNroRecibo, sMessageRet);
    }
    return gravada;
}

const std::vector<THistoricoEnvios::TLinhaProtocolo>&
THistoricoEnvios::LinhasDoProtocolo(const std::string& sProtocolo) {
    // The cache is keyed on the protocol plus ES_HIST's row count, so any appended row forces a
    // re-read. Receipts written by GravaResultado change neither, which is fine because the list
    // holds no receipt.
    const int registros = dm_.adst_ES_HIST().RecordCount();
    if (linhasProtocolo_.protocolo == sProtocolo && linhasProtocolo_.registros == registros)
        return linhasProtocolo_.linhas;
    auto& q = dm_.Consulta("adsq_Consulta_Protocolo_Auxiliar");
    q.Close();
    // The protocol is bound as a parameter, not spliced into the SQL text.
    q.SetSQL("select * from ES_HIST   WHERE PROTOCOLO=:xCodPROTOCOLO");
    q.ParamByName("xCodPROTOCOLO").SetAsString(sProtocolo);
    q.Open();
    // The count is held at -1 while the list fills, so if a read throws, the half-filled cache can
    // never match a real row count.
    linhasProtocolo_ = {sProtocolo, -1, {}};
    for (q.First(); !q.Eof(); q.Next())
        linhasProtocolo_.linhas.push_back({q.Campo("COD_REG").AsInteger(), Texto(q, "REGISTRO"),
                                           static_cast<int>(q.Campo("TIPO_REG").AsInteger()), Trim(Texto(q, "NR_ID"))});
    q.Close();
    linhasProtocolo_.registros = registros;
    return linhasProtocolo_.linhas;
}

bool THistoricoEnvios::AtualizaTabela(int iTipoReg, const std::string& sRegistro, int icdes_Reg,
                                      const std::string& sNroRecibo) {
    try {
        const TTipoRegistro* tipo = Tipo(iTipoReg);
        // An unknown type returns false. A type with no table set returns true, since there is
        // nothing to mark.
        if (!tipo) return false;
        if (tipo->conjunto.empty()) return true;

        auto& t = dm_.Tabela(tipo->conjunto);
        if (!t.Active()) t.Open();
        dbf::TValor v;
        // ValorDeChave turns the text key into the key column's value type; if that fails, nothing
        // is written.
        if (!ValorDeChave(t, tipo->chave, Chave(iTipoReg, sRegistro), v)) return false;
        // ES_1000's first record may be the single-user hold of this process: it is let go for the
        // write and taken again however the write ends.
        std::optional<TDMeSocial::TTravaLiberada> liberada;
        if (&t == &dm_.adst_S1000()) liberada.emplace(dm_);
        const bool achou = t.Locate(tipo->chave, {v});
        if (achou) {
            t.Edit();
            Grava(t, [&] {
                // A CDES_REG column gets the history code, which is 0 after an exclusion. Any
                // other column gets the receipt text instead.
                if (tipo->coluna == "CDES_REG")
                    t.Campo(tipo->coluna).SetAsInteger(icdes_Reg);
                else
                    EscreveTexto(t.Campo(tipo->coluna), sNroRecibo);
            });
        }
        return achou;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Look-ups

std::optional<TLinhaHistorico> THistoricoEnvios::BuscaUltimo(int iNoReg, const std::string& sRegistro,
                                                             const std::string* sPeriodo) {
    auto& hist = dm_.adst_ES_HIST();
    VoltaIndiceCodigo volta(hist);
    // From here on, the guard restores ESCODHIS on every exit, including the early return and
    // exceptions.
    hist.SetActiveIndex(kIndiceRegistro);
    // The same normalization as RegistraEventoGerado, so the rows it wrote are found here.
    const std::string registro = Chave(iNoReg, sRegistro);
    // Through ESREGHIS (its key begins with the type and the record) even with the period.
    std::vector<dbf::TValor> chave = {dbf::TValor(iNoReg), dbf::TValor(registro)};
    std::string campos = "TIPO_REG;REGISTRO";
    if (sPeriodo) {
        chave.emplace_back(*sPeriodo);
        campos += ";PERAPUR";
    }
    if (!hist.Locate(campos, chave)) return std::nullopt;

    std::optional<TLinhaHistorico> ultima;
    // Rows of one record stay together in ESREGHIS, older first. Rows of other periods of the
    // same record may sit between rows of the wanted period: they are passed over, not an end.
    for (; !hist.Eof(); hist.Next()) {
        if (hist.Campo("TIPO_REG").AsInteger() != iNoReg || Texto(hist, "REGISTRO") != registro) break;
        if (sPeriodo && Texto(hist, "PERAPUR") != *sPeriodo) continue;
        // The last row with a receipt wins. Example: rows with COD_REG 4 (receipt), 9 (none) and
        // 15 (receipt) return the row with code 15.
        if (!TextoVazio(Texto(hist, "NR_RECIBO"))) ultima = LeLinhaHistorico(hist);
    }
    // The row comes back as a value; ES_HIST's cursor is past it, not on it.
    return ultima;
}

std::optional<TLinhaHistorico> THistoricoEnvios::BuscaUltimoCD_Es_Hist(int iNoReg, const std::string& sRegistro) {
    return BuscaUltimo(iNoReg, sRegistro, nullptr);
}

std::optional<TLinhaHistorico> THistoricoEnvios::BuscaUltimoCD_Es_Hist_Mes(int iNoReg, const std::string& sRegistro,
                                                                           const std::string& sPeriodo) {
    return BuscaUltimo(iNoReg, sRegistro, &sPeriodo);
}

int THistoricoEnvios::BuscaUltimoCod_Es_Hist(int iNoReg, const std::string& sRegistro) {
    const auto l = BuscaUltimoCD_Es_Hist(iNoReg, sRegistro);
    // If the latest row with a receipt is an exclusion (OPCAO 3), the result is 0, the same as
    // when no row has a receipt.
    return l && l->opcao != 3 ? static_cast<int>(l->codReg) : 0;
}

std::optional<TLinhaHistorico> THistoricoEnvios::Linha(long long codReg) {
    auto& hist = dm_.adst_ES_HIST();
    IndiceCodigo(hist);
    // On success, the cursor is left on the found row.
    if (!hist.Locate("COD_REG", {dbf::TValor(codReg)})) return std::nullopt;
    return LeLinhaHistorico(hist);
}

std::optional<TLinhaHistorico> THistoricoEnvios::LinhaDoRecibo(const std::string& sNroRecibo) {
    // A blank receipt returns nothing without a scan. Otherwise every row is read, and the last
    // match in code order wins.
    const std::string nr = Trim(sNroRecibo);
    if (nr.empty()) return std::nullopt;
    auto& hist = dm_.adst_ES_HIST();
    IndiceCodigo(hist);
    std::optional<TLinhaHistorico> achada;
    for (hist.First(); !hist.Eof(); hist.Next())
        if (Trim(Texto(hist, "NR_RECIBO")) == nr) achada = LeLinhaHistorico(hist);
    return achada;
}

std::optional<TLinhaHistorico> THistoricoEnvios::Ultima() {
    auto& hist = dm_.adst_ES_HIST();
    IndiceCodigo(hist);
    // Last() is called before IsEmpty(); on an empty table, the IsEmpty check is what keeps
    // LeLinhaHistorico from reading a row.
    hist.Last();
    if (hist.IsEmpty()) return std::nullopt;
    return LeLinhaHistorico(hist);
}

TVisaoHistorico THistoricoEnvios::Visao() {
    TVisaoHistorico v;
    auto& h = dm_.adst_ES_HIST();
    // An inactive table gives an empty view. The codigos entries run parallel to linhas, one
    // COD_REG per row.
    if (!h.Active()) return v;
    IndiceCodigo(h);
    for (const auto& c : h.Campos())
        v.colunas.push_back(c.nome);
    for (h.First(); !h.Eof(); h.Next()) {
        std::vector<std::string> l;
        for (int i = 0; i < h.FieldCount(); ++i)
            l.push_back(h.Campo(i).AsString());
        v.linhas.push_back(std::move(l));
        v.codigos.push_back(h.Campo("COD_REG").AsInteger());
    }
    return v;
}

std::unique_ptr<dbf::TTabela> AbreLeituraHistorico(TDMeSocial& dm) {
    auto& h = dm.adst_ES_HIST();
    if (!h.Active()) return nullptr;
    // A second table object on the same file has its own cursor, so readers never move the
    // module's ES_HIST. The caller owns it, and it is opened with only the ESCODHIS index.
    auto leitura = std::make_unique<dbf::TTabela>();
    if (const dbf::TConexao* c = dm.ConexaoDe("adst_ES_HIST")) leitura->SetAmbiente(c->Ambiente());
    leitura->AbreArquivo(h.Arquivo(), {std::string(kIndiceCodigo) + ".CDX"}, kIndiceCodigo);
    return leitura;
}

// ---------------------------------------------------------------------------------------------
// Totalizers

bool THistoricoEnvios::GravaBaseS5001(const TLinhaHistorico& linha, const std::string& ind13,
                                      const std::string& codLotacao, Currency valor, const std::string& tpValor,
                                      const std::string& codCateg) {
    try {
        // One row per COD_REG, category, value type and IND13, so a receipt processed again adds
        // no duplicate. LOTACAO is not part of the match.
        GravaTotalizador(
            dm_.Tabela("adst_ES_HINFB"), linha,
            [&](dbf::TTabela& r) {
                return Coluna(r, "CATEGOR") == codCateg && Coluna(r, "TIPO") == tpValor && Coluna(r, "IND13") == ind13;
            },
            [&](dbf::TTabela& t) {
                EscreveTexto(t.Campo("LOTACAO"), codLotacao);
                EscreveTexto(t.Campo("IND13"), ind13);
                EscreveTexto(t.Campo("CATEGOR"), codCateg);
                EscreveTexto(t.Campo("TIPO"), tpValor);
                // Values are rounded to four decimal places before they are stored, as in
                // GravaContribS5001.
                t.Campo("VALOR").SetAsCurrency(valor.Arredonda(4));
            });
        return true;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

bool THistoricoEnvios::GravaContribS5001(const TLinhaHistorico& linha, const std::string& tpCR, Currency vrDescSeg,
                                         Currency vrCpSeg) {
    try {
        // Here, one row per COD_REG and TPCR; a repeated TPCR for the same history row is skipped
        // and its values are not updated.
        GravaTotalizador(
            dm_.Tabela("adst_ES_HINFC"), linha, [&](dbf::TTabela& r) { return Coluna(r, "TPCR") == tpCR; },
            [&](dbf::TTabela& t) {
                EscreveTexto(t.Campo("TPCR"), tpCR);
                t.Campo("VRCPSEG").SetAsCurrency(vrCpSeg.Arredonda(4));
                t.Campo("VRDESCSEG").SetAsCurrency(vrDescSeg.Arredonda(4));
            });
        return true;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

} // namespace tarvex::payroll

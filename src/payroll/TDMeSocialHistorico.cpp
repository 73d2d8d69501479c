// Submission history of the data module: the run table, ES_HIST and the marks of the source
// records after a receipt.
#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tarvex::payroll {

namespace {

constexpr const char* kIndiceCodigo = "ESCODHIS";
constexpr const char* kIndiceRegistro = "ESREGHIS";

void IndiceCodigo(dbf::TTabela& hist) {
    if (hist.ActiveIndex() != kIndiceCodigo) hist.SetActiveIndex(kIndiceCodigo);
}

// Puts ES_HIST back in COD_REG order when a look-up leaves, however it leaves.
class VoltaIndiceCodigo {
public:
    explicit VoltaIndiceCodigo(dbf::TTabela& hist) : hist_(hist) {}
    ~VoltaIndiceCodigo() {
        try {
            IndiceCodigo(hist_);
        } catch (...) {
            // Only a closed table can refuse; there is no order to restore then.
        }
    }
    VoltaIndiceCodigo(const VoltaIndiceCodigo&) = delete;
    VoltaIndiceCodigo& operator=(const VoltaIndiceCodigo&) = delete;

private:
    dbf::TTabela& hist_;
};

bool TipoSemVinculo(int tipoReg) {
    return tipoReg == 65 || tipoReg == 66;
}

} // namespace

const std::vector<TDMeSocial::TMarcacao>& TDMeSocial::TabelaMarcacoes() {
    static const std::vector<TMarcacao> tabela = {
        {56, "adst_S1000", "NO_REG"},
        {57, "adst_S1005", "NO_REG"},
        {49, "adst_EVENTOS", "CODIGO_EVE"},
        {47, "adst_S1020", "NO_REG"},
        {48, "adst_FUNCAO", "COD_FUNC"},
        {50, "adst_FOTABESC", "COD_ESC"},
        {55, "adst_ES_PROCJ", "COD_REG"},
        {65, "adst_FOAUTONOMO", "CODAUT_AUT"},
        {66, "adst_FOAUTONOMO", "CODAUT_AUT"},
        {78, "adst_FUNCIONARIOS", "CODIGO_FUN"},
        {51, "adst_FUNCIONARIOS", "CODIGO_FUN"},
        {64, "adst_FUNAFA", "CODIGO_AFA"},
        {63, "adst_FORECISA", "CODFUN_REC"},
        {61, "adst_FOCADAUT", "CODCAD_AUT"},
    };
    return tabela;
}

bool TDMeSocial::TipoSemMarcacao(int tipoReg) {
    static const int tipos[] = {52, 53, 76, 77, 73, 74, 0, 75, 58, 59, 72, 62, 67, 68};
    return std::find(std::begin(tipos), std::end(tipos), tipoReg) != std::end(tipos);
}

bool TDMeSocial::IncluirRegistro_Vt_Envio(int OpcaoModo, int iTipoReg, const std::string& sTipo,
                                          const std::string& sEvento, const std::string& sRegistro) {
    try {
        TRegistroEnvio r;
        r.PERAPUR = sPerApur;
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

bool TDMeSocial::RegistraEventoGerado(int operacao, bool retificacao, int iTipoReg, const std::string& sTipo,
                                      const std::string& sEvento, const std::string& sRegistro) {
    int opcao = operacao + 1;
    if (opcao != 3 && retificacao) opcao = 4;
    return IncluirRegistro_Vt_Envio(opcao, iTipoReg, sTipo, sEvento, sRegistro);
}

int TDMeSocial::ProximoCodReg() {
    // The row count plus one. Should the file ever hold a gap (rows removed by another tool), the
    // number still follows the highest one, so that COD_REG stays a key.
    auto& hist = adst_ES_HIST();
    int proximo = hist.RecordCount() + 1;
    if (!hist.IsEmpty()) {
        hist.Last();
        proximo = std::max<int>(proximo, static_cast<int>(hist.Campo("COD_REG").AsInteger()) + 1);
    }
    return proximo;
}

bool TDMeSocial::VT_Atualiza_Protocolo(const std::string& sCodRetorno, const std::string& sData,
                                       const std::string& sHora, const std::string& sProtocolo,
                                       const std::string& sVersaoRetLote, const std::string& sDescricao) {
    try {
        // Converted first: a bad date changes nothing.
        TDateTime data;
        if (!sData.empty()) data = StrToDate(sData);
        for (auto& r : vt_esENVIO.Linhas()) {
            r.COD_RETORNO = sCodRetorno;
            if (!sData.empty()) r.DATA = data;
            if (!sHora.empty()) r.HORA = sHora;
            r.PROTOCOLO = sProtocolo;
            r.VERSAO_RET_LOTE = sVersaoRetLote;
            r.DESCRICAO = sDescricao;
            TTabelaEnvio::AjustaLarguras(r);
        }

        auto& hist = adst_ES_HIST();
        IndiceCodigo(hist);
        for (const auto& r : vt_esENVIO.Linhas()) {
            if (r.PROTOCOLO.empty()) continue;
            const int codReg = ProximoCodReg();
            hist.Append();
            try {
                hist.Campo("COD_REG").SetAsInteger(codReg);
                EscreveTexto(hist.Campo("EVENTO"), r.EVENTO);
                EscreveTexto(hist.Campo("TIPO"), r.TIPO);
                hist.Campo("TIPO_REG").SetAsInteger(r.TIPO_REG);
                EscreveTexto(hist.Campo("REGISTRO"), r.REGISTRO);
                hist.Campo("OPCAO").SetAsInteger(r.OPCAO);
                if (!r.DATA.Vazia()) hist.Campo("DATA").SetAsDateTime(r.DATA);
                EscreveTexto(hist.Campo("HORA"), r.HORA);
                EscreveTexto(hist.Campo("PROTOCOLO"), r.PROTOCOLO);
                EscreveTexto(hist.Campo("VERS_LOTE"), r.VERSAO_RET_LOTE);
                EscreveTexto(hist.Campo("PERAPUR"), r.PERAPUR);
                hist.Post();
            } catch (...) {
                hist.Cancel();
                throw;
            }
        }
        return true;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

void TDMeSocial::GravaResultado(const std::string& sCodRet, const std::string& sNroRecibo,
                                const std::string& sMessageRet) {
    auto& hist = adst_ES_HIST();
    hist.Edit();
    try {
        EscreveTexto(hist.Campo("NR_RECIBO"), sNroRecibo);
        EscreveTexto(hist.Campo("COD_RET"), sCodRet);
        EscreveTexto(hist.Campo("DESCRICAO"), sMessageRet);
        hist.Post();
    } catch (...) {
        hist.Cancel();
        throw;
    }
    if (!Trim(hist.Campo("NR_RECIBO").AsString()).empty()) {
        AtualizaTabela(static_cast<int>(hist.Campo("TIPO_REG").AsInteger()), hist.Campo("REGISTRO").AsString(),
                       static_cast<int>(hist.Campo("OPCAO").AsInteger()),
                       static_cast<int>(hist.Campo("COD_REG").AsInteger()));
    }
}

bool TDMeSocial::Grava_Consulta_Protocolo(const std::string& sRegistro, const std::string& sProtocolo,
                                          const std::string& sCodRet, const std::string& sNroRecibo,
                                          const std::string& sMessageRet) {
    auto& hist = adst_ES_HIST();
    IndiceCodigo(hist);
    // A reference to the kept list: nothing below reads another protocol's rows.
    const std::vector<TLinhaProtocolo>& linhas = LinhasDoProtocolo(sProtocolo);
    auto localizaLinha = [&](long long codReg) { return hist.Locate("COD_REG", {dbf::TValor(codReg)}); };

    // Whether the result of the event with this Id belongs to a history row of the batch.
    auto eDaLinha = [&](const std::string& registro, int tipoReg) {
        const int L = Tamanho(registro);
        std::string T = Direita(sRegistro, L);
        bool candidato;
        const std::string chave = Trim(registro);
        if (!TipoSemVinculo(tipoReg) && !chave.empty() && chave.size() <= 5 &&
            chave.find_first_not_of("0123456789") == std::string::npos) {
            // A numeric key is the Id's five-digit sequence: compared whole, so the row of
            // record "1" never takes the result of record "51" (whose Id also ends in "1").
            const std::string seq = Direita(sRegistro, 5);
            candidato = seq.size() == 5 && seq.find_first_not_of("0123456789") == std::string::npos &&
                        StrToInt(seq) == StrToInt(chave);
            T = registro;
        } else if (!T.empty() && T[0] == '8') {
            // Workers without contract: the Id carries "8" + the four last digits of the code.
            candidato = TipoSemVinculo(tipoReg);
            if (candidato && L == 5) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%05d", StrToInt(Direita(sRegistro, 4)));
                T = buf;
            }
        } else {
            candidato = !TipoSemVinculo(tipoReg);
        }
        return candidato && registro == T;
    };

    bool atualizou = false;
    if (!sRegistro.empty()) {
        // The rows' keys as read with the protocol's rows; the row itself is read again before
        // it is written.
        for (auto l = linhas.begin(); l != linhas.end() && !atualizou; ++l) {
            if (!eDaLinha(l->registro, l->tipoReg) || !localizaLinha(l->codReg)) continue;
            if (!eDaLinha(hist.Campo("REGISTRO").AsString(), static_cast<int>(hist.Campo("TIPO_REG").AsInteger())))
                continue;
            GravaResultado(sCodRet, sNroRecibo, sMessageRet);
            atualizou = true;
        }
    }
    if (!atualizou) {
        for (const auto& l : linhas) {
            if (!localizaLinha(l.codReg)) continue;
            if (Trim(hist.Campo("NR_RECIBO").AsString()).empty()) GravaResultado(sCodRet, sNroRecibo, sMessageRet);
        }
    }
    return atualizou;
}

const std::vector<TDMeSocial::TLinhaProtocolo>& TDMeSocial::LinhasDoProtocolo(const std::string& sProtocolo) {
    const int registros = adst_ES_HIST().RecordCount();
    if (linhasProtocolo_.protocolo == sProtocolo && linhasProtocolo_.registros == registros)
        return linhasProtocolo_.linhas;
    auto& q = Consulta("adsq_Consulta_Protocolo_Auxiliar");
    q.Close();
    q.SetSQL("select * from ES_HIST   WHERE PROTOCOLO=:xCodPROTOCOLO");
    q.ParamByName("xCodPROTOCOLO").SetAsString(sProtocolo);
    q.Open();
    linhasProtocolo_ = {sProtocolo, -1, {}};
    for (q.First(); !q.Eof(); q.Next())
        linhasProtocolo_.linhas.push_back({q.Campo("COD_REG").AsInteger(), q.Campo("REGISTRO").AsString(),
                                           static_cast<int>(q.Campo("TIPO_REG").AsInteger())});
    q.Close();
    linhasProtocolo_.registros = registros;
    return linhasProtocolo_.linhas;
}

bool TDMeSocial::AtualizaTabela(int iTipoReg, const std::string& sRegistro, int /*iOpcao*/, int icdes_Reg) {
    try {
        const TMarcacao* m = nullptr;
        for (const auto& x : TabelaMarcacoes())
            if (x.tipoReg == iTipoReg) m = &x;
        if (!m) return TipoSemMarcacao(iTipoReg);

        std::string chave = sRegistro;
        if (TipoSemVinculo(iTipoReg)) chave = "0" + Direita(sRegistro, 4);
        std::string coluna = "CDES_REG";
        std::string valor;
        if (iTipoReg == 78 && Trim(adst_ES_HIST().Campo("EVENTO").AsString()) == "S-2190") {
            coluna = "REG_PRELIM";
            valor = adst_ES_HIST().Campo("NR_RECIBO").AsString();
        }

        auto& t = Tabela(m->conjunto);
        if (!t.Active()) t.Open();
        dbf::TValor v;
        if (!ValorDeChave(t, m->chave, chave, v)) return false;
        // ES_1000's first record may be the single-user hold of this process: it is let go for the
        // write and taken again however the write ends.
        std::optional<TTravaLiberada> liberada;
        if (&t == &adst_S1000()) liberada.emplace(*this);
        const bool achou = t.Locate(m->chave, {v});
        if (achou) {
            t.Edit();
            try {
                if (coluna == "CDES_REG")
                    t.Campo(coluna).SetAsInteger(icdes_Reg);
                else
                    EscreveTexto(t.Campo(coluna), valor);
                t.Post();
            } catch (...) {
                t.Cancel();
                throw;
            }
        }
        return achou;
    } catch (const std::exception& e) {
        Reporta(e);
        return false;
    }
}

bool TDMeSocial::BuscaUltimo(int iNoReg, const std::string& sRegistro, const std::string* sPeriodo) {
    auto& hist = adst_ES_HIST();
    VoltaIndiceCodigo volta(hist);
    hist.SetActiveIndex(kIndiceRegistro);
    // Through ESREGHIS (its key begins with the type and the record) even with the period.
    std::vector<dbf::TValor> chave = {dbf::TValor(iNoReg), dbf::TValor(sRegistro)};
    std::string campos = "TIPO_REG;REGISTRO";
    if (sPeriodo) {
        chave.emplace_back(*sPeriodo);
        campos += ";PERAPUR";
    }
    if (!hist.Locate(campos, chave)) return false;

    bool temRecibo = false;
    std::int64_t codReg = 0;
    // Rows of one record stay together in ESREGHIS, older first. Rows of other periods of the
    // same record may sit between rows of the wanted period: they are passed over, not an end.
    for (; !hist.Eof(); hist.Next()) {
        if (hist.Campo("TIPO_REG").AsInteger() != iNoReg || hist.Campo("REGISTRO").AsString() != sRegistro) break;
        if (sPeriodo && hist.Campo("PERAPUR").AsString() != *sPeriodo) continue;
        if (!TextoVazio(hist.Campo("NR_RECIBO").AsString())) {
            temRecibo = true;
            codReg = hist.Campo("COD_REG").AsInteger();
        }
    }
    IndiceCodigo(hist);
    if (!temRecibo) return false;
    return hist.Locate("COD_REG", {dbf::TValor(static_cast<long long>(codReg))});
}

bool TDMeSocial::BuscaUltimoCD_Es_Hist(int iNoReg, const std::string& sRegistro) {
    return BuscaUltimo(iNoReg, sRegistro, nullptr);
}

bool TDMeSocial::BuscaUltimoCD_Es_Hist_Mes(int iNoReg, const std::string& sRegistro, const std::string& sPeriodo) {
    return BuscaUltimo(iNoReg, sRegistro, &sPeriodo);
}

int TDMeSocial::BuscaUltimoCod_Es_Hist(int iNoReg, const std::string& sRegistro) {
    if (BuscaUltimoCD_Es_Hist(iNoReg, sRegistro) && adst_ES_HIST().Campo("OPCAO").AsInteger() != 3)
        return static_cast<int>(adst_ES_HIST().Campo("COD_REG").AsInteger());
    return 0;
}

} // namespace tarvex::payroll

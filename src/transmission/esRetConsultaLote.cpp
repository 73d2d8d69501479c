/*
 * Reads a batch processing result from the file named in Leitor.Arquivo into TRetConsultaLote.
 * LerXml loads the document, looks up the retornoProcessamentoLoteEventos element through Busca
 * from the root, and fills the batch identification, status and reception data with the shared
 * retorno helpers. It then passes each evento element to LeEvento. LeEvento reads the event's own
 * return, with the receipt's contract data read by LeContrato, and every totalizer, whose embedded
 * document goes to a reader chosen by its tipo. Any exception thrown while reading makes LerXml
 * return false.
 */
#include "transmission/esRetConsultaLote.h"

#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/TabelaConversao.h"
#include "transmission/NoXml.h"

namespace tarvex {

namespace {

// Width of a registration number of a type (xs:long in the contract loses the leading zeros).
std::size_t TamanhoInscricao(const std::string& tpInsc, std::size_t lido) {
    // The width depends on the type and, for type "1", on the digits read: "1" with 8 digits gives
    // 8 (the CNPJ root), "1" with 9 or more gives 14, "2" gives 11, "4" gives 12, and any other
    // type, such as "3", gives 14.
    if (tpInsc == "2") return 11;             // CPF
    if (tpInsc == "4") return 12;             // CNO
    if (tpInsc == "1" && lido <= 8) return 8; // CNPJ root
    return 14;                                // CNPJ, CAEPF
}

// An absent contract node leaves k exactly as it was; otherwise every field is read from the child
// nodes of c.
void LeContrato(const TNo& c, TContrato& k) {
    if (!c) return;
    const TNo emp = c.Filho("ideEmpregador");
    const std::string tp = emp.Texto("tpInsc");
    k.ideEmpregador.TpInsc = ValorDe<tpTpInsc>(tp);
    // The digits actually present choose the padded width: for tpInsc "1", "12345678" keeps width
    // 8, while a 12-digit "123456780001" is padded back to 14.
    k.ideEmpregador.NrInsc = emp.Numero("nrInsc", TamanhoInscricao(tp, SoNumeros(emp.Texto("nrInsc")).size()));

    const TNo trab = c.Filho("trabalhador");
    k.trabalhador.cpfTrab = trab.Numero("cpfTrab", 11);
    k.trabalhador.nisTrab = trab.Numero("nisTrab", 11);
    k.trabalhador.nmTrab = trab.Texto("nmTrab");
    k.InfoDeficiencia.infoCota = c.Filho("infoDeficiencia").Texto("infoCota");
    k.vinculo.Matricula = c.Filho("vinculo").Texto("matricula");

    const TNo cel = c.Filho("infoCeletista");
    k.InfoCeletista.dtAdm = cel.Data("dtAdm");
    k.InfoCeletista.TpRegJor = ValorDe<tpTpRegJor>(cel.Texto("tpRegJor"));
    k.InfoCeletista.dtBase = cel.Data("dtBase");
    k.InfoCeletista.cnpjSindCategProf = cel.Numero("cnpjSindCategProf", 14);

    const TNo est = c.Filho("infoEstatutario");
    k.InfoEstatutario.dtPosse = est.Data("dtPosse");
    k.InfoEstatutario.dtExercicio = est.Data("dtExercicio");

    const TNo ic = c.Filho("infoContrato");
    k.InfoContrato.codCateg = ic.Texto("codCateg");
    const TNo cargo = ic.Filho("cargo");
    k.InfoContrato.Cargo = {cargo.Texto("codCargo"), cargo.Texto("nmCargo"), cargo.Texto("codCBO")};
    const TNo funcao = ic.Filho("funcao");
    k.InfoContrato.Funcao = {funcao.Texto("codFuncao"), funcao.Texto("dscFuncao"), funcao.Texto("codCBO")};

    const TNo rem = c.Filho("remuneracao");
    k.Remuneracao.vrSalFx = rem.Decimal("vrSalFx");
    k.Remuneracao.UndSalFixo = ValorDe<tpUndSalFixo>(rem.Texto("undSalFixo"));
    k.Remuneracao.DscSalVar = rem.Texto("dscSalVar");

    const TNo dur = c.Filho("duracao");
    k.Duracao.TpContr = ValorDe<tpTpContr>(dur.Texto("tpContr"));
    k.Duracao.dtTerm = dur.Data("dtTerm");
    k.Duracao.clauAssegTexto = dur.Texto("clauAsseg");
    // A missing clauAsseg is converted as "N", while clauAssegTexto keeps the empty text as it was
    // returned.
    k.Duracao.clauAsseg = ValorDe<tpSimNao>(k.Duracao.clauAssegTexto.empty() ? "N" : k.Duracao.clauAssegTexto);

    const TNo local = c.Filho("localTrabGeral");
    const std::string tpLocal = local.Texto("tpInsc");
    k.LocalTrabGeral.TpInsc = ValorDe<tpTpInsc>(tpLocal);
    // Passing 14 as the digit count means a type "1" location always gets width 14, never the
    // 8-digit root width.
    k.LocalTrabGeral.NrInsc = local.Numero("nrInsc", TamanhoInscricao(tpLocal, 14));
    k.LocalTrabGeral.Cnae = local.Numero("cnae", 7);

    const TNo hc = c.Filho("horContratual");
    k.HorContratual.QtdHrsSem = hc.Decimal("qtdHrsSem");
    k.HorContratual.TpJornada = ValorDe<tpTpJornada>(hc.Texto("tpJornada"));
    k.HorContratual.DscTpJorn = hc.Texto("dscTpJorn");
    k.HorContratual.TMPParcTexto = hc.Texto("tmpParc");
    const std::string& tmp = k.HorContratual.TMPParcTexto;
    // "N" and "n" are not among the codes 0 to 3, so they are mapped straight to not part-time;
    // any other text, including "S", is converted by ValorDe.
    k.HorContratual.TMPParc = (tmp == "N" || tmp == "n") ? tpTmpParc::tpNaoeTempoParcial : ValorDe<tpTmpParc>(tmp);
    for (const TNo& h : hc.Filhos("horario")) {
        auto& hor = k.HorContratual.horario.emplace_back();
        hor.dia = ValorDe<tpTpDia>(h.Texto("dia"));
        hor.codHorContrat = h.Texto("codHorContrat");
        hor.hrEntr = h.Texto("hrEntr");
        hor.hrSaida = h.Texto("hrSaida");
        hor.durJornada = static_cast<int>(h.Inteiro("durJornada"));
        hor.perHorFlexivel = h.Texto("perHorFlexivel");
        for (const TNo& i : h.Filhos("horarioIntervalo")) {
            auto& iv = hor.horarioIntervalo.emplace_back();
            iv.TpInterv = ValorDe<tpTpIntervalo>(i.Texto("tpInterv"));
            iv.DurInterv = static_cast<int>(i.Inteiro("durInterv"));
            iv.IniInterv = i.Texto("iniInterv");
            iv.TermInterv = i.Texto("termInterv");
        }
    }
}

bool Booleano(const std::string& v) {
    // Only these four spellings count as true; any other text, such as "false", "N" or "0", gives
    // false.
    return v == "true" || v == "1" || v == "S" || v == "s";
}

void LeEvento(const TNo& e, TRetEventosCollectionItem& item) {
    item.IDEvento = e.Atributo("Id");
    const std::string dupl = Trim(e.Atributo("evtDupl"));
    // evtDupl changes only when the attribute is present and not blank, so a missing attribute
    // keeps the default false.
    if (!dupl.empty()) item.evtDupl = Booleano(dupl);

    // evento/retornoEvento (the wrapper) / eSocial / retornoEvento (the event's return).
    TNo ret = e.Filho("retornoEvento");
    // When the wrapper holds an eSocial document, ret moves down to that document's inner
    // retornoEvento; otherwise ret stays the wrapper itself.
    if (const TNo doc = ret.Filho("eSocial")) ret = doc.Filho("retornoEvento");
    if (ret) {
        retorno::LeInscricao(ret.Filho("ideEmpregador"), item.IdeEmpregador);
        const TNo rec = ret.Filho("recepcao");
        item.Recepcao.tpAmb = ValorDe<TpTpAmb>(rec.Texto("tpAmb"));
        item.Recepcao.dhRecepcao = rec.DataHora("dhRecepcao");
        item.Recepcao.versaoAplicRecepcao = rec.Texto("versaoAppRecepcao");
        item.Recepcao.Protocolo = rec.Texto("protocoloEnvioLote");
        const TNo proc = ret.Filho("processamento");
        item.Processamento.cdResposta = static_cast<int>(proc.Inteiro("cdResposta"));
        item.Processamento.descResposta = proc.Texto("descResposta");
        item.Processamento.versaoAplicProcLote = proc.Texto("versaoAppProcessamento");
        item.Processamento.dhProcessamento = proc.DataHora("dhProcessamento");
        retorno::LeOcorrencias(proc.Filho("ocorrencias"), item.Processamento.Ocorrencias);
        const TNo recibo = ret.Filho("recibo");
        item.Recibo.nrRecibo = recibo.Texto("nrRecibo");
        item.Recibo.Hash = recibo.Texto("hash");
        LeContrato(recibo.Filho("contrato"), item.Recibo.Contrato);
    }

    // Each tot element adds an item, even when CriaTotalizador gives no reader for its tipo; in
    // that case Evento stays null and TipoEvento reports teS1000.
    for (const TNo& t : e.Filhos("tot")) {
        auto& tot = item.tot.emplace_back();
        tot.tipo = t.Atributo("tipo");
        tot.XML = t.XmlPrimeiroFilho();
        tot.Evento = CriaTotalizador(tot.tipo);
        if (tot.Evento) tot.Evento->SetXml(tot.XML);
    }
}

} // namespace

bool TRetConsultaLote::LerXml() {
    try {
        TDocumentoXml doc;
        // A file that does not load, or a document without the result element, returns false
        // before any field is touched.
        if (!doc.Carrega(Leitor.Arquivo)) return false;
        const TNo raiz = doc.Raiz().Busca("retornoProcessamentoLoteEventos");
        if (!raiz) return false;
        retorno::LeInscricao(raiz.Filho("ideEmpregador"), IdeEmpregador);
        retorno::LeInscricao(raiz.Filho("ideTransmissor"), IdeTransmissor);
        retorno::LeStatus(raiz.Filho("status"), Status);
        retorno::LeDadosRecepcao(raiz.Filho("dadosRecepcaoLote"), DadosRecLote);
        DadosProcLote.versaoAplicProcLote =
            raiz.Filho("dadosProcessamentoLote").Texto("versaoAplicativoProcessamentoLote");
        // RetEventos is appended to, not cleared, so reading again adds to the events already
        // held; an exception leaves the fields filled so far in place.
        for (const TNo& e : raiz.Filho("retornoEventos").Filhos("evento"))
            LeEvento(e, RetEventos.emplace_back());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tarvex

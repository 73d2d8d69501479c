/*
 * Reads the receipt of a sent batch. LerXml loads Leitor.Arquivo, finds the
 * retornoEnvioLoteEventos element and gives each child group to a small reader in namespace
 * retorno. Each reader writes into its matching member. The totalizer readers reuse LeInscricao
 * for their employer group.
 */
#include "transmission/esRetEnvioLote.h"

#include "esocial/TabelaConversao.h"
#include "transmission/NoXml.h"

namespace tarvex {

namespace retorno {

void LeInscricao(const TNo& no, TInscricao& insc) {
    // A null node returns before any write, so insc keeps what it already held.
    if (!no) return;
    insc.TpInsc = ValorDe<tpTpInsc>(no.Texto("tpInsc"));
    insc.NrInsc = no.Texto("nrInsc");
}

void LeOcorrencias(const TNo& ocorrencias, std::vector<TOcorrenciasCollectionItem>& lista) {
    for (const TNo& o : ocorrencias.Filhos("ocorrencia")) {
        // Items are appended and the list is never cleared, so reading the same status twice holds
        // every occurrence twice.
        auto& item = lista.emplace_back();
        item.Codigo = static_cast<int>(o.Inteiro("codigo"));
        item.Descricao = o.Texto("descricao");
        item.Tipo = static_cast<std::uint8_t>(o.Inteiro("tipo"));
        item.Localizacao = o.Texto("localizacao");
    }
}

void LeStatus(const TNo& status, TStatus& s) {
    if (!status) return;
    s.cdResposta = static_cast<int>(status.Inteiro("cdResposta"));
    s.descResposta = status.Texto("descResposta");
    s.tempoEstimadoConclusao = static_cast<int>(status.Inteiro("tempoEstimadoConclusao"));
    LeOcorrencias(status.Filho("ocorrencias"), s.Ocorrencias);
}

void LeDadosRecepcao(const TNo& dados, TDadosRecepcaoLote& d) {
    if (!dados) return;
    d.dhRecepcao = dados.DataHora("dhRecepcao");
    d.versaoAplicRecepcao = dados.Texto("versaoAplicativoRecepcao");
    d.Protocolo = dados.Texto("protocoloEnvio");
}

} // namespace retorno

bool TRetEnvioLote::LerXml() {
    // Any std::exception from loading or reading becomes false. Groups read before the throw keep
    // their new values.
    try {
        TDocumentoXml doc;
        if (!doc.Carrega(Leitor.Arquivo)) return false;
        const TNo raiz = doc.Raiz().Busca("retornoEnvioLoteEventos");
        if (!raiz) return false;
        // The four groups are independent, so their order does not matter. A missing group leaves
        // its member untouched.
        retorno::LeInscricao(raiz.Filho("ideEmpregador"), IdeEmpregador);
        retorno::LeInscricao(raiz.Filho("ideTransmissor"), IdeTransmissor);
        retorno::LeStatus(raiz.Filho("status"), Status);
        retorno::LeDadosRecepcao(raiz.Filho("dadosRecepcaoLote"), DadosRecLote);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tarvex

/*
 * Implements the container operations by walking the collections that each container registered,
 * and TEventos, which runs them over its four containers in the fixed order Iniciais, Tabelas,
 * NaoPeriodicos, Periodicos. Collections reach a container's private list and component only
 * through the two friend functions below. SaveToFiles fills Gerados with one entry per saved
 * event, in the same order the events were written.
 */
#include "esocial/eSocialEventos.h"

#include "common/Documentos.h"
#include "esocial/EeSocialException.h"
#include "esocial/TeSocialComponenteBase.h"

namespace tarvex {

TeSocialComponenteBase& ComponenteDoContainer(TContainerEventos& dono) {
    return dono.componente_;
}

// Counting, clearing, generating and saving all visit collections in the order they were
// registered here.
void RegistraColecao(TContainerEventos& dono, TColecaoEventosBase* colecao) {
    dono.colecoes_.push_back(colecao);
}

int TContainerEventos::Count() const {
    int n = 0;
    for (const TColecaoEventosBase* c : colecoes_)
        n += c->Count();
    return n;
}

void TContainerEventos::Clear() {
    for (TColecaoEventosBase* c : colecoes_)
        c->Clear();
}

void TContainerEventos::GerarXMLs() {
    for (TColecaoEventosBase* c : colecoes_)
        for (int i = 0; i < c->Count(); ++i)
            c->Evento(i).GerarXML();
}

void TContainerEventos::SaveToFiles(TGeradosCollection& Gerados) {
    TConfiguracoeseSocial& conf = componente_.Configuracoes;
    // The folder is computed once per call, from the employer id and the current time, so every
    // event of this container lands in the same folder.
    const std::string pasta =
        PathComDelimitador(conf.Arquivos.GetPatheSocial(conf.Geral.IdEmpregador, TDateTime::Agora()));
    for (TColecaoEventosBase* c : colecoes_) {
        for (int i = 0; i < c->Count(); ++i) {
            TeSocialEvento& evento = c->Evento(i);
            // Example: item 2 of the S-1000 collection gives the folder, then SoNumeros of its Id,
            // then "-S-1000-2". The index restarts in each collection, and the type text keeps the
            // names of different collections apart.
            const std::string pathNome =
                pasta + SoNumeros(evento.Id) + "-" + TextoDe(c->TipoEvento()) + "-" + std::to_string(i);
            evento.SaveToFile(pathNome);
            TGeradosCollectionItem& g = Gerados.Add();
            g.TipoEvento = c->TipoEvento();
            g.PathNome = pathNome;
            g.XML = evento.XML();
        }
    }
}

TEventos::TEventos(TeSocialComponenteBase& componente)
    : Iniciais(componente), Tabelas(componente), NaoPeriodicos(componente), Periodicos(componente),
      componente_(componente) {}

int TEventos::Count() const {
    return Iniciais.Count() + Tabelas.Count() + NaoPeriodicos.Count() + Periodicos.Count();
}

void TEventos::Clear() {
    Iniciais.Clear();
    Tabelas.Clear();
    NaoPeriodicos.Clear();
    Periodicos.Clear();
    // Unlike the containers' Clear, this also empties the list of written files.
    Gerados.Clear();
}

void TEventos::GerarXMLs() {
    // Refreshed from the configuration before any event is generated, so generation sees the
    // employer type set at the time of this call.
    TipoEmpregador = componente_.Configuracoes.Geral.TipoEmpregador;
    Iniciais.GerarXMLs();
    Tabelas.GerarXMLs();
    NaoPeriodicos.GerarXMLs();
    Periodicos.GerarXMLs();
}

void TEventos::SaveToFiles() {
    // Emptied first, so Gerados lists only the files written by this call.
    Gerados.Clear();
    Iniciais.SaveToFiles(Gerados);
    Tabelas.SaveToFiles(Gerados);
    NaoPeriodicos.SaveToFiles(Gerados);
    Periodicos.SaveToFiles(Gerados);
}

TColecaoEventosBase* TEventos::Colecao(TTipoEvento tipo) {
    switch (tipo) {
#define TARVEX_CASO_EVENTO(Container, Codigo, Classe, Acessor)                                                         \
    case TTipoEvento::te##Codigo:                                                                                      \
        return &Container.Codigo;
        TARVEX_EVENTOS(TARVEX_CASO_EVENTO)
#undef TARVEX_CASO_EVENTO
    default:
        // A type without a collection gives nullptr, which Adicionar turns into an
        // EeSocialException.
        return nullptr;
    }
}

TeSocialEvento& TEventos::Adicionar(TTipoEvento tipo) {
    TColecaoEventosBase* c = Colecao(tipo);
    if (!c) throw EeSocialException("Evento não suportado: " + TextoDe(tipo));
    return c->AdicionarEvento();
}

} // namespace tarvex

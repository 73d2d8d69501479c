/*
 * Fills sample table events for trials. Cabecalho writes the identification that every event
 * shares (operation, environment, emitting process, version and the employer's CNPJ) from
 * TDadosExemplo. ExemploS1000 adds the employer's registration, contact and software house on top
 * of it. AdicionaExemplosTabelas appends one S-1000 item to Iniciais.S1000 and fills its event.
 */
#include "esocial/ExemplosTabelas.h"

namespace tarvex {

namespace {

// A template, so any event with ideEvento and ideEmpregador members gets the same header.
template <class TEvento> void Cabecalho(TEvento& e, TModoLancamento modo, const TDadosExemplo& d) {
    e.ModoLancamento = modo;
    e.ideEvento.TpAmb = d.TpAmb;
    e.ideEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.ideEvento.VerProc = d.VerProc;
    e.ideEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.ideEmpregador.NrInsc = d.CNPJ;
}

constexpr const char* NOVA_VALIDADE = "2026-07";
constexpr const char* INICIO_VALIDADE = "2026-01";

} // namespace

void ExemploS1000(TevtInfoEmpregador& e, TModoLancamento modo, const TDadosExemplo& d) {
    Cabecalho(e, modo, d);
    TInfoEmpregador& info = e.infoEmpregador;
    info.idePeriodo.IniValid = INICIO_VALIDADE;
    TInfoCadastro& c = info.infoCadastro;
    c.NmRazao = "EMPRESA EXEMPLO LTDA";
    c.ClassTrib = TpClassTrib::ct99;
    c.NatJurid = "2062";
    c.IndCoop = TpIndCoop::icNaoecooperativa;
    c.IndConstr = TpIndConstr::iconNaoeConstrutora;
    c.IndDesFolha = TpIndDesFolha::idfNaoAplicavel;
    c.IndOptRegEletron = TpIndOptRegEletron::iorOptoupeloregistro;
    c.IndEntEd = tpSimNao::tpNao;
    c.IndEtt = tpSimNao::tpNao;
    c.Contato.NmCtt = "JOSÉ DA SILVA";
    c.Contato.CpfCtt = "12345678909";
    c.Contato.FoneFixo = "1133334444";
    c.Contato.Email = "rh@empresa-exemplo.com.br";
    TSoftwareHouse& s = c.SoftwareHouse.Add();
    s.CnpjSoftHouse = "11444777000161";
    s.NmRazao = "SOFTWARE DE FOLHA LTDA";
    s.NmCont = "MARIA SOUZA";
    s.Telefone = "1132221111";
    c.InfoComplementares.SituacaoPJ().IndSitPJ = tpIndSitPJ::isPJSitNormal;
    // Only an alteration fills novaValidade, and it uses a later month than IniValid.
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

int AdicionaExemplosTabelas(TEventos& eventos, TModoLancamento modo, const TDadosExemplo& d) {
    ExemploS1000(eventos.Iniciais.S1000.Add().evtInfoEmpregador(), modo, d);
    // Returns 1, the number of events it appended.
    return 1;
}

} // namespace tarvex

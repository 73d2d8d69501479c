/*
 * Builds sample worker events. Cabecalho fills the identification, TrabalhadorExemplo the personal
 * data, and ExemploS2200 adds the contract on top of both. AdicionaExemploTrabalhador dispatches
 * on the event type through the non-periodic event list. It appends an item to the matching
 * container and fills it through PreencheExemplo, which calls the ExemploTrabalhador overload for
 * that event class when one exists and throws invalid_argument when none does.
 * AdicionaExemplosTrabalhadores repeats this for each type in TiposTrabalhador.
 */
#include "esocial/ExemplosTrabalhadores.h"

#include <iterator>
#include <stdexcept>

namespace tarvex {

namespace {

template <class TEvento> void Cabecalho(TEvento& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    e.IdeEvento.indRetif = retificacao;
    // Only a rectification carries the receipt number; an original leaves NrRecibo as it is.
    if (retificacao == tpIndRetificacao::ireRetificacao) e.IdeEvento.NrRecibo = RECIBO_EXEMPLO;
    e.IdeEvento.TpAmb = d.TpAmb;
    e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.IdeEvento.VerProc = d.VerProc;
    e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.IdeEmpregador.NrInsc = d.CNPJ;
}

// A foreign worker living in São Paulo, with two dependants and a hearing disability.
void TrabalhadorExemplo(TTrabalhador& t) {
    t.CpfTrab = "12345678909";
    t.NisTrab = "12345678919";
    t.NmTrab = "JUAN PÉREZ GONZÁLEZ";
    t.Sexo = "M";
    t.RacaCor = 1;
    t.EstCiv = 2;
    t.GrauInstr = "09";
    t.IndPriEmpr = tpSimNao::tpNao;
    TNascimento& n = t.Nascimento;
    n.dtNascto = TDateTime::Data(1988, 4, 12);
    n.PaisNascto = "063"; // Argentina
    n.PaisNac = "063";
    n.NmMae = "MARÍA GONZÁLEZ";
    n.NmPai = "CARLOS PÉREZ";
    TRNE& rne = t.Documentos.RNE;
    rne.NrRne = "V1234567";
    rne.OrgaoEmissor = "DPF/SP";
    rne.DtExped = TDateTime::Data(2019, 8, 20);
    TCNH& cnh = t.Documentos.CNH;
    cnh.nrRegCnh = "01234567890";
    cnh.ufCnh = tpuf::ufSP;
    cnh.DtValid = TDateTime::Data(2029, 5, 31);
    cnh.dtPriHab = TDateTime::Data(2020, 2, 3);
    cnh.categoriaCnh = tpCnh::cnAB;
    TBrasil& b = t.Endereco.Brasil;
    b.TpLograd = "R";
    b.DscLograd = "RUA DOS PINHEIROS";
    b.NrLograd = "1200";
    b.Complemento = "APTO 52";
    b.Bairro = "PINHEIROS";
    b.Cep = "05422001";
    b.CodMunic = 3550308;
    b.UF = tpuf::ufSP;
    TTrabEstrangeiro& e = t.TrabEstrangeiro;
    e.DtChegada = TDateTime::Data(2019, 7, 1);
    e.ClassTrabEstrang = tpClassTrabEstrang::ctVistoPermanente;
    e.CasadoBr = "S";
    e.FilhosBr = "S";
    TInfoDeficiencia& def = t.InfoDeficiencia;
    def.DefAuditiva = tpSimNao::tpSim;
    def.infoCota = tpSimNao::tpSim;
    def.Observacao = "Perda auditiva bilateral moderada";
    // Dependants are appended in order, spouse first, then child; the child is given no cpfDep.
    TDependenteCollectionItem& conjuge = t.Dependente.Add();
    conjuge.tpDep = tpTpDep::tdConjuge;
    conjuge.nmDep = "ANA LUCIA PÉREZ";
    conjuge.dtNascto = TDateTime::Data(1990, 9, 30);
    conjuge.cpfDep = "98765432100";
    conjuge.depIRRF = tpSimNao::tpSim;
    conjuge.depSF = tpSimNao::tpNao;
    conjuge.incTrab = tpSimNao::tpNao;
    TDependenteCollectionItem& filho = t.Dependente.Add();
    filho.tpDep = tpTpDep::tdFilhoOuEnteado;
    filho.nmDep = "LUCAS PÉREZ";
    filho.dtNascto = TDateTime::Data(2021, 1, 15);
    filho.depIRRF = tpSimNao::tpSim;
    filho.depSF = tpSimNao::tpSim;
    filho.incTrab = tpSimNao::tpNao;
    t.Contato.FonePrinc = "11987654321";
    t.Contato.EmailPrinc = "juan.perez@example.com";
}

} // namespace

void ExemploS2200(TEvtAdmissao& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    Cabecalho(e, retificacao, d);
    // The worker data does not depend on the rectification choice; only Cabecalho varies with it.
    TrabalhadorExemplo(e.Trabalhador);
    TVinculo& v = e.Vinculo;
    v.Matricula = "000123";
    v.TpRegTrab = tpTpRegTrab::trCLT;
    v.TpRegPrev = tpTpRegPrev::rpRGPS;
    v.cadIni = tpSimNao::tpNao;
    TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
    c.DtAdm = TDateTime::Data(2026, 12, 1);
    c.TpAdmissao = tpTpAdmissao::taAdmissao;
    c.IndAdmissao = tpTpIndAdmissao::iaNormal;
    c.TpRegJor = tpTpRegJor::rjSubmetidosHorarioTrabalho;
    c.NatAtividade = tpNatAtividade::navUrbano;
    c.dtBase = 5;
    c.cnpjSindCategProf = "33683111000107";
    c.FGTS.OpcFGTS = tpOpcFGTS::ofOptante;
    c.FGTS.DtOpcFGTS = TDateTime::Data(2026, 12, 1);
    TInfoContrato& k = v.InfoContrato;
    k.CodCargo = "CARGO01";
    k.CodFuncao = "FUNC01";
    k.CodCateg = 101;
    k.Remuneracao.VrSalFx = Currency::DePonto("2350.75");
    k.Remuneracao.UndSalFixo = tpUndSalFixo::sfPorMes;
    k.Duracao.TpContr = tpTpContr::PrazoDeterminado;
    k.Duracao.dtTerm = TDateTime::Data(2027, 2, 28);
    k.Duracao.clauAssec = tpSimNao::tpNao;
    k.LocalTrabalho.LocalTrabGeral.TpInsc = tpTpInsc::tiCNPJ;
    k.LocalTrabalho.LocalTrabGeral.NrInsc = d.CNPJ;
    // Part time: 25 hours a week, mornings with an interval (HOR0800 of the schedule table).
    THorContratual& h = k.HorContratual;
    h.QtdHrsSem = Currency::DePonto("25");
    h.TpJornada = tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos;
    h.tmpParc = tpTmpParc::tpLimitado25HorasSemanais;
    // One horario item per weekday, all pointing at the same schedule code, which makes five
    // items.
    for (tpTpDia dia : {tpTpDia::diSegundaFeira, tpTpDia::diTercaFeira, tpTpDia::diQuartaFeira, tpTpDia::diQuintaFeira,
                        tpTpDia::diSextaFeira}) {
        THorarioItem& i = h.horario.Add();
        i.Dia = dia;
        i.CodHorContrat = "HOR0800";
    }
    // The worker's union uses the same CNPJ as cnpjSindCategProf.
    k.FiliacaoSindical.Add().CnpjSindTrab = "33683111000107";
    k.observacoes.Add().observacao = "Contrato de experiência de 90 dias";
}

namespace {

template <class TEvento>
void PreencheExemplo(TEvento& e, tpIndRetificacao retificacao, const TDadosExemplo& d, TTipoEvento tipo) {
    // The requires-expression is checked per event class when the template is instantiated. A
    // class with a matching ExemploTrabalhador gets its example, and any other class still
    // compiles but throws at run time, which lets the dispatch switch cover every non-periodic
    // event.
    if constexpr (requires { ExemploTrabalhador(e, retificacao, d); })
        ExemploTrabalhador(e, retificacao, d);
    else
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
}

} // namespace

// This is the overload that PreencheExemplo detects for S-2200; an example for another class needs
// an overload of the same shape.
void ExemploTrabalhador(TEvtAdmissao& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS2200(e, r, d);
}

TeSocialEvento& AdicionaExemploTrabalhador(TEventos& ev, TTipoEvento tipo, tpIndRetificacao retificacao,
                                           const TDadosExemplo& d) {
    switch (tipo) {
// Each line of the non-periodic list becomes one case that appends an item to
// ev.NaoPeriodicos.<code>, fills its Evento() and returns it; the accessor argument is not used
// here.
#define TARVEX_EXEMPLO_TRABALHADOR(Container, Codigo, Classe, Acessor)                                                 \
    case TTipoEvento::te##Codigo: {                                                                                    \
        Classe& evento = ev.Container.Codigo.Add().Evento();                                                           \
        PreencheExemplo(evento, retificacao, d, tipo);                                                                 \
        return evento;                                                                                                 \
    }
        // The item is appended before it is filled, so a type without an example leaves an empty
        // event in its container when PreencheExemplo throws.
        TARVEX_EVENTOS_NAOPERIODICOS(TARVEX_EXEMPLO_TRABALHADOR)
#undef TARVEX_EXEMPLO_TRABALHADOR
    default:
        // Types outside the non-periodic list land here and append nothing.
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
    }
}

int AdicionaExemplosTrabalhadores(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    for (TTipoEvento tipo : TiposTrabalhador)
        AdicionaExemploTrabalhador(eventos, tipo, retificacao, d);
    // The count is the size of TiposTrabalhador, because each type either appends exactly one
    // event or throws.
    return static_cast<int>(std::size(TiposTrabalhador));
}

} // namespace tarvex

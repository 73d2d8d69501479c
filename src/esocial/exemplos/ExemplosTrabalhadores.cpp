/*
 * Fills the worker events S-2190, S-2200, S-2205, S-2206, S-2300 and S-2306 with fixed example
 * data, either as originals or as rectifications. Most examples write their header through
 * CabecalhoTrabalhador, and S-2200 and S-2205 share the person data of TrabalhadorExemplo. The
 * contracts refer to codes of the table examples (CARGO01, FUNC01, HOR0800) and to the same CNPJ
 * and CPF. AdicionaExemploTrabalhador turns a TTipoEvento into a filled event through the
 * non-periodic event list, and PreencheExemplo chooses at compile time between an
 * ExemploTrabalhador overload and an exception. AdicionaExemplosTrabalhadores runs this over
 * TiposTrabalhador and drops S-2190 when rectifying.
 */
#include "esocial/exemplos/ExemplosTrabalhadores.h"

#include <stdexcept>

namespace tarvex {

namespace {

// A foreign worker living in São Paulo, with two dependants and a hearing disability.
void TrabalhadorExemplo(TTrabalhador& t) {
    // This CPF, equal to CPF_EMPREGADO, also identifies the worker in S-2190 and S-2206 and the
    // trainee's supervisor in S-2306, so these values must change together.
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
    // The foreign worker is documented by an RNE and a CNH and gets no RG, unlike the S-2300
    // worker.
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
    // Together with the birth country above, this group completes the foreign-worker data. S-2205
    // keeps the group but clears its arrival date.
    TTrabEstrangeiro& e = t.TrabEstrangeiro;
    e.DtChegada = TDateTime::Data(2019, 7, 1);
    e.ClassTrabEstrang = tpClassTrabEstrang::ctVistoPermanente;
    e.CasadoBr = "S";
    e.FilhosBr = "S";
    TInfoDeficiencia& def = t.InfoDeficiencia;
    def.DefAuditiva = tpSimNao::tpSim;
    def.infoCota = tpSimNao::tpSim;
    def.Observacao = "Perda auditiva bilateral moderada";
    // Each Add appends and returns a new dependant. The spouse has a CPF and counts only for
    // depIRRF, while the child below has no CPF and counts for both depIRRF and depSF.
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
    CabecalhoTrabalhador(e, retificacao, d);
    // The person data comes whole from TrabalhadorExemplo, which S-2205 shares.
    TrabalhadorExemplo(e.Trabalhador);
    TVinculo& v = e.Vinculo;
    v.Matricula = "000123";
    v.TpRegTrab = tpTpRegTrab::trCLT;
    v.TpRegPrev = tpTpRegPrev::rpRGPS;
    v.cadIni = tpSimNao::tpNao;
    TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
    // The admission day is repeated in the FGTS option date and in S-2190, which announces this
    // same admission.
    c.DtAdm = TDateTime::Data(2026, 12, 1);
    c.TpAdmissao = tpTpAdmissao::taAdmissao;
    c.IndAdmissao = tpTpIndAdmissao::iaNormal;
    c.TpRegJor = tpTpRegJor::rjSubmetidosHorarioTrabalho;
    c.NatAtividade = tpNatAtividade::navUrbano;
    c.dtBase = 5;
    c.cnpjSindCategProf = "33683111000107";
    c.FGTS.OpcFGTS = tpOpcFGTS::ofOptante;
    c.FGTS.DtOpcFGTS = TDateTime::Data(2026, 12, 1);
    // CodCargo and CodFuncao point to the S-1030 and S-1040 entries, so those table examples must
    // carry these codes.
    TInfoContrato& k = v.InfoContrato;
    k.CodCargo = "CARGO01";
    k.CodFuncao = "FUNC01";
    k.CodCateg = 101;
    k.Remuneracao.VrSalFx = Currency::DePonto("2350.75");
    k.Remuneracao.UndSalFixo = tpUndSalFixo::sfPorMes;
    // The fixed term comes with its end date dtTerm. S-2206 later switches to an indefinite term
    // and sets no end date.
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
    // There is one horario item per weekday, Monday to Friday, and each names the HOR0800 schedule
    // of S-1050.
    for (tpTpDia dia : {tpTpDia::diSegundaFeira, tpTpDia::diTercaFeira, tpTpDia::diQuartaFeira, tpTpDia::diQuintaFeira,
                        tpTpDia::diSextaFeira}) {
        THorarioItem& i = h.horario.Add();
        i.Dia = dia;
        i.CodHorContrat = "HOR0800";
    }
    // The worker's union CNPJ is the same as cnpjSindCategProf above.
    k.FiliacaoSindical.Add().CnpjSindTrab = "33683111000107";
    k.observacoes.Add().observacao = "Contrato de experiência de 90 dias";
}

// S-2190 has no indRetif or receipt, so it writes its header by hand instead of through
// CabecalhoTrabalhador, and the rectification argument goes unnamed. Its CPF, birth date and
// admission day match those of S-2200.
void ExemploS2190(TEvtAdmPrelim& e, tpIndRetificacao, const TDadosExemplo& d) {
    e.IdeEvento.TpAmb = d.TpAmb;
    e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.IdeEvento.VerProc = d.VerProc;
    e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.IdeEmpregador.NrInsc = d.CNPJ;
    e.InfoRegPrelim.cpfTrab = "12345678909";
    e.InfoRegPrelim.dtNascto = TDateTime::Data(1988, 4, 12);
    e.InfoRegPrelim.dtAdm = TDateTime::Data(2026, 12, 1);
}

void ExemploS2205(TEvtAltCadastral& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoTrabalhador(e, retificacao, d);
    e.dtAlteracao = TDateTime::Data(2026, 12, 10);
    e.IdeTrabalhador.cpfTrab = "12345678909";
    // TrabalhadorExemplo must run first, because it rewrites the whole person. The lines after it
    // then replace only the fields that changed.
    TrabalhadorExemplo(e.Trabalhador);
    TTrabalhador& t = e.Trabalhador;
    t.EstCiv = 2;
    t.Endereco.Brasil.DscLograd = "AVENIDA PAULISTA";
    t.Endereco.Brasil.NrLograd = "900";
    t.Endereco.Brasil.TpLograd = "AV";
    // The complement is emptied so that the old apartment does not carry over into the new
    // address.
    t.Endereco.Brasil.Complemento = "";
    t.Endereco.Brasil.Bairro = "BELA VISTA";
    t.Endereco.Brasil.Cep = "01310100";
    // The arrival date became optional: the group stays, written from the classification.
    t.TrabEstrangeiro.DtChegada = TDateTime();
    t.Aposentadoria.TrabAposent = tpSimNao::tpNao;
}

void ExemploS2206(TEvtAltContratual& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoTrabalhador(e, retificacao, d);
    // The link is named by the CPF, NIS and matrícula exactly as admitted in S-2200.
    e.IdeVinculo.cpfTrab = "12345678909";
    e.IdeVinculo.nisTrab = "12345678919";
    e.IdeVinculo.matricula = "000123";
    TAltContratual& a = e.AltContratual;
    // The alteration and its effect fall on the same day.
    a.dtALteracao = TDateTime::Data(2027, 3, 1);
    a.dtEf = TDateTime::Data(2027, 3, 1);
    a.dscAlt = "Efetivação após o contrato de experiência com reajuste";
    a.Vinculo.TpRegPrev = tpTpRegPrev::rpRGPS;
    TInfoCeletista& c = a.infoRegimeTrab.InfoCeletista;
    c.TpRegJor = tpTpRegJor::rjSubmetidosHorarioTrabalho;
    c.NatAtividade = tpNatAtividade::navUrbano;
    c.dtBase = 5;
    c.cnpjSindCategProf = "33683111000107";
    TInfoContratoS2206& k = a.infoContrato;
    k.CodCargo = "CARGO01";
    k.CodFuncao = "FUNC01";
    k.CodCateg = 101;
    // The raise is 10 percent of the S-2200 salary: 2350.75 × 1.10 = 2585.825, which rounds to
    // 2585.83.
    k.Remuneracao.VrSalFx = Currency::DePonto("2585.83");
    k.Remuneracao.UndSalFixo = tpUndSalFixo::sfPorMes;
    // The term is indefinite, so unlike S-2200 no dtTerm or clauAssec is set.
    k.Duracao.TpContr = tpTpContr::PrazoIndeterminado;
    k.LocalTrabalho.LocalTrabGeral.TpInsc = tpTpInsc::tiCNPJ;
    k.LocalTrabalho.LocalTrabGeral.NrInsc = d.CNPJ;
    // This is full time: 44 weekly hours with tmpParc saying the job is not part time, against 25
    // hours and the 25-hour limit in S-2200.
    k.HorContratual.QtdHrsSem = Currency::DePonto("44");
    k.HorContratual.TpJornada = tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos;
    k.HorContratual.tmpParc = tpTmpParc::tpNaoeTempoParcial;
    for (tpTpDia dia : {tpTpDia::diSegundaFeira, tpTpDia::diTercaFeira, tpTpDia::diQuartaFeira, tpTpDia::diQuintaFeira,
                        tpTpDia::diSextaFeira}) {
        THorarioItem& i = k.HorContratual.horario.Add();
        i.Dia = dia;
        i.CodHorContrat = "HOR0800";
    }
    k.FiliacaoSindical.Add().CnpjSindTrab = "33683111000107";
}

// A different worker is filled here field by field, without TrabalhadorExemplo. This worker has an
// RG instead of an RNE, a birth municipality and UF, and no dependants.
void ExemploS2300(TEvtTSVInicio& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoTrabalhador(e, retificacao, d);
    TTrabalhador& t = e.Trabalhador;
    t.CpfTrab = "52998224725";
    t.NisTrab = "10987654321";
    t.NmTrab = "ROBERTO ALVES MONTEIRO";
    t.Sexo = "M";
    t.RacaCor = 1;
    t.EstCiv = 0; // not given: left out
    t.GrauInstr = "11";
    t.Nascimento.dtNascto = TDateTime::Data(1970, 11, 2);
    t.Nascimento.codMunic = 3304557;
    t.Nascimento.UF = "RJ";
    t.Nascimento.PaisNascto = "105";
    t.Nascimento.PaisNac = "105";
    t.Nascimento.NmMae = "HELENA ALVES";
    t.Documentos.RG.NrRg = "123456789";
    t.Documentos.RG.OrgaoEmissor = "SSP/RJ";
    TBrasil& b = t.Endereco.Brasil;
    b.TpLograd = "R";
    b.DscLograd = "RUA VOLUNTÁRIOS DA PÁTRIA";
    b.NrLograd = "45";
    b.Bairro = "BOTAFOGO";
    b.Cep = "22270000";
    b.CodMunic = 3304557;
    b.UF = tpuf::ufRJ;
    t.Contato.EmailPrinc = "roberto.monteiro@example.com";
    TinfoTSVInicio& i = e.infoTSVInicio;
    i.cadIni = tpSimNao::tpNao;
    i.codCateg = 721; // director without employment link, with FGTS
    i.dtInicio = TDateTime::Data(2026, 12, 1);
    i.natAtividade = tpNatAtividade::navUrbano; // not written for category 721
    TinfoComplementares& c = i.infoComplementares;
    c.cargoFuncao.codCargo = "CARGO01";
    c.Remuneracao.VrSalFx = Currency::DePonto("18500.5");
    c.Remuneracao.UndSalFixo = tpUndSalFixo::sfPorMes;
    // FGTS is an optional group reached through Fgts(), and it is filled with the same option day
    // as the start date.
    c.Fgts().OpcFGTS = tpOpcFGTS::ofOptante;
    c.Fgts().DtOpcFGTS = TDateTime::Data(2026, 12, 1);
}

// The trainee is identified by CPF plus category, with no matrícula. Only the supervisor's CPF,
// which belongs to the S-2200 employee, ties this event to the other examples.
void ExemploS2306(TEvtTSVAltContr& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoTrabalhador(e, retificacao, d);
    e.IdeTrabSemVinc.cpfTrab = "11144477735";
    e.IdeTrabSemVinc.codCateg = 901; // trainee
    TinfoTSVAlteracao& a = e.infoTSVAlteracao;
    a.dtAlteracao = TDateTime::Data(2027, 1, 15);
    TinfoEstagiario& s = a.infoComplementares.infoEstagiario;
    s.natEstagio = tpNatEstagio::neNaoObrigatorio;
    s.nivEstagio = tpNivelEstagio::nvSuperior;
    s.areaAtuacao = "Departamento pessoal";
    s.nrApol = "APL-2026-7781";
    s.vlrBolsa = Currency::DePonto("1650");
    s.dtPrevTerm = TDateTime::Data(2027, 12, 20);
    s.instEnsino.nmRazao = "UNIVERSIDADE EXEMPLO DE SÃO PAULO";
    s.instEnsino.dscLograd = "RUA DA CONSOLAÇÃO";
    s.instEnsino.nrLograd = "930";
    s.instEnsino.Cep = "01302907";
    s.instEnsino.codMunic = 3550308;
    s.instEnsino.Uf = "SP";
    s.supervisorEstagio.cpfSupervisor = "12345678909";
    s.supervisorEstagio.nmSuperv = "JUAN PÉREZ GONZÁLEZ";
}

// Only S-2190 returns false; every other type, with or without an example, counts as having a
// rectification.
bool TemRetificacao(TTipoEvento tipo) {
    return tipo != TTipoEvento::teS2190;
}

namespace {

// The requires-expression tests at compile time whether an ExemploTrabalhador overload accepts the
// event class. The macro below expands a case for every non-periodic event, but only classes with
// an overload get a filler, and the rest compile to the runtime throw. A new overload is therefore
// all an event needs to gain an example.
template <class TEvento>
void PreencheExemplo(TEvento& e, tpIndRetificacao retificacao, const TDadosExemplo& d, TTipoEvento tipo) {
    if constexpr (requires { ExemploTrabalhador(e, retificacao, d); })
        ExemploTrabalhador(e, retificacao, d);
    else
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
}

} // namespace

// The examples by event class, for the dispatch from the event list.
void ExemploTrabalhador(TEvtAdmPrelim& e, tpIndRetificacao r, const TDadosExemplo& d) {
    // There is one overload per event class, each forwarding to its ExemploS code function, so
    // that PreencheExemplo can pick the filler by type.
    ExemploS2190(e, r, d);
}
void ExemploTrabalhador(TEvtAdmissao& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS2200(e, r, d);
}
void ExemploTrabalhador(TEvtAltCadastral& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS2205(e, r, d);
}
void ExemploTrabalhador(TEvtAltContratual& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS2206(e, r, d);
}
void ExemploTrabalhador(TEvtTSVInicio& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS2300(e, r, d);
}
void ExemploTrabalhador(TEvtTSVAltContr& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS2306(e, r, d);
}

TeSocialEvento& AdicionaExemploTrabalhador(TEventos& ev, TTipoEvento tipo, tpIndRetificacao retificacao,
                                           const TDadosExemplo& d) {
    switch (tipo) {
#define TARVEX_EXEMPLO_TRABALHADOR(Container, Codigo, Classe, Acessor)                                                 \
    case TTipoEvento::te##Codigo: {                                                                                    \
        Classe& evento = ev.Container.Codigo.Add().Evento();                                                           \
        PreencheExemplo(evento, retificacao, d, tipo);                                                                 \
        return evento;                                                                                                 \
    }
        // Each case adds a new item to the event's container and takes its Evento. It fills the
        // event through PreencheExemplo and returns it as a TeSocialEvento reference.
        TARVEX_EVENTOS_NAOPERIODICOS(TARVEX_EXEMPLO_TRABALHADOR)
#undef TARVEX_EXEMPLO_TRABALHADOR
    default:
        // Types outside the non-periodic list throw here without adding anything.
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
    }
}

// Only the events actually added are counted: six for originals, and five for rectifications
// because S-2190 is skipped.
int AdicionaExemplosTrabalhadores(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    int n = 0;
    for (TTipoEvento tipo : TiposTrabalhador) {
        // An original always takes every type; only a rectification consults TemRetificacao.
        if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacao(tipo)) continue;
        AdicionaExemploTrabalhador(eventos, tipo, retificacao, d);
        ++n;
    }
    return n;
}

} // namespace tarvex

/*
 * Fills the eSocial table events S-1000, S-1005, S-1010, S-1020, S-1030, S-1050 and S-1070 from
 * the current row of a data set. Each public builder comes in two overloads: the short one fetches
 * its data sets from ctx.dm and passes them to the full one. The full builder first calls Inicia,
 * which names the event in ctx and in the validation list and registers the run. It then adds one
 * event to its list in `eventos` (S-1000 clears its list first), fills the identification through
 * Cabecalho and the validity through Validade, maps the row's columns onto the event, and records
 * validation lines in ctx.validacoes. Every builder shown returns true; gaps in the data show up
 * as validation lines or as fields left unset.
 */
#include "builders/GeraTabelas.h"

#include "builders/TraducoesCodigos.h"
#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"

namespace tarvex::builders {

namespace {

using dbf::TConjuntoDados;

// Required columns go through Campo; TextoOpcional below is the variant for columns that may not
// exist in the table.
std::string Texto(TConjuntoDados& ds, const char* coluna) {
    return ds.Campo(coluna).AsString();
}

// A column some installations lack: absent reads as blank.
std::string TextoOpcional(TConjuntoDados& ds, const char* coluna) {
    // FindField yields a null pointer for an absent column, so the blank fallback needs no
    // exception handling.
    auto c = ds.FindField(coluna);
    return c ? c->AsString() : std::string();
}

// Narrows the column's integer value to int, the type used for the Id sequence and the numeric
// fields it fills.
int Inteiro(TConjuntoDados& ds, const char* coluna) {
    return static_cast<int>(ds.Campo(coluna).AsInteger());
}

// Position of a text in a list of codes, or -1.
int Posicao(const std::string& texto, std::initializer_list<const char*> lista) {
    // Callers cast the returned position straight to an enum, so each list's order must follow its
    // enum's order. Example: Posicao("2", {"0","1","2","3"}) gives 2; "" or "9" gives -1 and the
    // caller leaves the field unset.
    int i = 0;
    for (const char* c : lista) {
        if (texto == c) return i;
        ++i;
    }
    return -1;
}

// rdgOperacao: 1 alteration, 2 exclusion, any other index inclusion.
int Operacao(const TContextoBuilder& ctx) {
    // Example: an operacao of 1 gives 1 and 2 gives 2, while 0, 3 or -1 all give 0 (inclusion).
    return ctx.operacao == 1 || ctx.operacao == 2 ? ctx.operacao : 0;
}

// Turns 0/1/2 from Operacao into the launch mode: 1 alteration, 2 exclusion, anything else
// inclusion.
TModoLancamento Modo(int operacao) {
    return operacao == 1 ? TModoLancamento::mlAlteracao
                         : (operacao == 2 ? TModoLancamento::mlExclusao : TModoLancamento::mlInclusao);
}

// Steps 1 and 2 of every builder: what is being built, progress line, run registration.
void Inicia(TContextoBuilder& ctx, const char* codigo, const std::string& descricao, int tipoReg, const char* tipo,
            const std::string& chave) {
    // The code and description go into ctx before DefineEvento, so validation lines added later by
    // the builder are filed under this event.
    ctx.sEvento_Codigo = codigo;
    ctx.sEvento_Descricao = descricao;
    ctx.i_TIPO_REG = tipoReg;
    ctx.validacoes.DefineEvento(codigo, descricao);
    // The progress line appears only when the flag is on and a callback is set; S-1000 and S-1020
    // raise the flag just before calling Inicia, while the other builders keep whatever value it
    // already has.
    if (ctx.eMostraMsgAguarde && ctx.mostraAndamento) ctx.mostraAndamento("");
    // The registration reads the operation as it stands at this point, so S-1000's later reset of
    // ctx.operacao does not change its own registration.
    ctx.dm.RegistraEventoGerado(Operacao(ctx), ctx.retificacao, tipoReg, tipo, codigo, chave);
}

// Step 4: identifier placeholder, sequence, ideEvento, ideEmpregador, operation.
void Cabecalho(const TContextoBuilder& ctx, TEventoTabela& e, const int* sequencial) {
    // The sequence is written only for a non-null pointer; every builder here passes one. The
    // employer is always identified by CNPJ, and the approval (homologação) setting selects
    // restricted production.
    e.Id = "1";
    if (sequencial) e.Sequencial = *sequencial;
    e.ideEvento.TpAmb = ctx.ambienteHomologacao ? TpTpAmb::taProducaoRestrita : TpTpAmb::taProducao;
    e.ideEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.ideEvento.VerProc = "1.0";
    e.ideEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.ideEmpregador.NrInsc = BuscaInscricaoEmpregador(ctx);
    e.ModoLancamento = Modo(Operacao(ctx));
}

// Step 5: the record's validity, the company's default start when its own is blank.
void Validade(const TContextoBuilder& ctx, TConjuntoDados& ds, const char* colIni, const char* colFim,
              std::string& iniValid, std::string& fimValid) {
    // Example: a blank INIVALID takes ctx.iniValidTabelas and a filled one is kept. A blank end
    // date leaves fimValid untouched, so the event keeps the value it already had.
    const std::string ini = Texto(ds, colIni);
    iniValid = TextoVazio(ini) ? ctx.iniValidTabelas : ini;
    const std::string fim = Texto(ds, colFim);
    if (!TextoVazio(fim)) fimValid = fim;
}

tpSimNao SimNao(const std::string& texto) {
    // Only the exact text "S" means yes; "s", blank or any other text gives Não.
    return texto == "S" ? tpSimNao::tpSim : tpSimNao::tpNao;
}

// The kind of a RAT/FAP process: its number compared with "1" and "2"; no column of its own.
void ProcessoRatFap(TConjuntoDados& ds, const char* colNr, const char* colSusp, TProcAdmJud& (TAliqGilRat::*grupo)(),
                    TAliqGilRat& aliq) {
    // With a blank process number the group accessor is never called. A number other than "1" or
    // "2" still fills nrProc and codSusp but leaves tpProc unset.
    const std::string nr = Texto(ds, colNr);
    if (TextoVazio(nr)) return;
    TProcAdmJud& p = (aliq.*grupo)();
    if (nr == "1")
        p.tpProc = tpTpProc::tpAdministrativo;
    else if (nr == "2")
        p.tpProc = tpTpProc::tpJudicial;
    p.nrProc = nr;
    p.codSusp = Texto(ds, colSusp);
}

} // namespace

// ---------------------------------------------------------------- S-1000

bool GeraS1000(TContextoBuilder& ctx, TEventos& eventos) {
    // Uses the S-1000 table and the company data set held by the data module.
    return GeraS1000(ctx, eventos, ctx.dm.adst_S1000(), ctx.dm.adst_DADOS());
}

bool GeraS1000(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& es, TConjuntoDados& dados) {
    // NO_REG serves twice: as text for the run key and the description, and as an integer for the
    // Id sequence.
    const std::string chave = Texto(es, "NO_REG");
    // Raised before Inicia so that this event shows its progress line.
    ctx.eMostraMsgAguarde = true;
    Inicia(ctx, "S-1000", "Empresa Raiz:" + chave, 56, "Empresa", chave);

    // S-1000 keeps a single employer event per batch; the other builders append to their lists.
    eventos.Iniciais.S1000.Clear();
    TevtInfoEmpregador& e = eventos.Iniciais.S1000.Add().evtInfoEmpregador();
    const int seq = Inteiro(es, "NO_REG");
    Cabecalho(ctx, e, &seq);
    Validade(ctx, es, "INIVALID", "FIMVALID", e.infoEmpregador.idePeriodo.IniValid,
             e.infoEmpregador.idePeriodo.FimValid);

    TInfoCadastro& info = e.infoEmpregador.infoCadastro;
    // Three cases: a normal send fills name and tax class; exclusion in approval sends the fixed
    // removal name with class 00; exclusion in production leaves both unset.
    if (!ctx.excluirS1000) {
        info.NmRazao = ctx.nomeEmpresa;
        info.ClassTrib = BuscaClassTrib(ctx.validacoes, Texto(es, "CLASSTRIB"));
    } else if (ctx.ambienteHomologacao) {
        // Removal of the employer from the restricted production base. This event's operation was
        // already taken; the reset acts on the events built after it.
        ctx.operacao = 0;
        ctx.grupo = 0;
        info.NmRazao = "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita";
        info.ClassTrib = TpClassTrib::ct00;
        if (ctx.linhaAguarde) ctx.linhaAguarde("Esta operação pode falhar se tiver Consulta de Protocolo Pendentes");
    }
    // In production the removal leaves the name empty: its validation line stops the batch.

    info.NatJurid = Texto(es, "NATJURID");
    // INDCOOP "0" to "3" map by position; any other text leaves IndCoop unset.
    const int coop = Posicao(Texto(es, "INDCOOP"), {"0", "1", "2", "3"});
    if (coop >= 0) info.IndCoop = static_cast<TpIndCoop>(coop);
    // Only "0" selects the negative option in these three flags; blank or any other text selects
    // the positive one.
    info.IndConstr =
        Texto(es, "INDCONSTR") == "0" ? TpIndConstr::iconNaoeConstrutora : TpIndConstr::iconEmpresaConstrutora;
    info.IndDesFolha =
        Texto(es, "INDDESFOL") == "0" ? TpIndDesFolha::idfNaoAplicavel : TpIndDesFolha::idfEmpresaenquadradanosArt7_9;
    info.IndOptRegEletron =
        Texto(es, "INDOPREGP") == "0" ? TpIndOptRegEletron::iorNaooptou : TpIndOptRegEletron::iorOptoupeloregistro;
    info.IndEntEd = SimNao(Texto(es, "INDENTED"));
    const std::string ett = Texto(es, "INDETT");
    info.IndEtt = SimNao(ett);
    // The check reads NRREGETT from the company data set, which may lack the column, but the value
    // written comes from the S-1000 row.
    if (ett == "S" && !Trim(TextoOpcional(dados, "NRREGETT")).empty()) info.nrRegEtt = Texto(es, "NRREGETT");

    info.Contato.NmCtt = Texto(es, "NMCTT");
    info.Contato.CpfCtt = Texto(es, "CPFCTT");
    info.Contato.FoneFixo = Texto(es, "FONEFIXO");
    info.Contato.FoneCel = Texto(es, "FONECEL");
    info.Contato.Email = Texto(es, "EMAIL");

    // The software-house block is a copy of the one configured in ctx, added as the only entry of
    // its list.
    TSoftwareHouse& sh = info.SoftwareHouse.Add();
    sh = ctx.softwareHouse;

    const std::string sitPJ = Texto(es, "INDSITPJ");
    // The PF situation is read only when INDSITPJ is blank. A filled INDSITPJ outside "0" to "4"
    // therefore sets neither situation.
    const int pj = Posicao(sitPJ, {"0", "1", "2", "3", "4"});
    if (pj >= 0) info.InfoComplementares.SituacaoPJ().IndSitPJ = static_cast<tpIndSitPJ>(pj);
    if (TextoVazio(sitPJ)) {
        const int pf = Posicao(Texto(es, "INDSITPF"), {"0", "1", "2"});
        if (pf >= 0) info.InfoComplementares.SituacaoPF().IndSitPF = static_cast<tpIndSitPF>(pf);
    }

    // Each call records a field name with the value as built, so blank required fields can be
    // reported in the validation list.
    ctx.validacoes.AdicionaValidacao("NmRazao", info.NmRazao, "");
    ctx.validacoes.AdicionaValidacao("NmCtt", info.Contato.NmCtt, "");
    ctx.validacoes.AdicionaValidacao("CpfCtt", info.Contato.CpfCtt, "");
    ctx.validacoes.AdicionaValidacao("NatJurid", info.NatJurid, "");
    return true;
}

// ---------------------------------------------------------------- S-1005

bool GeraS1005(TContextoBuilder& ctx, TEventos& eventos) {
    return GeraS1005(ctx, eventos, ctx.dm.Tabela("adst_S1005"));
}

// Unlike S-1000, this builder appends one establishment per call without clearing earlier ones.
bool GeraS1005(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& es) {
    const std::string chave = Texto(es, "NO_REG");
    Inicia(ctx, "S-1005", "Empresa/Departamento/Seção: " + chave, 57, "Estabelecimentos/CEI", chave);

    TEvtTabEstab& e = eventos.Iniciais.S1005.Add().EvtTabEstab();
    const int seq = Inteiro(es, "NO_REG");
    Cabecalho(ctx, e, &seq);

    TInfoEstab& info = e.infoEstab;
    info.IdeEstab.tpInsc = BuscaTipoInscricao(Texto(es, "TPINSC"));
    info.IdeEstab.nrInsc = Texto(es, "NRINSC");
    Validade(ctx, es, "INIVALID", "FIMVALID", info.IdeEstab.iniValid, info.IdeEstab.fimValid);

    TDadosEstab& dados = info.DadosEstab;
    dados.cnaePrep = Texto(es, "CNAEPREP");
    TAliqGilRat& aliq = dados.aliqGilrat;
    const int rat = Inteiro(es, "ALIQRAT");
    // Example: ALIQRAT 3 gives arat3 and 2 gives arat2, while 1, 0 or any other value gives arat1.
    aliq.AliqRat = rat == 3 ? tpAliqRat::arat3 : (rat == 2 ? tpAliqRat::arat2 : tpAliqRat::arat1);
    aliq.Fap = es.Campo("FAP").AsCurrency();
    // The adjusted rate multiplies FAP by the raw ALIQRAT value, not by the enum chosen above.
    // Example: FAP 1.25 with ALIQRAT 3 gives 3.75, and ALIQRAT 0 gives 0.
    aliq.AliqRatAjust = aliq.Fap * static_cast<std::int64_t>(rat);
    // The R_ columns feed the RAT process group and the F_ columns feed the FAP group, through the
    // same routine.
    ProcessoRatFap(es, "R_NRPROC", "R_CODSUSP", &TAliqGilRat::ProcAdmJudRat, aliq);
    ProcessoRatFap(es, "F_NRPROC", "F_CODSUSP", &TAliqGilRat::ProcAdmJudFap, aliq);

    const std::string obra = Texto(es, "INDSUBSPOB");
    // Only "1" and "2" touch infoObra; any other value leaves the construction-work group alone.
    if (obra == "1")
        dados.infoObra().indSubstPatrObra = tpIndSubstPatronalObra::ispPatronalSubstituida;
    else if (obra == "2")
        dados.infoObra().indSubstPatrObra = tpIndSubstPatronalObra::ispPatronalNaoSubstituida;

    const std::string regPt = Texto(es, "REGPT");
    // The raw text is validated before it is mapped, so a blank REGPT is reported even though
    // regPt stays unset.
    ctx.validacoes.AdicionaValidacao("Tipo de Ponto", regPt, "");
    const int pt = Posicao(regPt, {"0", "1", "2", "3", "4", "5", "6"});
    if (pt >= 0) dados.infoTrab.regPt = static_cast<tpRegPt>(pt);

    TInfoApr& apr = dados.infoTrab.infoApr;
    const std::string contApr = Texto(es, "APR_CONT");
    // Apprentice quota codes "0" to "2" map by position; other texts leave contApr unset.
    const int ca = Posicao(contApr, {"0", "1", "2"});
    if (ca >= 0) apr.contApr = static_cast<tpContApr>(ca);
    const std::string aprProc = Texto(es, "APR_NRPROC");
    // The judicial process number is sent only with code "1" and a filled APR_NRPROC.
    if (contApr == "1" && !TextoVazio(aprProc)) apr.nrProcJud = aprProc;
    const std::string insEd = Texto(es, "NRINS_ED");
    // Example: with no ED inscription the answer is Não; with an inscription and CONTENTED "S" it
    // is Sim and one infoEntEduc entry is added; with an inscription and any other CONTENTED it is
    // Não.
    if (TextoVazio(insEd)) {
        apr.contEntEd = tpSimNao::tpNao;
    } else if (Texto(es, "CONTENTED") == "S") {
        apr.contEntEd = tpSimNao::tpSim;
        apr.infoEntEduc.Add().nrInsc = insEd;
    } else {
        apr.contEntEd = tpSimNao::tpNao;
    }

    const std::string contPcd = Texto(es, "PCD_CONT");
    // The codes are not consecutive, so the position picks from the table below. Example: "9" is
    // position 3 and gives cpcdObrigado. Any other text leaves the PCD group untouched.
    const int cp = Posicao(contPcd, {"0", "1", "2", "9"});
    if (cp >= 0) {
        static const tpContPCD valores[] = {tpContPCD::cpcdDispensado, tpContPCD::cpcdDispensadoParcialmente,
                                            tpContPCD::cpcdExigibilidadeSuspensa, tpContPCD::cpcdObrigado};
        dados.infoTrab.infoPCD().contPCD = valores[cp];
        const std::string pcdProc = Texto(es, "PCD_NRPROC");
        if (contPcd == "1" && !TextoVazio(pcdProc)) dados.infoTrab.infoPCD().nrProcJud = pcdProc;
    }

    // contPcd is validated as raw text, so a blank code is reported even when no PCD group was
    // created.
    ctx.validacoes.AdicionaValidacao("infoEstab.DadosEstab.cnaePrep", dados.cnaePrep, "");
    ctx.validacoes.AdicionaValidacao("infoEstab.DadosEstab.infoTrab.infoPCD.contPCD", contPcd, "");
    ctx.validacoes.AdicionaValidacao("infoEstab.DadosEstab.infoTrab.regPt", regPt, "");
    return true;
}

// ---------------------------------------------------------------- S-1010

bool GeraS1010(TContextoBuilder& ctx, TEventos& eventos) {
    // Reads the rubric query and the company data set, which supplies the CGC for the table id.
    return GeraS1010(ctx, eventos, ctx.dm.Consulta("adsq_Eventos"), ctx.dm.adst_DADOS());
}

bool GeraS1010(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& ev, TConjuntoDados& dadosEmpresa) {
    const std::string chave = Texto(ev, "CODIGO_EVE");
    Inicia(ctx, "S-1010", "Rubricas", 49, "Rubricas", chave);

    TEvtTabRubrica& e = eventos.Tabelas.S1010.Add().EvtTabRubrica();
    const int seq = Inteiro(ev, "CODIGO_EVE");
    Cabecalho(ctx, e, &seq);

    TInfoRubrica& info = e.InfoRubrica;
    info.ideRubrica.CodRubr = Texto(ev, "CD_ESOCIAL");
    // The branch number of the company's CNPJ (its digits 9 to 12), however CGC is formatted.
    const std::string cgc = LimpaFormatacao(Trim(Texto(dadosEmpresa, "CGC")));
    // An empty CGC falls back to "0001". Example: cleaned digits 12345678000190 give "0001", the
    // branch digits named in the comment above.
    info.ideRubrica.ideTabRubr = cgc.empty() ? std::string("0001") : SubTexto(cgc, 9, 4);
    Validade(ctx, ev, "INI_VALID", "FIM_VALID", info.ideRubrica.iniValid, info.ideRubrica.fimValid);

    TDadosRubrica& d = info.DadosRubrica;
    // Accents are stripped from the description before it goes into the event.
    d.dscRubr = RemoveAcentos(Texto(ev, "DESC_EVE"));
    const std::string nat = Texto(ev, "NATRUBR");
    // A blank NATRUBR is reported with an empty value, and natRubr stays unset.
    if (TextoVazio(nat))
        ctx.validacoes.AdicionaValidacao("natRubr", "", "");
    else
        d.natRubr = StrToInt(nat);

    const std::string tpRubr = Texto(ev, "TPRUBR");
    // With TPRUBR blank, TIPO_EVE "P" maps to earning and "D" to deduction; anything else adds a
    // validation line. A filled TPRUBR outside "1" to "4" leaves tpRubr unset and adds no line.
    if (TextoVazio(tpRubr)) {
        const std::string tipo = Texto(ev, "TIPO_EVE");
        if (tipo == "P")
            d.tpRubr = tpTpRubr::tpVencimento;
        else if (tipo == "D")
            d.tpRubr = tpTpRubr::tpDesconto;
        else
            ctx.validacoes.AdicionaValidacao("infoRubrica.DadosRubrica.tpRubr", "", " Não configurado no Folhix");
    } else {
        const int t = Posicao(tpRubr, {"1", "2", "3", "4"});
        if (t >= 0) d.tpRubr = static_cast<tpTpRubr>(t);
    }
    // The incidence codes are translated by helpers that receive the validation list, so each one
    // can report its own bad codes.
    d.codIncCP = CodIncCp(ctx.validacoes, Texto(ev, "CODINCCP"));
    d.codIncIRRF = codIncIRRF(ctx.validacoes, Texto(ev, "CODINCIRRF"));
    d.codIncFGTS = codIncFGTS(ctx.validacoes, Texto(ev, "CODINCFGTS"));
    d.codIncSIND = codIncSIND(ctx.validacoes, Texto(ev, "CODINCSIND"));
    // OBS is optional, so a table without it sends a blank observation.
    d.observacao = TextoOpcional(ev, "OBS");
    return true;
}

// ---------------------------------------------------------------- S-1020

bool GeraS1020(TContextoBuilder& ctx, TEventos& eventos) {
    return GeraS1020(ctx, eventos, ctx.dm.Tabela("adst_S1020"));
}

bool GeraS1020(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& es) {
    const std::string chave = Texto(es, "NO_REG");
    // Raised before Inicia so that lotação events also show their progress line.
    ctx.eMostraMsgAguarde = true;
    Inicia(ctx, "S-1020", "S-1020:" + chave, 47, "S-1020", chave);

    TevtTabLotacao& e = eventos.Tabelas.S1020.Add().EvtTabLotacao();
    const int seq = Inteiro(es, "NO_REG");
    Cabecalho(ctx, e, &seq);

    TInfoLotacao& info = e.infoLotacao;
    info.ideLotacao.codLotacao = Texto(es, "CD_ESOCIAL");
    Validade(ctx, es, "INIVALID", "FIMVALID", info.ideLotacao.iniValid, info.ideLotacao.fimValid);
    TDadosLotacao& d = info.dadosLotacao;
    d.tpLotacao = Texto(es, "TP_LOTA");
    const std::string nrIns = Texto(es, "O_NRINS");
    // tpInsc is looked at only when O_NRINS is filled; O_TPINS "1" to "4" then map to enum
    // positions 0 to 3.
    if (!TextoVazio(nrIns)) {
        d.nrInsc = nrIns;
        const int t = Posicao(Texto(es, "O_TPINS"), {"1", "2", "3", "4"});
        if (t >= 0) d.tpInsc = static_cast<tpTpInsc>(t);
    }
    d.fPasLotacao.Fpas = Texto(es, "FPAS");
    d.fPasLotacao.codTercs = Texto(es, "CDTERC");
    const std::string susp = Texto(es, "CDTERC_SUS");
    // The suspended third-party code is written only when filled, so a blank column leaves the
    // field unset.
    if (!TextoVazio(susp)) d.fPasLotacao.codTercsSusp = susp;

    ctx.validacoes.AdicionaValidacao("DadosLotacao.Fpas", d.fPasLotacao.Fpas, "");
    ctx.validacoes.AdicionaValidacao("DadosLotacao.codTercs", d.fPasLotacao.codTercs, "");
    ctx.validacoes.AdicionaValidacao("DadosLotacao.tpLotacao", d.tpLotacao, "");
    return true;
}

// ---------------------------------------------------------------- S-1030

bool GeraS1030(TContextoBuilder& ctx, TEventos& eventos) {
    return GeraS1030(ctx, eventos, ctx.dm.Tabela("adst_FUNCAO"));
}

bool GeraS1030(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& fc) {
    const std::string chave = Texto(fc, "COD_FUNC");
    // S-1030 adds no validation lines of its own.
    Inicia(ctx, "S-1030", "Funções ", 48, "Funções ", chave);

    TEvtTabCargo& e = eventos.Tabelas.S1030.Add().EvtTabCargo();
    const int seq = Inteiro(fc, "COD_FUNC");
    Cabecalho(ctx, e, &seq);
    e.InfoCargo.IdeCargo.CodCargo = Texto(fc, "CD_ESOCIAL");
    Validade(ctx, fc, "INI_VALID", "FIM_VALID", e.InfoCargo.IdeCargo.iniValid, e.InfoCargo.IdeCargo.fimValid);
    e.InfoCargo.DadosCargo.nmCargo = RemoveAcentos(Texto(fc, "DESC_FUNC"));
    e.InfoCargo.DadosCargo.codCBO = Texto(fc, "CBO_FUNC");
    return true;
}

// ---------------------------------------------------------------- S-1050

bool GeraS1050(TContextoBuilder& ctx, TEventos& eventos) {
    return GeraS1050(ctx, eventos, ctx.dm.Consulta("adsq_FOTABESC"));
}

bool GeraS1050(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& esc) {
    const std::string chave = Texto(esc, "COD_ESC");
    Inicia(ctx, "S-1050", "Horarios(FOTABESC) " + chave, 50, "FOTABESC", chave);

    // Unlike the other builders, this one reaches the event through EvtTabHorContratual.
    TEvtTabHorTur& e = eventos.Tabelas.S1050.Add().EvtTabHorContratual();
    const int seq = Inteiro(esc, "COD_ESC");
    Cabecalho(ctx, e, &seq);

    TInfoHorContratual& info = e.InfoHorContratual;
    info.ideHorContratual.codHorContrat = Texto(esc, "CD_ESOCIAL");
    Validade(ctx, esc, "INI_VALID", "FIM_VALID", info.ideHorContratual.iniValid, info.ideHorContratual.fimValid);
    TDadosHorContratual& d = info.dadosHorContratual;
    // Only the first entry and exit pair (ENT_01, SAI_01) is sent, with its formatting removed.
    d.hrEntr = LimpaFormatacao(Texto(esc, "ENT_01"));
    d.hrSaida = LimpaFormatacao(Texto(esc, "SAI_01"));
    d.durJornada = Inteiro(esc, "DURJORNADA");
    d.perHorFlexivel = SimNao(Texto(esc, "PERHORFLEX"));
    const std::string tpInterv = Texto(esc, "TPINTERV");
    // Example: "0" means no interval; "1" adds a fixed interval; "2", blank or any other text adds
    // a variable one. Either way exactly one interval entry is created.
    if (tpInterv != "0") {
        THorarioIntervalo& h = d.horarioIntervalo.Add();
        h.tpInterv = tpInterv == "1" ? tpTpIntervalo::tinHorarioFixo : tpTpIntervalo::tinHorarioVariavel;
        h.durInterv = Inteiro(esc, "DURINTERV");
        h.iniInterv = LimpaFormatacao(Texto(esc, "INIINTERV"));
        h.termInterv = LimpaFormatacao(Texto(esc, "TERMINTERV"));
    }

    ctx.validacoes.AdicionaValidacao("InfoHorContratual.dadosHorContratual.hrEntr ", d.hrEntr, "");
    ctx.validacoes.AdicionaValidacao("InfoHorContratual.dadosHorContratual.hrSaida ", d.hrSaida, "");
    // A zero work-day length is reported with an empty value.
    if (d.durJornada == 0) ctx.validacoes.AdicionaValidacao("InfoHorContratual.dadosHorContratual.durJornada ", "", "");
    return true;
}

// ---------------------------------------------------------------- S-1070

bool GeraS1070(TContextoBuilder& ctx, TEventos& eventos) {
    return GeraS1070(ctx, eventos, ctx.dm.Tabela("adst_ES_PROCJ"));
}

bool GeraS1070(TContextoBuilder& ctx, TEventos& eventos, TConjuntoDados& pj) {
    const std::string chave = Texto(pj, "COD_REG");
    Inicia(ctx, "S-1070", "Processos Judiciais", 55, "Processos Jud", chave);

    TEvtTabProcesso& e = eventos.Tabelas.S1070.Add().EvtTabProcesso();
    // The record's code as the Id's sequence, as the other table events do: the result of each
    // process of a batch then finds its own history row.
    const int seq = Inteiro(pj, "COD_REG");
    Cabecalho(ctx, e, &seq);

    TInfoProcesso& info = e.InfoProcesso;
    // TPPROC "1" to "3" map to enum positions 0 to 2; any other text leaves tpProc unset.
    const int tp = Posicao(Texto(pj, "TPPROC"), {"1", "2", "3"});
    if (tp >= 0) info.ideProcesso.tpProc = static_cast<tpTpProc>(tp);
    info.ideProcesso.nrProc = Texto(pj, "NRPROC");
    Validade(ctx, pj, "INI_VALID", "FIM_VALID", info.ideProcesso.iniValid, info.ideProcesso.fimValid);

    TDadosProc& d = info.dadosProc;
    const std::string autoria = Texto(pj, "INDAUTORI");
    if (autoria == "1")
        d.indAutoria = tpindAutoria::iaProprioContribuinte;
    else if (autoria == "2")
        d.indAutoria = tpindAutoria::iaOutraEntidade;
    // Example: INDMATPRO 3 gives enum position 2, and 99 gives impOutros. Values 0, 9 to 98 or
    // above 99 leave indMatProc unset.
    const int mat = Inteiro(pj, "INDMATPRO");
    if (mat >= 1 && mat <= 8)
        d.indMatProc = static_cast<tpIndMatProc>(mat - 1);
    else if (mat == 99)
        d.indMatProc = tpIndMatProc::impOutros;

    // The judicial data group is filled whatever tpProc turned out to be.
    TDadosProcJud& jud = d.DadosProcJud();
    jud.UfVara = Texto(pj, "UFVARA");
    jud.codMunic = Inteiro(pj, "CODMUNIC");
    jud.idVara = Texto(pj, "IDVARA");

    // Each process carries exactly one suspension entry, taken from the row's own columns.
    TInfoSusp& s = d.infoSusp().Add();
    s.codSusp = Texto(pj, "CODSUSP");
    s.indSusp = BuscacodSupessaoProcessoJudicial(ctx.validacoes, Texto(pj, "INDSUSP"));
    // The decision date is converted with StrToDate from the column's text.
    s.dtDecisao = StrToDate(Texto(pj, "DTDECISAO"));
    s.indDeposito = SimNao(Texto(pj, "INDDEPOS"));
    return true;
}

} // namespace tarvex::builders

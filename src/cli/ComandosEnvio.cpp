// Sending and querying subcommands: enviar (signed event files as one batch), consultar (one query
// of a protocol) and configurar (the "Dados da Empresa" settings). They open the company as the
// window does and configure the eSocial component with its settings. The certificate password or
// PIN comes from the keyring or the settings file, else TARVEX_SENHA or a prompt without echo; it
// is never taken from the command line nor shown.
#include "app/ConfiguraComponente.h"
#include "app/TCofreSenhas.h"
#include "app/TFormPrincipal.h"
#include "app/TPortaUITerminal.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/Senha.h"
#include "common/Arquivos.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "transmission/DFeSSLXmlSignLibXml2.h"

#include <filesystem>
#include <iostream>

namespace tarvex::cli {

namespace {

namespace fs = std::filesystem;

// The company open in a form model, its component configured; closed (hold released) at the end.
class TEmpresaAberta {
public:
    // Members are built in declaration order: porta_, dm_ and cofre_ come before form, which takes
    // references to them, and form comes before componente, which reads form.ConfigInicio().
    // Reordering the declarations would hand form unbuilt objects.
    explicit TEmpresaAberta(const std::string& pasta)
        : porta_(std::cin, std::cerr, std::cerr), cofre_(app::CriaCofreSistema()),
          form(porta_, dm_, *cofre_, app::ConfigInicioDoProcesso()),
          componente(form.ConfigInicio().pastaPrograma.string()) {
        form.FormCreate({pasta});
        // bFechar is checked first, so FormShow runs only if FormCreate did not ask to close. The
        // destructor does not run for a constructor that throws, so FormClose is called here
        // explicitly.
        if (form.bFechar || !form.FormShow()) {
            form.FormClose();
            throw CLI::RuntimeError(1);
        }
        // A password is asked for only when the settings hold none and a certificate is set. With
        // a PFX path the prompt asks for the certificate password; with only a token serial number
        // it asks for the PIN.
        if (form.dadosEmpresa.eCertificadoSenha.Vazia() && (!Trim(form.dadosEmpresa.edtCertificadoDiretorio).empty() ||
                                                            !Trim(form.dadosEmpresa.eCertificadoNoSerie).empty()))
            form.dadosEmpresa.eCertificadoSenha = LeSenha(
                Trim(form.dadosEmpresa.edtCertificadoDiretorio).empty() ? "PIN do token: " : "Senha do certificado: ");
        // Runs after the password is filled in, so the component receives it with the other
        // settings.
        app::ConfiguraComponenteeSocial(form, componente, memos);
        // The window shows these in a box; here they go to the error output.
        componente.OnMensagem = [](const std::string& m) { std::cerr << m << "\n"; };
    }
    // FormClose releases the company. Any exception is swallowed, because a destructor that throws
    // during stack unwinding would terminate the program.
    ~TEmpresaAberta() {
        try {
            form.FormClose();
        } catch (...) {
        }
    }
    TEmpresaAberta(const TEmpresaAberta&) = delete;
    TEmpresaAberta& operator=(const TEmpresaAberta&) = delete;

private:
    app::TPortaUITerminal porta_;
    payroll::TDMeSocial dm_;
    std::unique_ptr<app::TCofreSenhas> cofre_;

public:
    // Public, so the command functions can reach the form, its settings and the component
    // directly.
    app::TFormPrincipal form;
    TeSocialComponente componente;
    app::TMemosTransmissao memos;
};

// Sends the files as one batch of the given group, prints the reply, and ends with exit code 1
// when no protocol came back.
void Enviar(const std::string& pasta, int grupo, const std::vector<std::string>& arquivos) {
    // Every file is checked before the company is opened (and a password asked).
    for (const auto& a : arquivos) {
        // LeArquivoOperador reads at most kTamanhoMaximoXml. VerificaDocumento returns an error
        // only for a file it rejects, and the first rejected file stops the command with its
        // description.
        const std::string xml = LeArquivoOperador(a, kTamanhoMaximoXml);
        if (auto erro = TDFeSSLXmlSignLibXml2::VerificaDocumento(xml)) Falha("Arquivo " + a + ", " + erro->Descricao());
    }
    TEmpresaAberta e(pasta);
    TLoteEventos& lote = e.componente.WebServices.EnvioLote.Lote;
    // The batch is emptied before loading, so it holds only the events read from these files.
    lote.Clear();
    lote.ColetarDosContainers = false;
    for (const auto& a : arquivos) {
        // Comparing the count before and after each load finds a file that read without error but
        // added no event.
        const int antes = lote.Count();
        if (!lote.LoadFromFile(a)) Falha("Não foi possível ler o arquivo " + a);
        if (lote.Count() == antes) Falha("Arquivo: " + a + " não contém evento assinado (</eSocial>)");
    }
    e.componente.Enviar(grupo);
    const TRetEnvioLote& r = *e.componente.WebServices.EnvioLote.RetEnvioLote;
    for (const auto& l : app::LinhasRetornoEnvio(r))
        std::cout << l << "\n";
    std::cout.flush();
    // An empty or blank protocol means the batch was not accepted. The generic message is printed
    // only when ErroEnvio holds no error of its own.
    if (Trim(r.DadosRecLote.Protocolo).empty()) {
        if (e.componente.WebServices.ErroEnvio.empty()) std::cerr << "Não enviado: nenhum protocolo retornado\n";
        throw CLI::RuntimeError(1);
    }
}

// An empty date prints as an empty string; any other date prints in the form dd/mm/yyyy hh:nn:ss.
std::string Data(TDateTime d) {
    return d.Vazia() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

void Consultar(const std::string& pasta, const std::string& protocolo) {
    TEmpresaAberta e(pasta);
    try {
        // A failed query becomes a Falha with the exception's message, before any result is
        // printed.
        e.componente.Consultar(protocolo);
    } catch (const std::exception& ex) {
        Falha(ex.what());
    }
    const TRetConsultaLote& r = *e.componente.WebServices.ConsultaLote.RetConsultaLote;
    std::cout << "Código Retorno: " << r.Status.cdResposta << "\n"
              << "Mensagem: " << r.Status.descResposta << "\n";
    // The estimated time is printed only when the service gave a positive value.
    if (r.Status.tempoEstimadoConclusao > 0)
        std::cout << "Tempo estimado de conclusão: " << r.Status.tempoEstimadoConclusao << "\n";
    for (const auto& o : r.Status.Ocorrencias)
        std::cout << " - Ocorrência " << o.Codigo << " (" << static_cast<int>(o.Tipo) << "): " << o.Descricao
                  << (o.Localizacao.empty() ? "" : " [" + o.Localizacao + "]") << "\n";
    for (const auto& ev : r.RetEventos) {
        std::cout << "Evento " << ev.IDEvento << (ev.evtDupl ? " (duplicado)" : "") << "\n"
                  << " - Código: " << ev.Processamento.cdResposta << "\n"
                  << " - Descrição: " << ev.Processamento.descResposta << "\n"
                  << " - Processamento: " << Data(ev.Processamento.dhProcessamento) << "\n"
                  << " - Recibo: " << ev.Recibo.nrRecibo << "\n";
        for (const auto& o : ev.Processamento.Ocorrencias)
            std::cout << " - Ocorrência " << o.Codigo << " (" << static_cast<int>(o.Tipo) << "): " << o.Descricao
                      << (o.Localizacao.empty() ? "" : " [" + o.Localizacao + "]") << "\n";
        for (const auto& t : ev.tot) {
            std::cout << " - Totalizador " << t.tipo;
            // Each totalizer is printed by its event type, found by dynamic_cast. A type not
            // handled here prints only its tipo.
            if (auto* s = dynamic_cast<const TEvtBasesTrab*>(t.Evento.get())) {
                std::cout << " " << s->Id << " CPF " << s->cpfTrab;
                for (const auto& c : s->infoCpCalc)
                    std::cout << " | CR " << c.tpCR << " contribuição " << c.vrCpSeg.ParaTexto(2) << " descontado "
                              << c.vrDescSeg.ParaTexto(2);
            } else if (auto* s2 = dynamic_cast<const TEvtIrrfBenef*>(t.Evento.get())) {
                std::cout << " " << s2->Id << " recibo base " << s2->IdeEvento.nrRecArqBase;
            } else if (auto* s11 = dynamic_cast<const TEvtCS*>(t.Evento.get())) {
                std::cout << " " << s11->Id << " recibo base " << s11->nrRecArqBase << " | contribuição "
                          << s11->infoCPSeg.vrCpSeg.ParaTexto(2) << " descontado "
                          << s11->infoCPSeg.vrDescCP.ParaTexto(2);
                for (const auto& c : s11->infoCRContrib)
                    std::cout << " | CR " << c.tpCR << " " << c.vrCR.ParaTexto(2);
            } else if (auto* s12 = dynamic_cast<const TEvtIrrf*>(t.Evento.get())) {
                std::cout << " " << s12->Id << " recibo base " << s12->nrRecArqBase;
                for (const auto& c : s12->infoCRContrib)
                    std::cout << " | CR " << c.tpCR << " " << c.vrCR.ParaTexto(2);
            }
            std::cout << "\n";
        }
    }
    std::cout.flush();
}

// An empty string means the option was not given.
struct TOpcoesConfigurar {
    std::string pasta, pfx, serie, uf, transmissor, versao, ssl, acServidor;
};

// The password itself is never printed, only whether one is set. The version label is item 1 when
// Versao020402 is true, else item 0. A negative SSL type prints as empty.
void Mostra(const app::TFormDadosEmpresa& d) {
    std::cout << "Certificado: " << d.edtCertificadoDiretorio << "\n"
              << "Senha: " << (d.eCertificadoSenha.Vazia() ? "(vazia)" : "(definida)") << "\n"
              << "No Serie: " << d.eCertificadoNoSerie << "\n"
              << "UF: " << d.edt_UF << "\n"
              << "ID. Transmissor: " << d.edt_IDTRANSMISSOR << "\n"
              << "Versão WebService: " << app::TFormDadosEmpresa::kItensVersaoWebService[d.Versao020402() ? 1 : 0]
              << "\n"
              << "SSLType: "
              << (d.cbSSLType >= 0 ? app::TFormDadosEmpresa::kItensSSLType[static_cast<std::size_t>(d.cbSSLType)] : "")
              << "\n"
              << "AC do servidor: " << d.edt_AC_SERVIDOR << "\n";
}

// Works on the settings file without opening the company. With no options it only shows the
// current settings; otherwise it validates, writes, reads back and shows them.
void Configurar(const TOpcoesConfigurar& o) {
    auto cofre = app::CriaCofreSistema();
    const app::TConfigInicio inicio = app::ConfigInicioDoProcesso();
    // The settings file sits in pastaIni, or in the program folder when pastaIni is empty.
    const fs::path ini =
        (inicio.pastaIni.empty() ? inicio.pastaPrograma : inicio.pastaIni) / app::TFormDadosEmpresa::kArquivoIni;
    // The folder, passed through Maiusculas, is the key under which this company's settings are
    // read and written.
    const std::string empresa = Maiusculas(o.pasta);
    app::TFormDadosEmpresa d;
    d.LeConfiguracoes(ini.string(), empresa, *cofre);
    const bool altera = !o.pfx.empty() || !o.serie.empty() || !o.uf.empty() || !o.transmissor.empty() ||
                        !o.versao.empty() || !o.ssl.empty() || !o.acServidor.empty();
    if (altera) {
        // --pfx and --serie exclude each other. Choosing one clears the other, so the settings
        // name a single certificate source.
        if (!o.pfx.empty()) {
            std::error_code ec;
            if (!fs::is_regular_file(o.pfx, ec)) Falha("Arquivo: " + o.pfx + " não encontrado");
            d.edtCertificadoDiretorio = fs::absolute(o.pfx).string();
            d.eCertificadoNoSerie.clear();
        } else if (!o.serie.empty()) {
            d.eCertificadoNoSerie = o.serie;
            d.edtCertificadoDiretorio.clear();
        }
        if (!o.pfx.empty() || !o.serie.empty()) {
            // Any change of certificate source asks for a new password or PIN. It is never read
            // from the command line.
            d.eCertificadoSenha = LeSenha(o.pfx.empty() ? "PIN do token: " : "Senha do certificado: ");
        }
        if (!o.uf.empty()) {
            // The UF is validated by setting it on a fresh object and reading it back. "sp "
            // becomes "SP" after Trim and Maiusculas, and a value the object does not keep fails
            // the comparison.
            TWebServicesConfeSocial ws;
            ws.SetUF("");
            const std::string uf = Maiusculas(Trim(o.uf));
            ws.SetUF(uf);
            if (ws.UF() != uf) Falha("UF inválida: " + o.uf);
            d.edt_UF = uf;
        }
        if (!o.transmissor.empty()) {
            // Only the digits count, so "11.444.777/0001-61" gives 14 digits and is accepted as a
            // CNPJ. Eleven digits is a CPF, and any other length is refused.
            const std::string t = SoNumeros(o.transmissor);
            if (t.size() != 11 && t.size() != 14) Falha("Transmissor inválido (CNPJ ou CPF): " + o.transmissor);
            d.edt_IDTRANSMISSOR = t;
        }
        // UmDe already limits --versao at parse time. The last branch refuses any other value
        // reaching this point.
        if (o.versao == "02_04_01")
            d.cVersaoWebService = 0;
        else if (o.versao == "02_04_02")
            d.cVersaoWebService = 1;
        else if (!o.versao.empty())
            Falha("Versão inválida: " + o.versao + " (use 02_04_01 ou 02_04_02)");
        if (!o.ssl.empty()) {
            // The SSL name is turned into its index in kItensSSLType, the list the --ssl check is
            // built from.
            int i = -1;
            for (std::size_t k = 0; k < app::TFormDadosEmpresa::kItensSSLType.size(); ++k)
                if (o.ssl == app::TFormDadosEmpresa::kItensSSLType[k]) i = static_cast<int>(k);
            if (i < 0) Falha("SSLType inválido: " + o.ssl);
            d.cbSSLType = i;
        }
        if (!o.acServidor.empty()) {
            std::error_code ec;
            if (!fs::is_regular_file(o.acServidor, ec)) Falha("Arquivo: " + o.acServidor + " não encontrado");
            d.edt_AC_SERVIDOR = fs::absolute(o.acServidor).string();
        }
        // The settings are written and read back, and the component is configured from what was
        // read. d then takes the stored values, so Mostra shows what the file now holds. Any
        // exception here gives one fixed message.
        try {
            d.GravaConfiguracoes(ini.string(), empresa, *cofre);
            app::TFormDadosEmpresa lido;
            lido.LeConfiguracoes(ini.string(), empresa, *cofre);
            // The component takes the settings as "Salvar" does; an expired certificate is warned of.
            TeSocialComponente componente(inicio.pastaPrograma.string());
            app::TPortaUITerminal porta(std::cin, std::cerr, std::cerr);
            app::TContextoComponente contexto;
            contexto.pastaPrograma = inicio.pastaPrograma.string();
            contexto.pastaEsquemas = inicio.pastaEsquemas.string();
            contexto.pastaIni = ini.parent_path().string();
            app::ConfiguraComponente(componente, lido, contexto, &porta);
            d = lido;
        } catch (const std::exception&) {
            Falha(" Falha ao gravar os dados do certificado. Contate um suporte! ");
        }
        std::cout << " Dados gravados com sucesso! \n";
    }
    Mostra(d);
}

} // namespace

void RegistraComandosEnvio(CLI::App& app) {
    // Local to this function: only the enviar callback uses these options.
    struct TOpcoesEnviar {
        std::string pasta;
        int grupo = 0;
        std::vector<std::string> arquivos;
    };
    auto o = std::make_shared<TOpcoesEnviar>();
    auto* enviar = app.add_subcommand("enviar", "Envia arquivos de eventos já assinados como um lote");
    enviar->add_option("PASTA_EMPRESA", o->pasta, "Pasta da empresa")->required()->check(NaoVazio());
    enviar->add_option("--grupo", o->grupo, "Grupo do lote: 1 tabelas, 2 não periódicos, 3 periódicos")
        ->option_text("1|2|3")
        ->required()
        ->check(Inteiro(1, 3));
    // Files are kept in command-line order, the order they are loaded into the batch.
    enviar->add_option("ARQ", o->arquivos, "Arquivos XML de eventos assinados (até 50)")->required();
    enviar->callback([o] {
        try {
            Enviar(o->pasta, o->grupo, o->arquivos);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
    Exemplos(enviar, {"enviar /srv/folha/FIRMA01 --grupo 1 S-1000-assinado.xml S-1005-assinado.xml"});

    auto pasta = std::make_shared<std::string>();
    auto protocolo = std::make_shared<std::string>();
    auto* consultar = app.add_subcommand("consultar", "Consulta o resultado do processamento de um lote");
    consultar->add_option("PASTA_EMPRESA", *pasta, "Pasta da empresa")->required()->check(NaoVazio());
    consultar->add_option("PROTOCOLO", *protocolo, "Protocolo de envio do lote")->required()->check(NaoVazio());
    consultar->callback([pasta, protocolo] {
        try {
            Consultar(*pasta, *protocolo);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
    Exemplos(consultar, {"consultar /srv/folha/FIRMA01 1.2.202405.0000000000000000001"});

    auto c = std::make_shared<TOpcoesConfigurar>();
    auto* configurar =
        app.add_subcommand("configurar", "Grava os dados da empresa (certificado, UF, transmissor...) ou os mostra");
    configurar->add_option("PASTA_EMPRESA", c->pasta, "Pasta da empresa")->required()->check(NaoVazio());
    auto* pfx = configurar->add_option("--pfx", c->pfx, "Arquivo PFX do certificado (a senha é pedida)")
                    ->option_text("ARQUIVO");
    auto* serie =
        configurar->add_option("--serie", c->serie, "Número de série do certificado no token (o PIN é pedido)")
            ->option_text("NÚMERO");
    // CLI11 refuses a command line that gives both --pfx and --serie.
    pfx->excludes(serie);
    configurar->add_option("--uf", c->uf, "UF do empregador")->option_text("UF");
    configurar->add_option("--transmissor", c->transmissor, "CNPJ ou CPF do transmissor")->option_text("CNPJ_CPF");
    configurar->add_option("--versao", c->versao, "Versão do leiaute: 02_04_01 ou 02_04_02")
        ->option_text("VERSÃO")
        ->check(UmDe({"02_04_01", "02_04_02"}));
    // The same list of SSL names feeds both the help text and the UmDe check, so the two always
    // agree. For example, two names would appear as "A, B".
    std::vector<std::string> tipos(app::TFormDadosEmpresa::kItensSSLType.begin(),
                                   app::TFormDadosEmpresa::kItensSSLType.end());
    std::string listaTipos;
    for (const auto& t : tipos)
        listaTipos += (listaTipos.empty() ? "" : ", ") + t;
    configurar->add_option("--ssl", c->ssl, "Protocolo TLS do envio: " + listaTipos)
        ->option_text("TIPO")
        ->check(UmDe(tipos));
    configurar->add_option("--ac-servidor", c->acServidor, "Arquivo PEM de autoridades do servidor")
        ->option_text("ARQUIVO");
    configurar->callback([c] {
        try {
            Configurar(*c);
        } catch (const CLI::Error&) {
            throw;
        } catch (const std::exception& e) {
            Falha(e.what());
        }
    });
    Exemplos(configurar, {"configurar /srv/folha/FIRMA01", "configurar /srv/folha/FIRMA01 --pfx empresa.pfx --uf SP "
                                                           "--transmissor 11444777000161 --versao 02_04_02"});
}

} // namespace tarvex::cli

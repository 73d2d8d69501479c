// tarvex-cli configurar / enviar / consultar as separate processes, over a made-up company, against
// the loopback HTTPS server (the service-address file beside "Tarvex.ini" aims the program at it).
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"
#include "support/EmpresaTeste.h"
#include "support/ServidorHttpsTeste.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using teste::Certificado;

// Wraps content in a SOAP body as op+"Response" holding op+"Result"; Soap("X", "<a/>") gives
// ...<XResponse><XResult><a/></XResult></XResponse>...
std::string Soap(const std::string& op, const std::string& conteudo) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op + "Response><" + op +
           "Result>" + conteudo + "</" + op + "Result></" + op + "Response></s:Body></s:Envelope>";
}

// The server, company, program copy and signed event are built once per suite; each test calls
// Configura to write the settings again.
class ComandosEnvio : public ::testing::Test {
protected:
    static inline std::unique_ptr<teste::TServidorHttps> servidor;
    static inline std::unique_ptr<teste::EmpresaTeste> emp;
    static inline std::string cli, evento;

    static void SetUpTestSuite() {
        // The server presents a chain certificate; Configura trusts raiz.pem as the server
        // authority so the HTTPS handshake succeeds.
        servidor =
            std::make_unique<teste::TServidorHttps>(Certificado("servidor-cadeia.pem"), Certificado("servidor.key"));
        emp = std::make_unique<teste::EmpresaTeste>("envio-cli");
        // A program folder of its own: the program and its "Schemas" folder.
        const std::string prog = teste::NovaPasta("programa-cli");
        fs::copy_file(TARVEX_BIN_DIR "/tarvex-cli", prog + "tarvex-cli");
        // The Schemas link sits beside the copied program, where it looks for its schemas.
        fs::create_directory_symlink(teste::PastaEsquemas(), prog + "Schemas");
        cli = prog + "tarvex-cli";
        const std::string porta = std::to_string(servidor->Porta());
        // Aims both services of the [eSocial_H] section at the loopback server's port.
        teste::GravaArquivo((emp->sistema / "eSocialServicos.ini").string(),
                            "[eSocial_H]\nEnviarLoteEventos=https://localhost:" + porta +
                                "/ws/cli-envio\nConsultarLoteEventos=https://localhost:" + porta +
                                "/ws/cli-consulta\n");
        // One signed event file.
        auto c = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
        // Salvar is off so generating the sample writes no files of its own.
        c->Configuracoes.Arquivos.Salvar = false;
        AdicionaExemplo(c->Eventos, TTipoEvento::teS1000, TModoLancamento::mlInclusao, TDadosExemplo{});
        c->Eventos.GerarXMLs();
        evento = teste::ArquivoTemporario("S1000-cli.xml");
        teste::GravaArquivo(evento, c->Eventos.Iniciais.S1000.Items(0).Evento().XML());
    }
    // Torn down in reverse order of creation.
    static void TearDownTestSuite() {
        emp.reset();
        servidor.reset();
    }

    teste::TSaida Cli(const std::string& args, const std::string& senha = "") {
        // Unsets DBUS_SESSION_BUS_ADDRESS and any inherited TARVEX_SENHA so only the explicit
        // password reaches the program; TARVEX_PASTA_INI selects the company's settings folder,
        // and stderr is merged into the captured text.
        return teste::Executa("env -u DBUS_SESSION_BUS_ADDRESS -u TARVEX_SENHA TARVEX_PASTA_INI='" +
                              emp->sistema.string() + "' " + (senha.empty() ? "" : "TARVEX_SENHA='" + senha + "' ") +
                              "'" + cli + "' " + args + " </dev/null 2>&1");
    }
    void Configura() {
        const auto s = Cli("configurar '" + emp->empresa.string() + "' --pfx '" + Certificado("empresa.pfx") +
                               "' --ac-servidor '" + Certificado("raiz.pem") + "' --versao 02_04_02 --uf sp",
                           teste::kSenhaPFX);
        // ASSERT here only leaves this helper; the calling test keeps running.
        ASSERT_EQ(s.codigo, 0) << s.texto;
    }
};

TEST_F(ComandosEnvio, ConfigurarGravaEMostraSemASenha) {
    Configura();
    const auto s = Cli("configurar '" + emp->empresa.string() + "'");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("Certificado: " + Certificado("empresa.pfx")), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("Senha: (definida)"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("UF: SP"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("Versão WebService: Versão 2.4.02"), std::string::npos) << s.texto;
    // The password is neither printed nor written to Tarvex.ini.
    EXPECT_EQ(s.texto.find(teste::kSenhaPFX), std::string::npos);
    EXPECT_EQ(teste::LeArquivo((emp->sistema / "Tarvex.ini").string()).find(teste::kSenhaPFX), std::string::npos);

    const auto ruim = Cli("configurar '" + emp->empresa.string() + "' --versao 3");
    // Exit code 2 marks a rejected argument.
    EXPECT_EQ(ruim.codigo, 2); // refused before anything is read or written
    EXPECT_NE(ruim.texto.find("--versao: \"3\" não é aceito (use 02_04_01, 02_04_02)"), std::string::npos)
        << ruim.texto;
}

TEST_F(ComandosEnvio, EnviarMostraORetornoEConsultar) {
    Configura();
    servidor->DefineResposta(
        "/ws/cli-envio",
        {200, "text/xml", Soap("EnviarLoteEventos", teste::DocumentoRetorno("retorno-envio-aceito.xml")), "", 0});
    auto s = Cli("enviar '" + emp->empresa.string() + "' --grupo 1 '" + evento + "'");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    for (const char* linha :
         {"Código Retorno: 201", "Mensagem: Lote Recebido com Sucesso.", " - NrInsc: 11222333",
          " - dhRecepcao: 14/12/2026 09:10:11", " - protocoloEnvio: 1.2.202612.0000000000000000123"})
        EXPECT_NE(s.texto.find(linha), std::string::npos) << linha << "\n" << s.texto;
    // The batch went with the company's employer, one event.
    const auto pedido = servidor->UltimoPedido();
    EXPECT_NE(pedido.corpo.find("<nrInsc>11222333</nrInsc>"), std::string::npos);
    std::string assinado = teste::LeArquivo(evento);
    // The file's XML declaration is stripped, since the batch embeds the event without it.
    if (assinado.rfind("<?xml", 0) == 0) assinado.erase(0, assinado.find("?>") + 2);
    EXPECT_NE(pedido.corpo.find("> " + assinado + "</evento>"), std::string::npos);

    servidor->DefineResposta(
        "/ws/cli-consulta",
        {200, "text/xml", Soap("ConsultarLoteEventos", teste::DocumentoRetorno("retorno-processamento.xml")), "", 0});
    // Queries by the protocol returned from the send above.
    s = Cli("consultar '" + emp->empresa.string() + "' 1.2.202612.0000000000000000123");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    for (const char* linha :
         {"Código Retorno: 201", "Evento ID1112223330000002026121409100000001", " - Recibo: 1.2.0000000000000000001",
          " - Ocorrência 1002 (2): Segunda", " - Totalizador S5001 ID1112223330000002026121409120000001",
          " - Totalizador S5011", " - Totalizador S5003"})
        EXPECT_NE(s.texto.find(linha), std::string::npos) << linha << "\n" << s.texto;
}

TEST_F(ComandosEnvio, EnviarSemProtocoloSaiComUm) {
    Configura();
    servidor->DefineResposta("/ws/cli-envio", {503, "text/html", "<html>fora</html>", "", 0});
    auto s = Cli("enviar '" + emp->empresa.string() + "' --grupo 1 '" + evento + "'");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find("Erro HTTP: 503"), std::string::npos) << s.texto;
    // With no protocol, the return code is reported as 0 and the exit code is 1.
    EXPECT_NE(s.texto.find("Código Retorno: 0"), std::string::npos) << s.texto;

    // A batch of the wrong group is refused before any traffic.
    const int antes = servidor->PedidosWs();
    s = Cli("enviar '" + emp->empresa.string() + "' --grupo 2 '" + evento + "'");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.texto.find("não pertence ao grupo 2 do lote"), std::string::npos) << s.texto;
    EXPECT_EQ(servidor->PedidosWs(), antes);

    s = Cli("enviar '" + emp->empresa.string() + "' --grupo 1 /nao/existe.xml");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.texto.find("Arquivo não encontrado: /nao/existe.xml"), std::string::npos) << s.texto;
}

} // namespace
} // namespace tarvex

/*
 * Builds the envioLoteEventos request. GerarXML optionally refills the items from the component's
 * four event containers, then checks the group, the count and each event's group. It then joins
 * the signed events into the batch text and validates it against the batch schema. The loaders
 * split a text on </eSocial> without touching the bytes in between, so a signature stays intact.
 * Items store only text, and IDEvento and the group check parse it again on each call.
 */
#include "transmission/eSocialLoteEventos.h"

#include "common/Arquivos.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EeSocialException.h"
#include "esocial/esGerador.h"
#include "transmission/TeSocialComponente.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvex {

namespace {

constexpr const char* kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Any byte up to the space, control characters included. The unsigned cast keeps bytes above 0x7F
// from counting.
bool EspacoOuControle(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string TrimControles(const std::string& s) {
    std::size_t i = 0, f = s.size();
    while (i < f && EspacoOuControle(s[i]))
        ++i;
    while (f > i && EspacoOuControle(s[f - 1]))
        --f;
    return s.substr(i, f - i);
}

} // namespace

// inicio points just past the quote of Id=", and every digit in the next 38 characters is kept,
// including any after the closing quote. Example: for Id="ID1234"><a> the window is ID1234"><a>,
// giving ID1234. A text with Id= but nothing after it gives just ID.
std::string TItemLoteEventos::IDEvento() const {
    const auto p = xml_.find("Id=");
    if (p == std::string::npos) return {};
    const std::size_t inicio = p + 4;
    std::string digitos;
    if (inicio < xml_.size())
        for (char c : xml_.substr(inicio, 38))
            if (c >= '0' && c <= '9') digitos += c;
    return "ID" + digitos;
}

// Worked cases: S-1000 reads as 1000 and gives group 1, S-1200 gives 3, S-2200 and S-3000 give 2,
// S-5001 gives 0. A code that is not six characters long also gives 0.
int TLoteEventos::GrupoDoEvento(TTipoEvento tipo) {
    const std::string codigo = TextoDe(tipo); // "S-1000"
    if (codigo.size() != 6) return 0;
    const int numero = std::atoi(codigo.c_str() + 2);
    if (numero >= 1000 && numero < 1200) return 1;
    if (numero >= 1200 && numero < 2000) return 3;
    if (numero >= 2000 && numero <= 3000) return 2;
    return 0;
}

// Appends to the items already held. Each item ends at its </eSocial>. The remaining text is
// trimmed of blanks and controls before the next search, and anything after the last end tag is
// dropped. Example: <eSocial>A</eSocial>\r\n<eSocial>B</eSocial>x gives two items and drops x.
bool TLoteEventos::LoadFromString(const std::string& AXMLString) {
    static const std::string kFim = "</eSocial>";
    std::string resto = AXMLString;
    std::size_t p;
    while ((p = resto.find(kFim)) != std::string::npos) {
        std::string item = resto.substr(0, p + kFim.size());
        resto = TrimControles(resto.substr(p + kFim.size()));
        Add().DefineXMLDireto(std::move(item));
    }
    return Count() > 0;
}

bool TLoteEventos::LoadFromStream(std::istream& AStream) {
    // Clearing the flags and seeking to 0 reads the whole stream from its start, whatever was read
    // before; the stream must be seekable.
    AStream.clear();
    AStream.seekg(0);
    std::ostringstream s;
    s << AStream.rdbuf();
    return LoadFromString(s.str());
}

bool TLoteEventos::LoadFromFile(const std::string& CaminhoArquivo) {
    // Only a file, and none larger than an XML document may be.
    std::error_code ec;
    // A missing path, a directory or a size that cannot be read all return false before the file
    // is opened.
    if (!std::filesystem::is_regular_file(CaminhoArquivo, ec)) return false;
    const auto tamanho = std::filesystem::file_size(CaminhoArquivo, ec);
    if (ec || tamanho > kTamanhoMaximoXml) return false;
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    // The file is UTF-8 (the program writes nothing else); its bytes are kept as they are so a
    // signed event reaches the batch unchanged.
    LoadFromString(s.str());
    // Every item held gets the path, including items loaded earlier. The result is true once the
    // file was read, even if it held no </eSocial>.
    for (auto& item : itens_)
        item.NomeArq = CaminhoArquivo;
    return true;
}

// Rebuilds from scratch, so items loaded from files are dropped. The containers are read in the
// order Iniciais, Tabelas, NaoPeriodicos, Periodicos, which becomes the order of the events in the
// batch.
void TLoteEventos::ColetarEventos() {
    Clear();
    TEventos& eventos = componente_.Eventos;
    for (TContainerEventos* container : std::initializer_list<TContainerEventos*>{
             &eventos.Iniciais, &eventos.Tabelas, &eventos.NaoPeriodicos, &eventos.Periodicos})
        for (TColecaoEventosBase* colecao : container->Colecoes())
            for (int i = 0; i < colecao->Count(); ++i)
                LoadFromString(colecao->Evento(i).XML());
}

std::string TLoteEventos::MontarXML(int grupo) const {
    // Maps the enum to text by adding 1 to its underlying value.
    auto ordinal = [](tpTpInsc t) { return std::to_string(static_cast<int>(t) + 1); };
    // For a CNPJ only the first 8 characters go into nrInsc, and a CPF is sent whole. The
    // transmitter's number is always sent whole.
    const std::string nrEmpregador =
        IdeEmpregador.TpInsc == tpTpInsc::tiCNPJ ? IdeEmpregador.NrInsc.substr(0, 8) : IdeEmpregador.NrInsc;
    std::string x;
    x.reserve(1024);
    x += std::string("<eSocial xmlns=\"") + NAME_SPACE_ESOCIAL_RAIZ + NAME_SPACE_LOTE_ENVIO + "\">";
    x += "<envioLoteEventos grupo=\"" + std::to_string(grupo) + "\">";
    x += "<ideEmpregador><tpInsc>" + ordinal(IdeEmpregador.TpInsc) + "</tpInsc><nrInsc>" + nrEmpregador +
         "</nrInsc></ideEmpregador>";
    x += "<ideTransmissor><tpInsc>" + ordinal(IdeTransmissor.TpInsc) + "</tpInsc><nrInsc>" + IdeTransmissor.NrInsc +
         "</nrInsc></ideTransmissor>";
    x += "<eventos>";
    for (const auto& item : itens_) {
        std::string evento = item.XML();
        // Only the first UTF-8 declaration is removed; the rest of the signed text is copied
        // unchanged.
        const auto d = evento.find(kDeclaracaoUTF8);
        if (d != std::string::npos) evento.erase(d, std::string(kDeclaracaoUTF8).size());
        // The Id attribute comes from IDEvento, so it is ID followed only by the digits IDEvento
        // collected.
        x += "<evento Id=\"" + item.IDEvento() + "\"> " + evento + "</evento>";
    }
    x += "</eventos></envioLoteEventos></eSocial>";
    return x;
}

// Checks run in this order: group range, empty batch, count above kMaximoEventosLote (51 fails, 50
// passes), then each item's group. The first failure raises.
void TLoteEventos::ConfereLote(int grupo) const {
    if (grupo < 1 || grupo > 3)
        throw EeSocialException("Grupo de lote inválido: " + std::to_string(grupo) + " (use 1, 2 ou 3)");
    if (itens_.empty()) throw EeSocialException("Lote sem eventos: não há evento assinado para enviar");
    if (Count() > kMaximoEventosLote)
        throw EeSocialException("Lote com " + std::to_string(Count()) + " eventos: o máximo por lote é " +
                                std::to_string(kMaximoEventosLote));
    for (const auto& item : itens_) {
        bool ok = false;
        const TTipoEvento tipo = TipoEventoDoXML(item.XML(), ok);
        // An event whose kind cannot be read gets group 0. It therefore always fails the check,
        // and its kind is left out of the message.
        const int g = ok ? GrupoDoEvento(tipo) : 0;
        if (g != grupo)
            throw EeSocialException("O evento " + item.IDEvento() + (ok ? " (" + TextoDe(tipo) + ")" : "") +
                                    " não pertence ao grupo " + std::to_string(grupo) + " do lote");
    }
}

void TLoteEventos::ValidarLote() {
    std::string msg;
    const std::string esquema = componente_.Configuracoes.Arquivos.PathSchemas() + "EnvioLoteEventos-v1_1_1.xsd";
    // A schema failure raises only with ExibirErroSchema on; otherwise it is ignored and GerarXML
    // finishes with XML as built.
    if (!componente_.SSL.Validar(XML, esquema, msg) && componente_.Configuracoes.Geral.ExibirErroSchema)
        throw EeSocialException("Houve erro na validação do Lote: " + msg);
}

// Order matters: collecting replaces the items, the check must see the final items, and validation
// reads XML, so it has to follow MontarXML.
void TLoteEventos::GerarXML(int grupo) {
    if (ColetarDosContainers) ColetarEventos();
    ConfereLote(grupo);
    XML = MontarXML(grupo);
    ValidarLote();
}

} // namespace tarvex

/*
 * Reads an XML text held in memory through substring searches on tag names, without parsing it.
 * CarregarArquivo fills Arquivo. rExtrai cuts a group from the text of the level below and stores
 * it both as its own level and as Grupo. rCampo, rCampoCNPJCPF and rAtributo then search Grupo
 * only, so reading a field needs an extraction, or an assignment to Grupo, first. The helpers
 * locate opening and closing tags and split fixed-position date texts.
 */
#include "esocial/TLeitor.h"

#include "common/Arquivos.h"
#include "common/Conversoes.h"
#include "common/Documentos.h"
#include "common/Utf8.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EeSocialException.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvex {
namespace {

constexpr auto npos = std::string::npos;

// Position of the opening tag "<TAG" followed by ">", a blank or ":" (the earliest of them).
std::size_t InicioGrupo(const std::string& texto, const std::string& tag) {
    // npos is the largest size_t, so any match replaces it and the earliest form wins: in
    // "<a:x/><a>", "<a:" at 0 beats "<a>" at 6.
    std::size_t melhor = npos;
    for (const char* fim : {">", " ", ":"}) {
        const auto p = texto.find("<" + tag + fim);
        if (p < melhor) melhor = p;
    }
    return melhor;
}

// End (one past the last character) of the first closing tag of TAG at or after `de`: "</TAG>", or
// "</TAG:" up to its ">".
std::size_t FimFechamento(const std::string& texto, const std::string& tag, std::size_t de) {
    const std::string fecha = "</" + tag + ">";
    // The "</TAG>" form is preferred even when a "</TAG:" form comes earlier in the text.
    auto p = texto.find(fecha, de);
    if (p != npos) return p + fecha.size();
    p = texto.find("</" + tag + ":", de);
    if (p == npos) return npos;
    const auto q = texto.find('>', p);
    return q == npos ? texto.size() : q + 1;
}

// Position of the opening tag of TAG (upper-cased text and tag): "<TAG" followed by ">", "/" or a
// blank; npos when absent. `fimTag` receives the position just after the tag's ">".
std::size_t AberturaCampo(const std::string& texto, const std::string& tag, std::size_t& fimTag) {
    const std::string alvo = "<" + tag;
    std::size_t p = 0;
    // A match followed by any other character is a longer tag sharing the prefix, so "<CPF" inside
    // "<CPFTRAB>" is skipped and the search resumes after it.
    while ((p = texto.find(alvo, p)) != npos) {
        const std::size_t q = p + alvo.size();
        if (q < texto.size()) {
            const char c = texto[q];
            if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                const auto f = texto.find('>', q);
                if (f == npos) return npos;
                fimTag = f + 1;
                // "<TAG/>": an element without content.
                if (texto[f - 1] == '/') fimTag = npos;
                return p;
            }
        }
        p = q;
    }
    return npos;
}

int Parte(const std::string& s, std::size_t inicio, std::size_t n) {
    // A text too short for its parts raises the conversion error of StrToInt.
    return StrToInt(inicio < s.size() ? s.substr(inicio, n) : std::string());
}

TDateTime Data(const std::string& s, std::size_t pa, std::size_t pm, std::size_t pd) {
    return TDateTime::Data(Parte(s, pa, 4), Parte(s, pm, 2), Parte(s, pd, 2));
}

TDateTime DataHora(const std::string& s, std::size_t pa, std::size_t pm, std::size_t pd, std::size_t ph, std::size_t pn,
                   std::size_t ps) {
    return TDateTime::DataHora(Parte(s, pa, 4), Parte(s, pm, 2), Parte(s, pd, 2), Parte(s, ph, 2), Parte(s, pn, 2),
                               Parte(s, ps, 2));
}

TDateTime Hora(const std::string& s, std::size_t ph, std::size_t pn, std::size_t ps) {
    // 1899-12-30 is day zero of TDateTime, so the result holds only the time of day.
    return TDateTime::DataHora(1899, 12, 30, Parte(s, ph, 2), Parte(s, pn, 2), Parte(s, ps, 2));
}

} // namespace

bool TLeitor::CarregarArquivo(const std::string& CaminhoArquivo) {
    // Only a file, and none larger than an XML document may be.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(CaminhoArquivo, ec)) return false;
    const auto tamanho = std::filesystem::file_size(CaminhoArquivo, ec);
    if (ec || tamanho > kTamanhoMaximoXml) return false;
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f) return false;
    return CarregarArquivo(f);
}

bool TLeitor::CarregarArquivo(std::istream& fluxo) {
    std::ostringstream s;
    // Only a bad stream counts as failure, so an empty stream loads an empty Arquivo and returns
    // true.
    s << fluxo.rdbuf();
    if (fluxo.bad()) return false;
    Arquivo = s.str();
    return true;
}

std::string TLeitor::rExtrai(int nivel, const std::string& TagInicio, const std::string& TagFim_, int item) {
    if (nivel < 1 || nivel >= static_cast<int>(Nivel.size()))
        throw EeSocialException("Nível de leitura inválido: " + std::to_string(nivel));
    const std::string TagFim = TagFim_.empty() ? TagInicio : TagFim_;
    // Refreshed on every call, so level 1 always reads the document currently held in Arquivo.
    Nivel[0] = Arquivo;
    std::string texto = Nivel[static_cast<std::size_t>(nivel - 1)];
    std::string resultado;

    bool achou = true;
    // Skips item-1 groups by cutting just past each closing tag. With item 3 and
    // "<a>1</a><a>2</a><a>3</a>", two cuts leave "<a>3</a>". Running out of closing tags leaves
    // the result empty.
    for (int i = 1; i < item && achou; ++i) {
        const auto f = FimFechamento(texto, TagFim, 0);
        if (f == npos)
            achou = false;
        else
            texto.erase(0, f);
    }
    if (achou) {
        const auto f = FimFechamento(texto, TagFim, 0);
        // Cutting at the first remaining closing tag keeps the search for the opening tag inside
        // that one group.
        if (f != npos) texto.resize(f);
        const auto inicio = InicioGrupo(texto, TagInicio);
        if (inicio != npos) {
            const auto fim = FimFechamento(texto, TagFim, inicio);
            resultado = TrimRight(texto.substr(inicio, fim == npos ? npos : fim - inicio));
        }
    }
    // Higher levels keep whatever earlier calls stored there. An absent group stores an empty
    // Grupo, in which every later field reads as absent.
    Nivel[static_cast<std::size_t>(nivel)] = resultado;
    Grupo = resultado;
    return resultado;
}

TValorCampo TLeitor::rCampo(TTipoCampo Tipo, const std::string& TAG, const std::string& TAGparada) {
    // Tags are matched in an upper-cased copy, while the value is cut from Grupo itself and so
    // keeps its case.
    const std::string grupo = Maiusculas(Grupo);
    const std::string tag = Maiusculas(Trim(TAG));
    std::string texto;
    std::size_t fimTag = npos;
    const auto p = AberturaCampo(grupo, tag, fimTag);
    bool presente = p != npos;
    if (presente && !TAGparada.empty()) {
        std::size_t ignorado = 0;
        const auto parada = AberturaCampo(grupo, Maiusculas(Trim(TAGparada)), ignorado);
        // The field counts as absent only when the stop tag occurs and opens before it; a missing
        // stop tag changes nothing.
        if (parada != npos && p > parada) presente = false;
    }
    // A self-closing "<TAG/>", or a field with no closing tag, leaves the text empty.
    if (presente && fimTag != npos) {
        const auto fecha = grupo.find("</" + tag + ">", fimTag);
        if (fecha != npos) texto = Trim(Grupo.substr(fimTag, fecha - fimTag));
    }

    switch (Tipo) {
    case TTipoCampo::tcStr:
        return Trim(DesfazEscape(texto));
    case TTipoCampo::tcEsp:
        return texto;
    case TTipoCampo::tcInt: {
        // The digits of the text; 0 when there are none or too many for an integer.
        const std::string d = SoNumeros(texto);
        // Up to 18 digits always fit an int64, while 19 digits could exceed 9223372036854775807,
        // so longer texts give 0.
        if (d.empty() || d.size() > 18) return std::int64_t{0};
        return StrToInt64(d);
    }
    case TTipoCampo::tcDe2:
    case TTipoCampo::tcDe3:
    case TTipoCampo::tcDe4:
    case TTipoCampo::tcDe6:
    case TTipoCampo::tcDe10: {
        if (texto.empty()) return Currency();
        // Exact when the text fits four decimals; a double otherwise.
        auto d = TValorCampo(texto);
        // casas counts all characters after the first "." or ",". "12,345" has 3 and is parsed
        // exactly with "," as separator; "0.1234567" has 7 and becomes a double.
        auto ponto = texto.find_first_of(".,");
        const std::size_t casas = ponto == npos ? 0 : texto.size() - ponto - 1;
        if (casas <= 4) {
            if (auto c = Currency::TentaParse(texto, ponto == npos ? '.' : texto[ponto])) return *c;
            return Currency();
        }
        return d.Numero();
    }
    case TTipoCampo::tcDat:
        // Fixed positions of "YYYY-MM-DD": year at 0, month at 5, day at 8. tcDatHor adds hour,
        // minute and second at 11, 14 and 17 of "YYYY-MM-DDThh:mm:ss".
        return texto.empty() ? TDateTime() : Data(texto, 0, 5, 8);
    case TTipoCampo::tcDatHor:
        return texto.empty() ? TDateTime() : DataHora(texto, 0, 5, 8, 11, 14, 17);
    case TTipoCampo::tcHor:
        return texto.empty() ? TDateTime() : Hora(texto, 0, 3, 6);
    case TTipoCampo::tcDatCFe:
        // Compact "YYYYMMDD". tcHorCFe and tcDatHorCFe read "hhmmss" and "YYYYMMDDhhmmss".
        // tcDatVcto reads day, month and year at 0, 3 and 6 of "DD/MM/YYYY".
        return texto.empty() ? TDateTime() : Data(texto, 0, 4, 6);
    case TTipoCampo::tcHorCFe:
        return texto.empty() ? TDateTime() : Hora(texto, 0, 2, 4);
    case TTipoCampo::tcDatVcto:
        return texto.empty() ? TDateTime() : Data(texto, 6, 3, 0);
    case TTipoCampo::tcDatHorCFe:
        return texto.empty() ? TDateTime() : DataHora(texto, 0, 4, 6, 8, 10, 12);
    case TTipoCampo::tcBoolStr:
    case TTipoCampo::tcStrOrig:
    case TTipoCampo::tcNumStr:
        break;
    }
    throw EeSocialException("Tag <" + TAG + "> com conteúdo inválido. " + texto);
}

std::string TLeitor::rCampoCNPJCPF(const std::string& TAGparada) {
    std::string r = rCampo(TTipoCampo::tcStr, "CNPJ", TAGparada).Texto();
    if (r.empty()) r = rCampo(TTipoCampo::tcStr, "CPF", TAGparada).Texto();
    return r;
}

std::string TLeitor::rAtributo(const std::string& Atributo, const std::string& Tag) {
    // With a Tag present in the group, the attribute is the one that follows it.
    std::size_t de = Tag.empty() ? npos : Grupo.find(Tag);
    // When Tag is absent from Grupo, the search starts at 0 and takes the attribute's first
    // occurrence anywhere.
    if (de == npos) de = 0;
    const auto p = Grupo.find(Atributo, de);
    if (p == npos || Atributo.empty()) return {};
    // The value runs from the next quote of either kind to the next quote of that same kind, so
    // Grupo "<evt Id='ID1'>" with "Id=" gives ID1. Unlike rCampo, both searches here are
    // case-sensitive.
    const auto q = Grupo.find_first_of("\"'", p + Atributo.size());
    if (q == npos) return {};
    const auto f = Grupo.find(Grupo[q], q + 1);
    if (f == npos) return {};
    return DesfazEscape(Grupo.substr(q + 1, f - q - 1));
}

int TLeitor::PosLast(const std::string& SubStr, const std::string& S) {
    // An empty SubStr gives 0, not the end position that rfind would report.
    if (SubStr.empty()) return 0;
    const auto p = S.rfind(SubStr);
    return p == npos ? 0 : static_cast<int>(p) + 1;
}

std::string TLeitor::DesfazEscape(const std::string& texto) {
    // One pass from left to right, so that an escaped entity ("&amp;lt;") is undone once only.
    static const std::pair<std::string_view, char> entidades[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string r;
    r.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == '&') {
            bool feito = false;
            for (const auto& [e, c] : entidades) {
                if (texto.compare(i, e.size(), e) == 0) {
                    r.push_back(c);
                    i += e.size();
                    feito = true;
                    break;
                }
            }
            // Besides the five named entities, only hexadecimal references are decoded; decimal
            // ones other than "&#39;" stay as written.
            if (!feito && (texto.compare(i, 3, "&#x") == 0 || texto.compare(i, 3, "&#X") == 0)) {
                std::size_t j = i + 3;
                char32_t cp = 0;
                // At most eight hex digits are read, so cp fits in 32 bits. (h | 0x20) lower-cases
                // a letter, so "&#x4A;" gives 0x4A.
                while (j < texto.size() && j - i - 3 < 8 && std::isxdigit(static_cast<unsigned char>(texto[j]))) {
                    const char h = texto[j];
                    cp = cp * 16 + static_cast<char32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++j;
                }
                // A reference needs at least one digit, a closing ";" and a code point that UTF-8
                // can carry. Otherwise the "&" is copied as an ordinary character and scanning
                // resumes after it.
                if (j > i + 3 && j < texto.size() && texto[j] == ';' && cp > 0 && cp <= 0x10FFFF &&
                    !(cp >= 0xD800 && cp <= 0xDFFF)) {
                    utf8::Acrescenta(r, cp);
                    i = j + 1;
                    feito = true;
                }
            }
            if (feito) continue;
        }
        r.push_back(texto[i++]);
    }
    return r;
}

} // namespace tarvex

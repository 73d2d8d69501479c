/*
 * Builds XML text for the event model one tag at a time, and gathers validation alerts along the
 * way. wGrupo opens and closes groups while tracking indentation and the chain of open tags that
 * alerts quote. wCampo turns a typed value into text, checks its size and presence, records alerts
 * through wAlerta, and appends the tag unless the field is empty and optional or the options say
 * only to validate. Decimal values go through an exact digit representation (TDecimal), so that
 * rounding and the check for excess decimals do not depend on binary floating point. The CNPJ and
 * CPF writers sit on top of wCampo and add check-digit alerts.
 */
#include "esocial/TGerador.h"

#include "common/Documentos.h"
#include "common/Utf8.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EeSocialException.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

namespace tarvex {
namespace {

// Alert texts; wCampo compares M against kNenhumValor to decide whether the raw value is appended.
const char* const kNenhumValor = "Nenhum valor informado";
const char* const kTamanhoMenor = "Tamanho menor que o mínimo permitido";
const char* const kTamanhoMaior = "Tamanho maior que o máximo permitido";
const char* const kConteudoInvalido = "Conteúdo inválido";
const char* const kCasasDecimais = "Numero máximo de casas decimais permitidas ";

bool ComecaCom(const std::string& s, std::string_view prefixo) {
    return s.compare(0, prefixo.size(), prefixo) == 0;
}

// Pads with zeros on the left to `tamanho` characters; the zeros go after a leading minus sign.
std::string ZerosAEsquerda(const std::string& s, int tamanho) {
    const int n = static_cast<int>(utf8::Tamanho(s));
    if (n >= tamanho) return s;
    const std::string zeros(static_cast<std::size_t>(tamanho - n), '0');
    if (!s.empty() && s[0] == '-') return "-" + zeros + s.substr(1);
    return zeros + s;
}

// An empty text is not all digits, so tcEsp never calls it with an empty value.
bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal number as digits: sign, integer digits and fraction digits (exact, no binary floating
// point involved for texts, integers and Currency).
struct TDecimal {
    bool negativo = false;
    std::string inteiros = "0";
    std::string fracao;
};

// Accepts an optional sign, digits, and one ',' or '.' followed by digits. "-,5" gives negative,
// integer "0", fraction "5"; "007" gives integer "7"; "+", "" and "1.2.3" give nullopt. Leading
// zeros are stripped, so the integer part is never empty.
std::optional<TDecimal> DecimalDoTexto(const std::string& texto) {
    const std::string t = Trim(texto);
    TDecimal d;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) d.negativo = t[i++] == '-';
    std::string inteiros, fracao;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        inteiros.push_back(t[i++]);
    if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            fracao.push_back(t[i++]);
    }
    if (i != t.size() || (inteiros.empty() && fracao.empty())) return std::nullopt;
    const auto p = inteiros.find_first_not_of('0');
    d.inteiros = p == std::string::npos ? "0" : inteiros.substr(p);
    d.fracao = fracao;
    return d;
}

// Splits the four-decimal text of the currency at '.', moving a leading minus into the sign.
TDecimal DecimalDeMoeda(Currency c) {
    TDecimal d;
    std::string s = c.Formata(4, '.');
    if (!s.empty() && s[0] == '-') {
        d.negativo = true;
        s.erase(0, 1);
    }
    const auto p = s.find('.');
    d.inteiros = s.substr(0, p);
    d.fracao = p == std::string::npos ? "" : s.substr(p + 1);
    return d;
}

// Digits of a double with `casas` decimals (at most 10), correctly rounded from the binary value.
std::optional<TDecimal> DecimalDeDouble(double v, int casas) {
    if (!std::isfinite(v)) return std::nullopt;
    char b[400]; // the largest double has 309 integer digits
    const auto [fim, erro] = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, casas);
    if (erro != std::errc()) return std::nullopt;
    return DecimalDoTexto(std::string(b, fim));
}

bool TodosZeros(const std::string& s) {
    return s.find_first_not_of('0') == std::string::npos;
}

// Rounds the digits to `casas` decimals, half away from zero, and pads the fraction with zeros.
TDecimal Arredonda(TDecimal d, int casas) {
    const auto n = static_cast<std::size_t>(casas);
    if (d.fracao.size() > n) {
        const bool sobe = d.fracao[n] >= '5';
        d.fracao.resize(n);
        if (sobe) {
            std::string digitos = d.inteiros + d.fracao;
            int i = static_cast<int>(digitos.size()) - 1;
            while (i >= 0 && digitos[static_cast<std::size_t>(i)] == '9')
                digitos[static_cast<std::size_t>(i--)] = '0';
            if (i < 0)
                digitos.insert(digitos.begin(), '1');
            else
                ++digitos[static_cast<std::size_t>(i)];
            d.inteiros = digitos.substr(0, digitos.size() - n);
            d.fracao = digitos.substr(digitos.size() - n);
        }
    }
    d.fracao.resize(n, '0');
    if (TodosZeros(d.inteiros) && TodosZeros(d.fracao)) d.negativo = false;
    return d;
}

// With semDecimais the fraction is left out entirely, e.g. "12" instead of "12.00".
std::string TextoDecimal(const TDecimal& d, char separador, bool semDecimais) {
    std::string r = d.negativo ? "-" : "";
    r += d.inteiros;
    if (!semDecimais && !d.fracao.empty()) r += separador + d.fracao;
    return r;
}

// The digits of the fraction beyond the `casas`-th, up to the tenth, read as a number > 0.
bool CasasExcedentes(const TDecimal& d, int casas) {
    const std::string f = d.fracao.substr(0, 10);
    if (f.size() <= static_cast<std::size_t>(casas)) return false;
    return !TodosZeros(f.substr(static_cast<std::size_t>(casas)));
}

// Text counts as zero only if it parses as a number equal to zero, so a non-numeric text is not
// zero. Dates count as zero when empty, and other kinds when equal to their default value.
bool ValorZero(const TValorCampo& valor) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                auto d = DecimalDoTexto(v);
                return d && TodosZeros(d->inteiros) && TodosZeros(d->fracao);
            } else if constexpr (std::is_same_v<T, TDateTime>)
                return v.Vazia();
            else if constexpr (std::is_same_v<T, Currency>)
                return v.Zero();
            else
                return v == T{};
        },
        valor.Conteudo());
}

// -1 marks a type that is not a decimal type; wCampo reaches this only through the decimal cases.
int CasasDoTipo(TTipoCampo tipo) {
    switch (tipo) {
    case TTipoCampo::tcDe2:
        return 2;
    case TTipoCampo::tcDe3:
        return 3;
    case TTipoCampo::tcDe4:
        return 4;
    case TTipoCampo::tcDe6:
        return 6;
    case TTipoCampo::tcDe10:
        return 10;
    default:
        return -1;
    }
}

std::string Dois(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}
std::string Quatro(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

// Date-times outside the years 1 to 9999 cannot be written; they count as no date.
TDataHora PartesData(TDateTime d, bool& foraDaFaixa) {
    const double v = d.Valor();
    foraDaFaixa = !std::isfinite(v) || v < -693593.0 || v >= 2958466.0;
    return foraDaFaixa ? TDataHora{} : d.Decodifica();
}

// Resumes after the inserted text, so a replacement that contains `de` (such as "&" into "&amp;")
// is not replaced again.
void SubstituiTodos(std::string& s, std::string_view de, std::string_view para) {
    std::size_t p = 0;
    while ((p = s.find(de, p)) != std::string::npos) {
        s.replace(p, de.size(), para);
        p += para.size();
    }
}

// Replacement of each Latin-1 letter from U+00C0 to U+00FF.
constexpr char kSemAcento[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"
                              "aaaaaaaceeeeiiiionooooo/0uuuuyby";
// One character for each code point from 0xC0 to 0xFF, indexed by code point minus 0xC0.
static_assert(sizeof(kSemAcento) - 1 == 64);

} // namespace

// The width is TamanhoIdentacao times the level, for example 2 × 3 = 6 spaces; there is none when
// indenting is off.
std::string TGerador::Identacao() const {
    if (!Opcoes.IdentarXML || NivelIdentacao <= 0) return {};
    return std::string(static_cast<std::size_t>(Opcoes.TamanhoIdentacao * NivelIdentacao), ' ');
}

// When indenting, each piece becomes its own indented line ending in CRLF. Otherwise pieces are
// joined with no separator.
void TGerador::Acrescenta(const std::string& linha) {
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += Identacao() + linha + "\r\n";
    else
        ArquivoFormatoXML += linha;
}

void TGerador::wGrupo(const std::string& TAG, const std::string& /*ID*/, bool Identar) {
    // A TAG beginning with "/" is a closing tag.
    const bool fecha = ComecaCom(TAG, "/");
    // Chain of open tags for alert texts: a closed plain group leaves it; a group opened with
    // attributes stays (its closing tag does not match the text it left in the chain).
    if (!fecha) TagNivel_ += "<" + TAG + ">";
    // Closing any tag that starts with "det" cuts the chain from the first "<det" onward, which
    // also drops any groups still listed after it.
    if (ComecaCom(TAG, "/det")) {
        const auto p = TagNivel_.find("<det");
        if (p != std::string::npos) TagNivel_.erase(p);
    } else if (!TAG.empty()) {
        const std::string alvo = "<" + TAG.substr(1) + ">";
        const auto p = TagNivel_.find(alvo);
        if (p != std::string::npos) TagNivel_.erase(p, alvo.size());
    }
    // The level drops before a closing tag is written and rises after an opening one, so a closing
    // tag lines up with its opening tag.
    if (fecha && Identar) --NivelIdentacao;
    Acrescenta("<" + TAG + ">");
    if (!fecha && Identar) ++NivelIdentacao;
}

// Filters characters first and escapes afterwards. '&' is escaped before the other characters so
// that the '&' inside "&lt;" and the other entities is not escaped again.
std::string TGerador::FiltraTexto(const std::string& texto) const {
    std::string r;
    r.reserve(texto.size());
    std::size_t pos = 0;
    while (pos < texto.size()) {
        const std::size_t antes = pos;
        char32_t c = utf8::Proximo(texto, pos);
        // Line breaks and printable ASCII pass through unchanged; they are handled after escaping.
        if (c == '\n' || c == '\r' || (c >= 32 && c <= 126)) {
            r.push_back(static_cast<char>(c));
        } else if (Opcoes.RetirarAcentos) {
            // Latin-1 letters lose their accents; every other character outside printable ASCII
            // (other code points, control characters, backspace) becomes a blank.
            if (c >= 0xC0 && c <= 0xFF)
                r.push_back(kSemAcento[c - 0xC0]);
            else
                r.push_back(' ');
        } else if (c < 32 || c == 127) {
            // Without accent removal, control characters and DEL become blanks, while other
            // non-ASCII characters are copied as their original UTF-8 bytes.
            r.push_back(' ');
        } else {
            r.append(texto, antes, pos - antes);
        }
    }
    SubstituiTodos(r, "&", "&amp;");
    SubstituiTodos(r, "<", "&lt;");
    SubstituiTodos(r, ">", "&gt;");
    SubstituiTodos(r, "\"", "&quot;");
    SubstituiTodos(r, "'", "&#39;");
    // Runs of blanks collapse to one. This happens after escaping, so the entities cannot join
    // blanks together.
    if (Opcoes.RetirarEspacos) {
        std::string s;
        s.reserve(r.size());
        for (char c : r)
            if (!(c == ' ' && !s.empty() && s.back() == ' ')) s.push_back(c);
        r.swap(s);
    }
    // Line breaks become ';' only in text that is not blank. "a\r\nb" gives "a;b", while text of
    // only line breaks is trimmed to empty.
    if (!Trim(r).empty()) {
        SubstituiTodos(r, "\r\n", "\n");
        SubstituiTodos(r, "\r", "\n");
        SubstituiTodos(r, "\n", ";");
    }
    return Trim(r);
}

void TGerador::wCampo(TTipoCampo Tipo, const std::string& ID_, const std::string& TAG_, int min, int max,
                      int ocorrencias, const TValorCampo& valor, const std::string& Descricao, bool ParseTextoXML,
                      const std::string& Atributo_) {
    // ID, TAG and attribute are trimmed. The value keeps its own handling per type: tcStrOrig
    // keeps surrounding blanks.
    const std::string ID = Trim(ID_), TAG = Trim(TAG_), Atributo = Trim(Atributo_);
    int TamMin = min, TamMax = max;
    std::string C;
    bool vazio = false;

    switch (Tipo) {
    case TTipoCampo::tcStr:
        C = Trim(valor.Texto());
        vazio = C.empty();
        break;
    case TTipoCampo::tcStrOrig:
        C = valor.Texto();
        vazio = C.empty();
        break;
    case TTipoCampo::tcNumStr:
        C = Trim(valor.Texto());
        vazio = C.empty();
        C = ZerosAEsquerda(C, TamMin);
        break;
    case TTipoCampo::tcInt: {
        std::int64_t i = 0;
        if (!valor.Inteiro(i)) i = 0;
        C = ZerosAEsquerda(std::to_string(i), TamMin);
        // An integer zero is empty only for an optional field (ocorrencias 0). A required zero is
        // written, padded to the minimum size.
        vazio = i == 0 && ocorrencias == 0;
        break;
    }
    case TTipoCampo::tcDe2:
    case TTipoCampo::tcDe3:
    case TTipoCampo::tcDe4:
    case TTipoCampo::tcDe6:
    case TTipoCampo::tcDe10: {
        const int casas = CasasDoTipo(Tipo);
        // When decimals are written, both size bounds grow by one, so the separator character is
        // counted into the size.
        if (!Opcoes.SuprimirDecimais) {
            ++TamMin;
            ++TamMax;
        }
        // Digits of the value: at least ten decimals for the check of excess decimals.
        std::optional<TDecimal> d;
        bool deDouble = false;
        // Each kind of content becomes digits. Texts, integers, currency and booleans are exact;
        // doubles and dates are taken at ten decimals for the check of excess decimals.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    d = DecimalDoTexto(v);
                else if constexpr (std::is_same_v<T, Currency>)
                    d = DecimalDeMoeda(v);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    d = DecimalDoTexto(std::to_string(v));
                else if constexpr (std::is_same_v<T, double>) {
                    d = DecimalDeDouble(v, 10);
                    deDouble = true;
                } else if constexpr (std::is_same_v<T, TDateTime>) {
                    d = DecimalDeDouble(v.Valor(), 10);
                    deDouble = true;
                } else
                    d = DecimalDoTexto(v ? "1" : "0");
            },
            valor.Conteudo());
        if (!d) d = TDecimal{};
        if (CasasExcedentes(*d, casas)) wAlerta(ID, TAG, Descricao, kCasasDecimais + std::to_string(casas));
        TDecimal r;
        // A double is rounded directly from its binary value to `casas` decimals, instead of
        // rounding the ten-decimal text a second time. Arredonda then only pads the fraction.
        if (deDouble)
            r = DecimalDeDouble(valor.Numero(), casas).value_or(TDecimal{});
        else
            r = *d;
        r = Arredonda(r, casas);
        const bool inteiro = TodosZeros(r.fracao);
        // The decimals are dropped only when SuprimirDecimais is on and the rounded fraction is
        // all zeros; the result is then padded with zeros to TamMin.
        C = ZerosAEsquerda(TextoDecimal(r, Opcoes.DecimalChar, Opcoes.SuprimirDecimais && inteiro), TamMin);
        // A zero value is treated as empty only in an optional field.
        vazio = ValorZero(valor) && ocorrencias == 0;
        break;
    }
    case TTipoCampo::tcDat:
    case TTipoCampo::tcDatCFe:
    case TTipoCampo::tcDatVcto:
    case TTipoCampo::tcDatHor: {
        const TDateTime data = valor.Data();
        // PartesData sets vazio for dates out of range. A date whose day part is empty also counts
        // as empty.
        const TDataHora p = PartesData(data, vazio);
        vazio = vazio || data.SoData().Vazia();
        if (!vazio) {
            // tcDat and tcDatHor write "yyyy-mm-dd", tcDatCFe writes "yyyymmdd", tcDatVcto writes
            // "dd/mm/yyyy", and tcDatHor adds "Thh:mm:ss".
            if (Tipo == TTipoCampo::tcDat || Tipo == TTipoCampo::tcDatHor)
                C = Quatro(p.ano) + "-" + Dois(p.mes) + "-" + Dois(p.dia);
            else if (Tipo == TTipoCampo::tcDatCFe)
                C = Quatro(p.ano) + Dois(p.mes) + Dois(p.dia);
            else
                C = Dois(p.dia) + "/" + Dois(p.mes) + "/" + Quatro(p.ano);
            if (Tipo == TTipoCampo::tcDatHor) C += "T" + Dois(p.hora) + ":" + Dois(p.minuto) + ":" + Dois(p.segundo);
        }
        break;
    }
    case TTipoCampo::tcHor:
    case TTipoCampo::tcHorCFe: {
        bool foraDaFaixa = false;
        const TDataHora p = PartesData(valor.Data(), foraDaFaixa);
        // A time of exactly midnight counts as no time, so such a field is left out or written
        // empty.
        vazio = foraDaFaixa || (p.hora == 0 && p.minuto == 0 && p.segundo == 0);
        if (!vazio) {
            const std::string sep = Tipo == TTipoCampo::tcHor ? ":" : "";
            C = Dois(p.hora) + sep + Dois(p.minuto) + sep + Dois(p.segundo);
        }
        break;
    }
    case TTipoCampo::tcBoolStr: {
        bool b = false;
        // A stored bool is used as is, a text is true only for "TRUE" in any case, and any other
        // content is true when it is numerically non-zero. This field is never empty.
        if (const bool* pb = std::get_if<bool>(&valor.Conteudo()))
            b = *pb;
        else if (valor.EhTexto())
            b = Maiusculas(Trim(valor.Texto())) == "TRUE";
        else
            b = valor.Numero() != 0.0;
        C = b ? "true" : "false";
        break;
    }
    case TTipoCampo::tcEsp:
        C = Trim(valor.Texto());
        // Emptiness is judged on the untrimmed text, so an all-blank value is not empty. Its
        // trimmed text then fails the digits check and raises an alert.
        vazio = valor.Texto().empty();
        if (!vazio && !SoDigitos(C)) wAlerta(ID, TAG, Descricao, kConteudoInvalido);
        break;
    case TTipoCampo::tcDatHorCFe:
        break;
    }

    // Size and occurrence checks.
    std::string M;
    const int tamanho = static_cast<int>(utf8::Tamanho(C));
    // A missing value is reported only for a required field with a positive minimum. A size below
    // the minimum is reported only when the size is above 1.
    if (ocorrencias == 1 && vazio && TamMin > 0)
        M = kNenhumValor;
    else if (tamanho < TamMin && tamanho > 1)
        M = kTamanhoMenor;
    // An oversize result replaces any earlier message. The raw value is appended for diagnosis,
    // for example "... máximo permitido [123456]".
    if (tamanho > TamMax) M = kTamanhoMaior;
    if (!M.empty() && M != kNenhumValor && !vazio) M += " [" + valor.Texto() + "]";
    wAlerta(ID, TAG, Descricao, M);

    // In validate-only mode the alerts are still recorded, but no XML is added.
    if (Opcoes.SomenteValidar) return;
    const std::string abre = Atributo.empty() ? "<" + TAG : "<" + TAG + " " + Atributo;
    // An empty field is written only when required: as "<TAG/>" or "<TAG></TAG>" depending on the
    // option. An empty optional field writes nothing.
    if (vazio) {
        if (ocorrencias == 1) Acrescenta(Opcoes.TagVaziaNoFormatoResumido ? abre + "/>" : abre + "></" + TAG + ">");
        return;
    }
    Acrescenta(abre + ">" + (ParseTextoXML ? FiltraTexto(C) : C) + "</" + TAG + ">");
}

void TGerador::wAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                       const std::string& Alerta) {
    // Blank alerts are dropped, so wCampo can pass an empty M unconditionally.
    if (Trim(Alerta).empty()) return;
    // One pass over the template, so that replaced texts are never scanned again.
    const std::string& f = Opcoes.FormatoAlerta;
    const std::pair<std::string_view, std::string> marcas[] = {
        {"%TAGNIVEL%", TagNivel_}, {"%TAG%", TAG}, {"%ID%", ID}, {"%MSG%", Alerta}, {"%DESCRICAO%", Trim(Descricao)}};
    std::string r;
    std::size_t i = 0;
    while (i < f.size()) {
        bool trocou = false;
        if (f[i] == '%') {
            for (const auto& [marca, texto] : marcas) {
                if (f.compare(i, marca.size(), marca) == 0) {
                    r += texto;
                    i += marca.size();
                    trocou = true;
                    break;
                }
            }
        }
        // A '%' that starts no known marker, and every other character, is copied unchanged.
        if (!trocou) r.push_back(f[i++]);
    }
    ListaDeAlertas.push_back(r);
}

void TGerador::wTexto(const std::string& Texto) {
    ArquivoFormatoXML += Texto;
}

// The XML or the TXT buffer is written byte for byte in binary mode, so the CRLF line ends are
// kept. A failure to open or write throws, so the function only ever returns true.
bool TGerador::SalvarArquivo(const std::string& CaminhoArquivo, TFormatoGravacao FormatoGravacao) const {
    std::ofstream f(CaminhoArquivo, std::ios::binary | std::ios::trunc);
    const std::string& texto = FormatoGravacao == TFormatoGravacao::fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT;
    if (f) f.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    if (!f) throw EeSocialException("Não foi possível gravar o arquivo " + CaminhoArquivo);
    return true;
}

void TGerador::wCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                             bool obrigatorio, bool PreencheZeros) {
    // Up to 11 digits are treated as a CPF, anything longer as a CNPJ. "123.456.789-09" reduces to
    // 11 digits and goes to the CPF branch.
    std::string v = SoNumeros(Trim(CNPJCPF));
    const int ocorrencias = obrigatorio ? 1 : 0;
    if (!v.empty() && v.size() <= 11) {
        if (PreencheZeros) v = ZerosAEsquerda(v, 11);
        wCampo(TTipoCampo::tcStr, ID2, "CPF", 0, 11, ocorrencias, v);
        if (!ValidaCPF(v)) wAlerta(ID2, "CPF", "", kConteudoInvalido);
    } else {
        // Padding to 14 applies to a required field or a non-empty value. An empty optional value
        // stays empty, and wCampo then writes nothing.
        if (PreencheZeros && (obrigatorio || !v.empty())) v = ZerosAEsquerda(v, 14);
        wCampo(TTipoCampo::tcStr, ID1, "CNPJ", 0, 14, ocorrencias, v);
        if (!v.empty() && !ValidaCNPJ(v)) wAlerta(ID1, "CNPJ", "", kConteudoInvalido);
    }
    // Lengths other than 0, 11 and 14 (for example 12 digits) get a combined alert in addition to
    // any check-digit alert.
    if (v.size() != 0 && v.size() != 11 && v.size() != 14) wAlerta(ID1, "CNPJ-CPF", "CNPJ/CPF", kConteudoInvalido);
}

void TGerador::wCampoCNPJ(const std::string& ID, const std::string& CNPJ, int cPais, bool obrigatorio) {
    // For any other country code, an empty required CNPJ tag is written and no check is made.
    if (cPais != 1058) {
        wCampo(TTipoCampo::tcStr, ID, "CNPJ", 0, 0, 1, "");
        return;
    }
    const std::string v = SoNumeros(Trim(CNPJ));
    // tcEsp with size 14 to 14 reports non-digits and wrong lengths. The check-digit alert follows
    // when the field is required or a value was given.
    wCampo(TTipoCampo::tcEsp, ID, "CNPJ", 14, 14, obrigatorio ? 1 : 0, v);
    if ((obrigatorio || !v.empty()) && !ValidaCNPJ(v)) wAlerta(ID, "CNPJ", "", kConteudoInvalido);
}

void TGerador::wCampoCPF(const std::string& ID, const std::string& CPF, int cPais, bool obrigatorio) {
    if (cPais != 1058) {
        wCampo(TTipoCampo::tcStr, ID, "CPF", 0, 0, 1, "");
        return;
    }
    const std::string v = SoNumeros(Trim(CPF));
    // The same as for the CNPJ, with an 11-digit size and the CPF check digits.
    wCampo(TTipoCampo::tcEsp, ID, "CPF", 11, 11, obrigatorio ? 1 : 0, v);
    if ((obrigatorio || !v.empty()) && !ValidaCPF(v)) wAlerta(ID, "CPF", "", kConteudoInvalido);
}

} // namespace tarvex

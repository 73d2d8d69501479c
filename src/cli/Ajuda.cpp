/*
 * Builds tarvex-cli's help text and argument messages on top of CLI11. TFormatadorAjuda::make_help
 * calls Ajuda for a command, and in All mode for every subcommand below it. Ajuda puts together
 * the description, a usage line from Uso, argument and option rows from Linha and Descricao, the
 * subcommand list and the footer that Exemplos sets. Quebra wraps all of this at kLargura columns,
 * counting UTF-8 characters, with descriptions starting at column kColuna. The validators return
 * the operator's message, or an empty string for a good value, and TraduzErroArgumentos rewrites
 * CLI11's English parse errors in Portuguese by their class and text.
 */
#include "cli/Ajuda.h"

#include <regex>
#include <sstream>

namespace tarvex::cli {

namespace {

// Column where every description starts in Linha; a left part that would leave fewer than two
// spaces before it pushes the description to the next line.
constexpr std::size_t kColuna = 30;
// Total width that Quebra wraps descriptions, footers and command descriptions to.
constexpr std::size_t kLargura = 100;

// Words of `texto` in lines of at most `largura` columns (counting UTF-8 characters), each line
// after the first indented by `recuo` spaces; lines that start with a space are kept as they are.
std::string Quebra(const std::string& texto, std::size_t recuo, std::size_t largura) {
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so "opção"
    // counts 5 though it takes 7 bytes.
    auto colunas = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++n;
        return n;
    };
    std::string saida;
    std::istringstream linhas(texto);
    std::string linha;
    bool primeira = true;
    while (std::getline(linhas, linha)) {
        // Each source line after the first starts a new output line indented by recuo; the first
        // is not indented because the caller has already put it at its column.
        if (!primeira) saida += "\n" + std::string(recuo, ' ');
        primeira = false;
        // An indented line (an example command) is kept as written.
        if (!linha.empty() && linha[0] == ' ') {
            saida += linha;
            continue;
        }
        std::istringstream palavras(linha);
        std::string palavra;
        // The current line is taken to already hold recuo columns, the first one included, since
        // Linha places it at column kColuna.
        std::size_t usado = recuo;
        bool inicio = true;
        while (palavras >> palavra) {
            const std::size_t n = colunas(palavra);
            // Wraps only when the line already holds a word, so a word wider than the line goes
            // alone on its own line. Example with recuo 30 and largura 100: at 95 columns used, a
            // 5-character word needs 95+1+5 = 101 and moves to a new line starting at column 30.
            if (!inicio && usado + 1 + n > largura) {
                saida += "\n" + std::string(recuo, ' ');
                usado = recuo;
                inicio = true;
            }
            if (!inicio) {
                saida += ' ';
                ++usado;
            }
            saida += palavra;
            usado += n;
            inicio = false;
        }
    }
    return saida;
}

std::string NomeOpcao(const CLI::Option* o) {
    // A pure positional argument shows the name CLI11 gives it; any other option lists its short
    // names and then its long names, such as "-v, --verbose".
    if (o->get_positional() && !o->nonpositional()) return o->get_name(true);
    std::string nomes;
    for (const auto& s : o->get_snames())
        nomes += (nomes.empty() ? "-" : ", -") + s;
    for (const auto& l : o->get_lnames())
        nomes += (nomes.empty() ? "--" : ", --") + l;
    return nomes;
}

bool Flag(const CLI::Option* o) {
    // A flag takes no value: either its type has no size or it expects no values.
    return o->get_type_size_max() == 0 || o->get_expected_max() == 0;
}

// The name of the value an option takes: its own text, else a neutral word.
std::string Valor(const CLI::Option* o) {
    if (Flag(o)) return {};
    // A repeated option says so in its description.
    return o->get_option_text().empty() ? "VALOR" : o->get_option_text();
}

// One help row: two spaces, the left part, padding up to column kColuna, then the wrapped
// description and a newline.
std::string Linha(const std::string& esquerda, const std::string& descricao) {
    std::string s = "  " + esquerda;
    const std::size_t n = [&] {
        std::size_t k = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++k;
        return k;
    }();
    // Keeps at least two spaces before the description. With n = 29 the description goes to the
    // next line at column 30; with n = 28 it gets two spaces of padding.
    if (n + 2 > kColuna)
        s += "\n" + std::string(kColuna, ' ');
    else
        s += std::string(kColuna - n, ' ');
    return s + Quebra(descricao, kColuna, kLargura) + "\n";
}

// Appends the option's rules in parentheses, joined by "; ", such as "(obrigatório; exige --pfx)";
// when there are no rules the description is returned unchanged.
std::string Descricao(const CLI::Option* o) {
    std::string d = o->get_description();
    std::vector<std::string> notas;
    if (o->get_required()) notas.push_back("obrigatório");
    // Positionals taking several values are marked with "..." in Uso instead.
    if (!o->get_positional() && o->get_expected_max() > 1) notas.push_back("pode ser repetido");
    for (const CLI::Option* n : o->get_needs())
        notas.push_back("exige " + NomeOpcao(n));
    for (const CLI::Option* e : o->get_excludes())
        notas.push_back("não pode ser usado com " + NomeOpcao(e));
    std::string juntas;
    for (const auto& n : notas)
        juntas += (juntas.empty() ? "" : "; ") + n;
    if (!juntas.empty()) d += (d.empty() ? "" : " ") + ("(" + juntas + ")");
    return d;
}

// The first pass lists the required options with their value names and notes whether any other
// option exists. The second pass adds the positionals, bracketed when optional. COMANDO is
// bracketed unless a subcommand is required.
std::string Uso(const CLI::App* app) {
    std::string u = NomeComando(app);
    bool outras = false;
    for (const CLI::Option* o : app->get_options()) {
        if (o->get_positional() && !o->nonpositional()) continue;
        if (o->get_required())
            u += " " + o->get_name() + " " + Valor(o);
        else
            outras = true;
    }
    if (outras) u += " [OPÇÕES]";
    for (const CLI::Option* o : app->get_options()) {
        if (!o->get_positional() || o->nonpositional()) continue;
        std::string p = o->get_name(true);
        if (o->get_expected_max() > 1) p += "...";
        u += o->get_required() ? " " + p : " [" + p + "]";
    }
    if (!app->get_subcommands({}).empty()) u += app->get_require_subcommand_min() > 0 ? " COMANDO" : " [COMANDO]";
    return u;
}

CLI::Validator Validador(std::function<std::string(std::string&)> f) {
    // The description stays empty: the help names values with words of its own.
    return CLI::Validator(std::move(f), "", "");
}

} // namespace

std::string TextoCodigosSaida() {
    return "Códigos de saída: 0 sucesso; 1 falha (arquivo, certificado, serviço ou dados); 2 uso inválido "
           "(argumento errado ou que falta: nada foi feito).";
}

// Walks the parent links up to the root, putting each name in front, so "listar" under "dbf" under
// the main app yields the main app's name followed by " dbf listar".
std::string NomeComando(const CLI::App* app) {
    std::string nome;
    for (const CLI::App* a = app; a != nullptr; a = a->get_parent())
        nome = a->get_name() + (nome.empty() ? "" : " " + nome);
    return nome;
}

void Exemplos(CLI::App* app, std::initializer_list<std::string> linhas) {
    // Each example is indented by two spaces, which makes Quebra keep it exactly as written when
    // the footer is printed.
    std::string texto = linhas.size() > 1 ? "Exemplos:" : "Exemplo:";
    for (const auto& l : linhas)
        texto += "\n  tarvex-cli " + l;
    app->footer(texto);
}

// Each section appears only when it is non-empty, in the order description, usage, arguments,
// options, commands, footer.
std::string TFormatadorAjuda::Ajuda(const CLI::App* app) const {
    std::string s;
    if (!app->get_description().empty()) s += Quebra(app->get_description(), 0, kLargura) + "\n\n";
    s += "Uso: " + Uso(app) + "\n";

    std::string argumentos, opcoes;
    // Options stay in CLI11's registration order; pure positionals go under Argumentos, and all
    // others, flags included, go under Opções with their value name when they take one.
    for (const CLI::Option* o : app->get_options()) {
        if (o->get_positional() && !o->nonpositional())
            argumentos += Linha(o->get_name(true), Descricao(o));
        else
            opcoes += Linha(NomeOpcao(o) + (Flag(o) ? "" : " " + Valor(o)), Descricao(o));
    }
    if (!argumentos.empty()) s += "\nArgumentos:\n" + argumentos;
    if (!opcoes.empty()) s += "\nOpções:\n" + opcoes;

    const auto subs = app->get_subcommands({});
    if (!subs.empty()) {
        s += "\nComandos:\n";
        for (const CLI::App* c : subs)
            s += Linha(c->get_name(), c->get_description());
    }
    if (!app->get_footer().empty()) s += "\n" + Quebra(app->get_footer(), 0, kLargura) + "\n";
    return s;
}

// The name argument is not used; in All mode each subcommand's help follows depth-first, after a
// line of 60 dashes.
std::string TFormatadorAjuda::make_help(const CLI::App* app, std::string, CLI::AppFormatMode modo) const {
    std::string s = Ajuda(app);
    if (modo == CLI::AppFormatMode::All) {
        std::function<void(const CLI::App*)> desce = [&](const CLI::App* a) {
            for (const CLI::App* c : a->get_subcommands({})) {
                s += "\n" + std::string(60, '-') + "\n" + Ajuda(c);
                desce(c);
            }
        };
        desce(app);
    }
    return s;
}

CLI::Validator Inteiro(long long minimo, long long maximo) {
    return Validador([minimo, maximo](std::string& v) -> std::string {
        const std::string erro =
            "\"" + v + "\" não é um número inteiro de " + std::to_string(minimo) + " a " + std::to_string(maximo);
        // Accepts an optional leading minus and at most 18 characters, so stoll cannot overflow,
        // since 18 digits stay below the long long limit. A lone "-" passes the digit check from
        // position 1, so it is refused separately.
        if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789", v[0] == '-' ? 1 : 0) != std::string::npos ||
            v == "-")
            return erro;
        const long long n = std::stoll(v);
        // Example with Inteiro(1, 12): "13" parses and fails this range check, while "012" is
        // accepted as 12.
        if (n < minimo || n > maximo) return erro;
        return {};
    });
}

CLI::Validator NumeroNaoNegativo() {
    return Validador([](std::string& v) -> std::string {
        // Digits only, with no sign. The value is never converted, so the 18-character cap is its
        // only bound.
        if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos)
            return "\"" + v + "\" não é um número inteiro maior ou igual a zero";
        return {};
    });
}

CLI::Validator UmDe(std::vector<std::string> valores) {
    // The comparison is exact and case-sensitive; on failure the message lists every accepted
    // value in the order given.
    return Validador([valores](std::string& v) -> std::string {
        std::string lista;
        for (const auto& x : valores) {
            if (x == v) return {};
            lista += (lista.empty() ? "" : ", ") + x;
        }
        return "\"" + v + "\" não é aceito (use " + lista + ")";
    });
}

CLI::Validator NaoVazio() {
    return Validador([](std::string& v) -> std::string {
        // Refused when the value is empty or holds only spaces and tabs.
        if (v.find_first_not_of(" \t") == std::string::npos) return "não pode ser vazio";
        return {};
    });
}

const CLI::App* ComandoEmUso(const CLI::App& app) {
    const CLI::App* atual = &app;
    // At each level follows the first subcommand that was used, until reaching a command that has
    // none.
    for (;;) {
        const auto usados = atual->get_subcommands();
        if (usados.empty()) return atual;
        atual = usados.front();
    }
}

// Picks the case by the exception's class, then matches CLI11's message text to capture the names
// it holds. Any class or text that matches nothing falls through to a generic message that carries
// the original text.
std::string TraduzErroArgumentos(const CLI::ParseError& e) {
    // The error's class tells what happened (its name may be the command's); the texts hold names.
    const std::string texto = e.what();
    std::smatch m;
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
        // A missing subcommand is recognised by how the message starts, which is checked before
        // the generic "X is required" pattern.
        if (texto.rfind("A subcommand", 0) == 0 || texto.rfind("Requires at least", 0) == 0) return "Falta o comando";
        // A captured name that starts with '-' is an option; any other name is a positional
        // argument.
        if (std::regex_match(texto, m, std::regex("(.*) is required")))
            return (m[1].str().rfind('-', 0) == 0 ? "Falta a opção obrigatória " : "Falta o argumento obrigatório ") +
                   m[1].str();
    } else if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        if (std::regex_search(texto, m, std::regex("The following arguments? (?:was|were) not expected: (.*)")))
            return "Argumento não esperado: " + m[1].str();
    } else if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr) {
        // Our validators' texts are already the operator's.
        return texto;
    } else if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr) {
        if (std::regex_match(texto, m, std::regex("Could not convert: (.*) = (.*)")))
            return m[1].str() + ": valor inválido \"" + m[2].str() + "\"";
        if (std::regex_match(texto, m, std::regex("The value (.*) is not an allowed value for (.*)")))
            return m[2].str() + ": valor inválido \"" + m[1].str() + "\"";
        if (std::regex_match(texto, m, std::regex("(.*): too many inputs for a flag")))
            return m[1].str() + " não recebe valor";
        if (std::regex_match(texto, m, std::regex("(.*): Should be true/false or a number")))
            return m[1].str() + " não recebe valor";
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        // Missing values are checked first, because the later pattern "arguments to X, got" would
        // also match "got 0".
        if (std::regex_search(texto, m, std::regex("arguments to (\\S+), got 0")) ||
            std::regex_search(texto, m, std::regex("^(\\S+): \\d+ required .* missing")))
            return "Falta o valor de " + m[1].str();
        if (std::regex_search(texto, m, std::regex("^(\\S+): At Most")) ||
            std::regex_search(texto, m, std::regex("arguments to (\\S+), got")) ||
            std::regex_search(texto, m, std::regex("^(\\S+) was given a disallowed flag override")))
            return "Número errado de valores para " + m[1].str();
    } else if (dynamic_cast<const CLI::ExcludesError*>(&e) != nullptr) {
        if (std::regex_match(texto, m, std::regex("(\\S+) excludes (\\S+)")))
            return m[1].str() + " e " + m[2].str() + " não podem ser usados juntos";
    } else if (dynamic_cast<const CLI::RequiresError*>(&e) != nullptr) {
        if (std::regex_match(texto, m, std::regex("(\\S+) requires (\\S+)")))
            return m[1].str() + " exige " + m[2].str();
    }
    // Fallback for errors whose text matched none of the patterns above.
    return "Argumentos inválidos (" + texto + ")";
}

} // namespace tarvex::cli

/*
 * Holds the folder rules of the eSocial settings. Folder texts are normalised to end in "/", and
 * the program folder gives the default locations. The state setting is checked against a fixed
 * table, and the month and day switches are kept consistent with each other. GetPath builds the
 * folder for saved events: it starts from a base folder, appends sub-folders in the order held in
 * OrdenacaoPath, and creates the result on disk.
 */
#include "esocial/TConfiguracoeseSocial.h"

#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EeSocialException.h"

#include <filesystem>
#include <system_error>

namespace tarvex {

namespace fs = std::filesystem;

// Trims first, so "  docs " becomes "docs/"; an empty or all-blank text stays empty and gets no
// "/", which callers use to mean "not set".
std::string PathComDelimitador(const std::string& pasta) {
    std::string p = Trim(pasta);
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// Reads the target of the /proc/self/exe link to find the executable's folder. If that read fails
// or gives nothing, the current working directory is used instead.
std::string TConfiguracoeseSocial::PastaPrograma() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return PathComDelimitador(fs::current_path(ec).string());
    return PathComDelimitador(exe.parent_path().string());
}

void TWebServicesConfeSocial::SetUF(const std::string& v) {
    // Pairs each state abbreviation with its code. The input is trimmed and upper-cased, so " sp"
    // matches; an unknown text leaves both the previous abbreviation and code unchanged.
    static const std::pair<const char*, int> kUFs[] = {
        {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
        {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
        {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
    const std::string uf = Maiusculas(Trim(v));
    for (const auto& [sigla, codigo] : kUFs)
        if (uf == sigla) {
            uf_ = sigla;
            ufCodigo_ = codigo;
        }
}

// Default folders sit under the program folder, for example "/opt/app/Docs/" and
// "/opt/app/Schemas/".
TArquivosConfeSocial::TArquivosConfeSocial(const std::string& pastaPrograma) {
    const std::string base = PathComDelimitador(pastaPrograma);
    SetPathSalvar(base + "Docs");
    SetPathSchemas(base + "Schemas");
    IniServicos = base + "eSocialServicos.ini";
}

void TArquivosConfeSocial::SetPathSalvar(const std::string& v) {
    pathSalvar_ = PathComDelimitador(v);
}
void TArquivosConfeSocial::SetPathSchemas(const std::string& v) {
    pathSchemas_ = PathComDelimitador(v);
}
void TArquivosConfeSocial::SetPatheSocial(const std::string& v) {
    patheSocial_ = PathComDelimitador(v);
}

// Keeps the rule that day separation implies month separation: turning months off also turns days
// off.
void TArquivosConfeSocial::SetSepararPorMes(bool v) {
    porMes_ = v;
    if (!v) porDia_ = false;
}

// Turning days on forces months on, so a day folder is always nested under a month.
void TArquivosConfeSocial::SetSepararPorDia(bool v) {
    porDia_ = v;
    if (v) porMes_ = true;
}

std::string TArquivosConfeSocial::GetPatheSocial(const std::string& CNPJ, TDateTime Data) {
    return GetPath(patheSocial_, "eSocial", CNPJ, Data, "eSocial");
}

std::string TArquivosConfeSocial::GetPath(const std::string& APath, const std::string& ALiteral,
                                          const std::string& CNPJ, TDateTime Data, const std::string& ModeloDescr) {
    // A blank APath falls back to PathSalvar, which may itself be empty and then gives a relative
    // path.
    std::string dir = PathComDelimitador(Trim(APath).empty() ? pathSalvar_ : APath);

    // The order is built from the switches only while the vector is empty. Once filled, later
    // changes to the Separar switches no longer change the layout.
    if (OrdenacaoPath.empty()) {
        if (SepararPorCNPJ) OrdenacaoPath.push_back(TTagOrdenacaoPath::opCNPJ);
        if (SepararPorModelo) OrdenacaoPath.push_back(TTagOrdenacaoPath::opModelo);
        if (SepararPorAno || porMes_ || porDia_) OrdenacaoPath.push_back(TTagOrdenacaoPath::opData);
        if (AdicionarLiteral) OrdenacaoPath.push_back(TTagOrdenacaoPath::opLiteral);
    }

    for (TTagOrdenacaoPath tag : OrdenacaoPath) {
        switch (tag) {
        case TTagOrdenacaoPath::opCNPJ: {
            std::string numero = SoNumeros(CNPJ);
            // When the given CNPJ has no digits, the certificate's CNPJ is used if the callback is
            // set. If there is still no number, no folder is added.
            if (numero.empty() && CNPJCertificado) numero = SoNumeros(CNPJCertificado());
            if (!numero.empty()) dir += numero + "/";
            break;
        }
        case TTagOrdenacaoPath::opModelo:
            if (!ModeloDescr.empty()) dir += ModeloDescr + "/";
            break;
        case TTagOrdenacaoPath::opData: {
            // An empty date means now. Year and month give "yyyy/mm/", month alone gives
            // "yyyymm/", and days add "dd/" after either.
            const TDateTime d = Data.Vazia() ? TDateTime::Agora() : Data;
            if (SepararPorAno) {
                dir += FormatDateTime("yyyy", d) + "/";
                if (porMes_) dir += FormatDateTime("mm", d) + "/";
            } else if (porMes_) {
                dir += FormatDateTime("yyyymm", d) + "/";
            }
            if (porDia_) dir += FormatDateTime("dd", d) + "/";
            break;
        }
        case TTagOrdenacaoPath::opLiteral:
            if (!ALiteral.empty()) {
                const std::string fim = ALiteral + "/";
                // The literal is appended only when the path does not already end with it, so a
                // base of ".../eSocial/" does not become ".../eSocial/eSocial/".
                if (dir.size() < fim.size() || dir.compare(dir.size() - fim.size(), fim.size(), fim) != 0) dir += fim;
            }
            break;
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }

    std::error_code ec;
    // Creates every missing level. A creation error becomes an EeSocialException with the folder
    // and the system message.
    if (!dir.empty() && !fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) throw EeSocialException("Erro ao criar a pasta " + dir + ": " + ec.message());
    }
    return dir;
}

} // namespace tarvex

#pragma once
// Where an installation of Tarvex keeps its files.
//
// A program that runs from a folder of its own (a build folder, a copy in /opt/tarvex) keeps its
// files beside it, as it always did: "Tarvex.ini", the "Schemas" folder and the display copies of the
// last XML sent and received. A program installed under a prefix, that is in a "bin" folder beside
// a "share" folder (/usr/bin, as the Debian package puts it, or /usr/local/bin), never writes there;
// it follows the XDG base directories instead:
//
//   - settings: $TARVEX_PASTA_INI; else the program folder when the program runs from a folder of
//     its own that this user can write; else $XDG_CONFIG_HOME/tarvex (~/.config/tarvex);
//   - schemas, looked up in this order, the first folder that holds the batch schema winning:
//     $TARVEX_PASTA_ESQUEMAS alone when set; the program's "Schemas" (not for an installed program);
//     the user's $XDG_DATA_HOME/tarvex/Schemas (~/.local/share/tarvex/Schemas); the installation's
//     PREFIX/share/tarvex/Schemas (/usr/share/tarvex/Schemas); then tarvex/Schemas under every folder
//     of $XDG_DATA_DIRS (/usr/local/share, /usr/share);
//   - display copies of the last XML: the program folder as for the settings, else
//     $XDG_CACHE_HOME/tarvex (~/.cache/tarvex).
//
// Environment values come through a TLeAmbiente, so tests give their own. Nothing here creates a
// folder (common/Arquivos.h: CriaPastaPrivada does).
#include "app/CaminhoLocal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex::app {

// The file whose presence makes a folder a schema folder: every send validates its batch with it,
// and `esquemas importar` always writes it.
inline constexpr const char* kEsquemaMarcador = "EnvioLoteEventos-v1_1_1.xsd";

// True for a program in a "bin" folder that has a "share" folder beside it (PREFIX/bin).
bool ProgramaInstalado(const std::filesystem::path& pastaPrograma);

// True when this user may create files in the folder, or, for a folder that does not exist yet, in
// the nearest folder above it that exists.
bool PastaGravavel(const std::filesystem::path& pasta);

// The folder of "Tarvex.ini" (and of "eSocialServicos.ini" beside it).
std::filesystem::path PastaIniPadrao(const std::filesystem::path& pastaPrograma,
                                     const TLeAmbiente& ambiente = AmbienteDoProcesso());

// The schema folders in the order they are tried.
std::vector<std::filesystem::path> PastasEsquemasCandidatas(const std::filesystem::path& pastaPrograma,
                                                            const TLeAmbiente& ambiente = AmbienteDoProcesso());

// The schema folder the program reads: the first candidate that holds kEsquemaMarcador; without
// one, where `esquemas importar` would put a package (so messages name the folder to fill).
std::filesystem::path PastaEsquemasPadrao(const std::filesystem::path& pastaPrograma,
                                          const TLeAmbiente& ambiente = AmbienteDoProcesso());

// Where `tarvex-cli esquemas importar ORIGEM` puts a package when no destination is given:
// $TARVEX_PASTA_ESQUEMAS; the program's own "Schemas" for a program in a folder of its own that this
// user can write; the installation's PREFIX/share/tarvex/Schemas when this user can write it (the
// administrator, for every user); else the user's $XDG_DATA_HOME/tarvex/Schemas.
std::filesystem::path PastaEsquemasImportacao(const std::filesystem::path& pastaPrograma,
                                              const TLeAmbiente& ambiente = AmbienteDoProcesso());

// The folder of the display copies of the last XML sent and received.
std::filesystem::path PastaCopiasXmlPadrao(const std::filesystem::path& pastaPrograma,
                                           const TLeAmbiente& ambiente = AmbienteDoProcesso());

} // namespace tarvex::app

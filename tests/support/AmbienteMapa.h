#pragma once
// An environment of a test's own for the look-ups that read environment variables through a
// function (app::TLeAmbiente): the variables are the entries of a map the test keeps and changes.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tarvex::teste {

// `env` must outlive the function.
inline std::function<std::optional<std::string>(const std::string&)>
AmbienteDoMapa(const std::map<std::string, std::string>& env) {
    return [&env](const std::string& nome) -> std::optional<std::string> {
        auto it = env.find(nome);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

} // namespace tarvex::teste

/*
 * Holds the shared failure heading that TPortaUI::MensagemErro puts before every text.
 */
#include "app/TPortaUI.h"

namespace tarvex::app {

std::string MensagemPadrao(const std::string& mensagem) {
    return "Situação Atípica encontrado no Sistema\r\r\r" + mensagem;
}

} // namespace tarvex::app

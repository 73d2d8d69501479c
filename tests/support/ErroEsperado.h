#pragma once
// Checks that a call fails with a given exception type and hands back its message, so a test that
// compares the text also fails when nothing (or something else) is thrown.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>

namespace tarvex::teste {

template <class Erro, class Funcao> std::string MensagemDoErro(Funcao&& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "esperado " << typeid(Erro).name() << ", lançado " << typeid(e).name() << ": " << e.what();
        return "<outro erro>";
    }
    ADD_FAILURE() << "esperado " << typeid(Erro).name() << ", nada foi lançado";
    return "<nenhum erro>";
}

} // namespace tarvex::teste

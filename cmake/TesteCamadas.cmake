# Test of the include check itself: small trees with one include each, checked against the
# project's own layer table; a forbidden edge must fail and name the include, an allowed one pass.
#
#   cmake -DREGRAS=<build>/camadas/regras.cmake -DPASTA=<scratch folder> -P TesteCamadas.cmake
cmake_minimum_required(VERSION 3.25)

# file under src/ | header it includes | expected
set(casos
    "payroll/TesteCamada.cpp|gui/TfrmeSocial.h|falha"            # storage reaching the window
    "payroll/TesteCamada.cpp|payroll/dbf/Tabela.h|ok"
    "payroll/dbf/TesteCamada.cpp|payroll/TDMeSocial.h|falha"     # a lower layer including a higher one
    "payroll/TesteCamada.cpp|payroll/web/TExportaWeb.h|falha"    # the data module without MariaDB
    "esocial/TesteCamada.cpp|payroll/TDMeSocial.h|falha"         # sideways
    "esocial/events/TesteCamada.cpp|esocial/exemplos/ExemplosTabelas.h|falha"
    "esocial/events/TesteCamada.cpp|esocial/TGerador.h|ok"
    "common/TesteCamada.h|esocial/TGerador.h|falha"
    "transmission/TesteCamada.cpp|builders/RegistroBuilders.h|falha"
    "builders/TesteCamada.cpp|transmission/TeSocialComponente.h|falha"
    "builders/tabelas/TesteCamada.cpp|payroll/TDMeSocial.h|ok"
    "sim/TesteCamada.cpp|payroll/TDMeSocial.h|falha"
    "gui/TesteCamada.cpp|app/TSessao.h|ok"
    "gui/TesteCamada.cpp|transmission/DadosCertificado.h|falha"  # the window past app
    "gui/TesteCamada.cpp|payroll/dbf/Tabela.h|falha"
    "gui/TfrmeSocial.cpp|payroll/dbf/Tabela.h|falha"             # the window's own files too
    "cli/TesteCamada.cpp|esocial/exemplos/ExemplosTabelas.h|ok"
    "cli/TesteCamada.cpp|gui/TfrmeSocial.h|falha"
)

set(falhas 0)
set(n 0)
foreach(caso ${casos})
    string(REPLACE "|" ";" campos "${caso}")
    list(GET campos 0 arquivo)
    list(GET campos 1 cabecalho)
    list(GET campos 2 esperado)
    math(EXPR n "${n} + 1")
    set(raiz ${PASTA}/caso${n}/src)
    file(REMOVE_RECURSE ${PASTA}/caso${n})
    file(WRITE ${raiz}/${arquivo} "// made by TesteCamadas.cmake\n#include \"${cabecalho}\"\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DREGRAS=${REGRAS} -DRAIZ=${raiz} -P ${CMAKE_CURRENT_LIST_DIR}/VerificaCamadas.cmake
                    RESULT_VARIABLE codigo OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    string(FIND "${saida}" "src/${arquivo} includes ${cabecalho}" citado)
    if(esperado STREQUAL "ok" AND NOT codigo EQUAL 0)
        message("FAIL: src/${arquivo} including ${cabecalho} was refused:\n${saida}")
        math(EXPR falhas "${falhas} + 1")
    elseif(esperado STREQUAL "falha" AND (codigo EQUAL 0 OR citado EQUAL -1))
        message("FAIL: src/${arquivo} including ${cabecalho} was not refused by name:\n${saida}")
        math(EXPR falhas "${falhas} + 1")
    else()
        message("ok: src/${arquivo} -> ${cabecalho} (${esperado})")
    endif()
endforeach()
if(falhas GREATER 0)
    message(FATAL_ERROR "${falhas} of ${n} cases wrong")
endif()

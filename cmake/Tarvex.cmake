# The build's own functions: the layer table (cmake/Camadas.cmake), libraries made from their
# folders, and the include check run before anything is compiled.
include_guard(GLOBAL)

# tarvex_camada(<target> <folder under src/> [<targets it may use>...])
function(tarvex_camada alvo pasta)
    set_property(GLOBAL APPEND PROPERTY TARVEX_CAMADAS ${alvo})
    set_property(GLOBAL PROPERTY TARVEX_PASTA_${alvo} ${pasta})
    set_property(GLOBAL PROPERTY TARVEX_USA_${alvo} ${ARGN})
endfunction()

# tarvex_excecao_camada(<file under src/> <header>): one include allowed across a forbidden edge.
function(tarvex_excecao_camada arquivo cabecalho)
    set_property(GLOBAL APPEND PROPERTY TARVEX_EXCECOES_CAMADA "${arquivo}|${cabecalho}")
endfunction()

# The sources of a layer: every .cpp under its folder, sub-folders included (events/, grupos/,
# tabelas/...), except the sub-folders that are layers of their own and the files in EXCETO
# (paths relative to the folder). Adding a file needs no CMake edit.
function(tarvex_fontes var alvo)
    cmake_parse_arguments(F "" "" "EXCETO" ${ARGN})
    get_property(pasta GLOBAL PROPERTY TARVEX_PASTA_${alvo})
    if(NOT pasta)
        message(FATAL_ERROR "${alvo} has no line in cmake/Camadas.cmake")
    endif()
    set(raiz ${PROJECT_SOURCE_DIR}/src)
    if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL "${raiz}/${pasta}")
        message(FATAL_ERROR "${alvo} belongs to src/${pasta} (cmake/Camadas.cmake)")
    endif()
    file(GLOB_RECURSE fontes CONFIGURE_DEPENDS RELATIVE ${raiz} ${raiz}/${pasta}/*.cpp)
    get_property(camadas GLOBAL PROPERTY TARVEX_CAMADAS)
    foreach(outra ${camadas})
        get_property(p GLOBAL PROPERTY TARVEX_PASTA_${outra})
        string(FIND "${p}" "${pasta}/" inicio)
        if(inicio EQUAL 0)
            list(FILTER fontes EXCLUDE REGEX "^${p}/")
        endif()
    endforeach()
    foreach(e ${F_EXCETO})
        list(REMOVE_ITEM fontes ${pasta}/${e})
    endforeach()
    list(TRANSFORM fontes PREPEND ${raiz}/)
    set(${var} ${fontes} PARENT_SCOPE)
endfunction()

function(tarvex_liga_camada alvo modo)
    get_property(usa GLOBAL PROPERTY TARVEX_USA_${alvo})
    target_link_libraries(${alvo} ${modo} tarvex_raiz ${usa})
    add_dependencies(${alvo} tarvex_camadas)
endfunction()

# tarvex_biblioteca(<target> [EXCETO <files>...]): the static library of a layer's folder.
function(tarvex_biblioteca alvo)
    tarvex_fontes(fontes ${alvo} ${ARGN})
    add_library(${alvo} STATIC ${fontes})
    tarvex_liga_camada(${alvo} PUBLIC)
endfunction()

# tarvex_programa(<target> [EXCETO <files>...]): a program that is a layer of its own.
function(tarvex_programa alvo)
    tarvex_fontes(fontes ${alvo} ${ARGN})
    add_executable(${alvo} ${fontes})
    tarvex_liga_camada(${alvo} PRIVATE)
endfunction()

# After every folder is read: a layer linked to another layer that its line does not name is a
# configuration error, and the rules of the include check are written for cmake/VerificaCamadas.cmake.
function(tarvex_confere_camadas)
    get_property(camadas GLOBAL PROPERTY TARVEX_CAMADAS)
    get_property(excecoes GLOBAL PROPERTY TARVEX_EXCECOES_CAMADA)
    set(regras "# Made by the build from cmake/Camadas.cmake.\nset(CAMADAS ${camadas})\nset(EXCECOES \"${excecoes}\")\n")
    foreach(alvo ${camadas})
        if(NOT TARGET ${alvo})
            if(TARVEX_FUZZ)
                continue() # the fuzz build makes a few layers only
            endif()
            message(FATAL_ERROR "cmake/Camadas.cmake names ${alvo}, which no folder builds")
        endif()
        get_property(pasta GLOBAL PROPERTY TARVEX_PASTA_${alvo})
        get_property(usa GLOBAL PROPERTY TARVEX_USA_${alvo})
        get_target_property(ligadas ${alvo} LINK_LIBRARIES)
        foreach(l ${ligadas})
            if(l IN_LIST camadas AND NOT l IN_LIST usa)
                message(FATAL_ERROR "${alvo} links ${l}: not a layer it may use (cmake/Camadas.cmake)")
            endif()
        endforeach()
        string(APPEND regras "set(PASTA_${alvo} ${pasta})\nset(USA_${alvo} ${usa})\n")
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/camadas/regras.cmake CONTENT "${regras}")
endfunction()

# Installation and the Debian package.
#
# `cmake --install` (and the package, made by CPack's DEB generator: scripts/pacote.sh) puts the three
# programs in bin/ and, in share/: their manual pages and the bash completion of tarvex-cli (made
# from the programs' own help once they are built, packaging/gera-manuais.py), the menu entry, the
# icon in the hicolor theme, the AppStream metainfo, the copyright and changelog and, when it was
# built (target tarvex_guia_pdf), the operator's guide as PDF. Everything is component "tarvex".
# Where the installed programs look for their files: src/app/PastasInstalacao.h.
# A sanitizer build is never installed: it gets none of this (nor the package test).
if(TARVEX_SANITIZE OR NOT (TARGET tarvex AND TARGET tarvex-cli AND TARGET esocial-sim))
    return()
endif()

include(GNUInstallDirs)

set(TARVEX_SITE "https://tarvex.example.org" CACHE STRING
    "Project site: AppStream homepage and screenshots, the package's Homepage")
set(TARVEX_MANTENEDOR "Equipe Tarvex <equipe@tarvex.example.org>" CACHE STRING "Maintainer of the Debian package")
set(TARVEX_ID_APP br.com.tarvex.Tarvex)
set(tarvex_pacote ${CMAKE_BINARY_DIR}/pacote)
set(tarvex_fontes_pacote ${CMAKE_SOURCE_DIR}/packaging)

# The package's version and date come from the first entry of packaging/changelog; the version must
# be the project's.
file(READ ${tarvex_fontes_pacote}/changelog tarvex_changelog)
if(NOT tarvex_changelog MATCHES "^tarvex \\(([^)]+)\\)")
    message(FATAL_ERROR "packaging/changelog: first line is not \"tarvex (VERSION) ...\"")
endif()
set(TARVEX_VERSAO_PACOTE ${CMAKE_MATCH_1})
if(NOT TARVEX_VERSAO_PACOTE STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog has version ${TARVEX_VERSAO_PACOTE}, the project ${PROJECT_VERSION}: "
                        "add an entry for ${PROJECT_VERSION}")
endif()
if(NOT tarvex_changelog MATCHES "\n -- [^\n]+  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "packaging/changelog: no trailer line with an RFC 2822 date")
endif()
set(tarvex_dia ${CMAKE_MATCH_1})
set(tarvex_ano ${CMAKE_MATCH_3})
set(tarvex_meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND tarvex_meses ${CMAKE_MATCH_2} tarvex_mes)
math(EXPR tarvex_mes "${tarvex_mes} + 1")
foreach(parte tarvex_mes tarvex_dia)
    string(LENGTH "${${parte}}" tarvex_n)
    if(tarvex_n EQUAL 1)
        set(${parte} "0${${parte}}")
    endif()
endforeach()
set(TARVEX_DATA_PACOTE "${tarvex_ano}-${tarvex_mes}-${tarvex_dia}")

configure_file(${tarvex_fontes_pacote}/${TARVEX_ID_APP}.metainfo.xml.in ${tarvex_pacote}/${TARVEX_ID_APP}.metainfo.xml
               @ONLY)

# Manual pages and completion from the programs' help: remade whenever a program is relinked.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(tarvex_manuais ${tarvex_pacote}/man1/tarvex.1.gz ${tarvex_pacote}/man1/tarvex-cli.1.gz
                   ${tarvex_pacote}/man1/esocial-sim.1.gz)
set(tarvex_completacao ${tarvex_pacote}/bash-completion/tarvex-cli)
add_custom_command(OUTPUT ${tarvex_manuais} ${tarvex_completacao}
    COMMAND Python3::Interpreter ${tarvex_fontes_pacote}/gera-manuais.py --bin $<TARGET_FILE_DIR:tarvex-cli>
            --saida ${tarvex_pacote} --versao ${PROJECT_VERSION} --data ${TARVEX_DATA_PACOTE}
    DEPENDS tarvex tarvex-cli esocial-sim ${tarvex_fontes_pacote}/gera-manuais.py
    COMMENT "Manual pages and bash completion from the programs' help")
add_custom_command(OUTPUT ${tarvex_pacote}/changelog.gz
    COMMAND gzip -9nc ${tarvex_fontes_pacote}/changelog > ${tarvex_pacote}/changelog.gz
    DEPENDS ${tarvex_fontes_pacote}/changelog)

# The icon: the SVG, and PNGs of the usual sizes drawn from it (rsvg-convert, librsvg2-bin).
set(tarvex_tamanhos_icone 16 22 24 32 48 64 128 256)
find_program(TARVEX_RSVG rsvg-convert)
set(tarvex_icones)
if(TARVEX_RSVG)
    foreach(t IN LISTS tarvex_tamanhos_icone)
        add_custom_command(OUTPUT ${tarvex_pacote}/icones/${t}/tarvex.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${tarvex_pacote}/icones/${t}
            COMMAND ${TARVEX_RSVG} -w ${t} -h ${t} ${tarvex_fontes_pacote}/tarvex.svg
                    -o ${tarvex_pacote}/icones/${t}/tarvex.png
            DEPENDS ${tarvex_fontes_pacote}/tarvex.svg)
        list(APPEND tarvex_icones ${tarvex_pacote}/icones/${t}/tarvex.png)
        install(FILES ${tarvex_pacote}/icones/${t}/tarvex.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${t}x${t}/apps COMPONENT tarvex)
    endforeach()
else()
    message(STATUS "rsvg-convert not found (librsvg2-bin): the installation gets the SVG icon only")
endif()
add_custom_target(tarvex_arquivos_pacote ALL
    DEPENDS ${tarvex_manuais} ${tarvex_completacao} ${tarvex_pacote}/changelog.gz ${tarvex_icones})

# The operator's guide as PDF (pandoc with LaTeX; scripts/deps.sh --pacote installs them). Built on
# request only: scripts/pacote.sh asks for it.
find_program(TARVEX_PANDOC pandoc)
if(TARVEX_PANDOC)
    file(GLOB tarvex_telas_guia CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/guia/*.png)
    add_custom_command(OUTPUT ${tarvex_pacote}/guia-do-operador.pdf
        COMMAND ${TARVEX_PANDOC} guia-do-operador.md --from=markdown --resource-path=. --shift-heading-level-by=-1
                --metadata-file=${tarvex_fontes_pacote}/guia-pdf.yaml --pdf-engine=pdflatex
                -o ${tarvex_pacote}/guia-do-operador.pdf
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/docs
        DEPENDS ${CMAKE_SOURCE_DIR}/docs/guia-do-operador.md ${tarvex_fontes_pacote}/guia-pdf.yaml
                ${tarvex_telas_guia}
        COMMENT "The operator's guide as PDF")
    add_custom_target(tarvex_guia_pdf DEPENDS ${tarvex_pacote}/guia-do-operador.pdf)
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
install(TARGETS tarvex tarvex-cli esocial-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tarvex)
install(FILES ${tarvex_manuais} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tarvex)
install(FILES ${tarvex_completacao} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        COMPONENT tarvex)
install(FILES ${tarvex_fontes_pacote}/${TARVEX_ID_APP}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT tarvex)
install(FILES ${tarvex_pacote}/${TARVEX_ID_APP}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT tarvex)
install(FILES ${tarvex_fontes_pacote}/tarvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT tarvex)
install(FILES ${tarvex_fontes_pacote}/copyright ${tarvex_pacote}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvex COMPONENT tarvex)
install(FILES ${tarvex_pacote}/guia-do-operador.pdf DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvex
        COMPONENT tarvex OPTIONAL)

# The Debian package of component "tarvex": dependencies from the programs' shared libraries
# (dpkg-shlibdeps), stripped programs, the postrm that removes the schemas imported for every user.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${TARVEX_VERSAO_PACOTE})
set(CPACK_PACKAGE_VENDOR "Equipe Tarvex")
set(CPACK_PACKAGE_CONTACT "${TARVEX_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cliente eSocial para escritórios de folha de pagamento")
set(CPACK_PACKAGE_DESCRIPTION
    "O Tarvex lê as tabelas da folha de pagamento de uma empresa, monta os
eventos do eSocial marcados pelo operador, assina-os com o certificado
ICP-Brasil do empregador, valida-os pelos esquemas oficiais, envia-os em
lotes aos serviços do eSocial e grava protocolos, recibos e erros no
histórico da empresa.

Programas: tarvex (a janela que a folha de pagamento abre para uma
empresa), tarvex-cli (as mesmas operações na linha de comando) e
esocial-sim (um simulador local dos serviços do eSocial, para testes e
treinamento).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};tarvex;tarvex;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVEX_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARVEX_SITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "p11-kit-modules")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring, opensc")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${tarvex_fontes_pacote}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
include(CPack)

# The package's test: made over this build (no root), its fields, files and installed behaviour.
if(TARVEX_TESTS)
    add_test(NAME pacote
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/pacote/confere-pacote.sh ${CMAKE_BINARY_DIR} ${TARVEX_SHARED_DIR})
    set_tests_properties(pacote PROPERTIES TIMEOUT 300)
endif()

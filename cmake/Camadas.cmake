# The libraries under src/ and the layers each may use.
#
# One static library per folder. A library's files include the headers of its own folder and of the
# libraries named on its line here, nothing else; its link list is that same list. Both are held by
# the build: tarvex_biblioteca() links the list, tarvex_confere_ligacoes() refuses a library linked
# to a layer not on its line, and cmake/VerificaCamadas.cmake refuses an #include across a forbidden
# edge before anything is compiled (target tarvex_camadas, and the CTest test "camadas").
#
# Every header keeps its full spelling from src/ ("payroll/dbf/Tabela.h"), so all libraries share
# one include root and the check, not the include path, draws the lines.
#
#             library                  folder under src/   may use
tarvex_camada(tarvex_common            common)
tarvex_camada(tarvex_dbf               payroll/dbf         tarvex_common)
tarvex_camada(tarvex_sql               payroll/sql         tarvex_dbf tarvex_common)
tarvex_camada(tarvex_payroll           payroll             tarvex_sql tarvex_dbf tarvex_common)
tarvex_camada(tarvex_web               payroll/web         tarvex_payroll tarvex_sql tarvex_dbf tarvex_common)
tarvex_camada(tarvex_exemplo           payroll/exemplo     tarvex_payroll tarvex_dbf tarvex_common)
tarvex_camada(tarvex_esocial           esocial             tarvex_common)
tarvex_camada(tarvex_esocial_exemplos  esocial/exemplos    tarvex_esocial tarvex_common)
tarvex_camada(tarvex_transmission      transmission        tarvex_esocial tarvex_common)
# Builders read payroll rows (datasets of the storage engine) and make event objects.
tarvex_camada(tarvex_builders          builders            tarvex_payroll tarvex_dbf tarvex_esocial tarvex_common)
tarvex_camada(tarvex_app               app                 tarvex_builders tarvex_web tarvex_payroll tarvex_sql tarvex_dbf
                                                           tarvex_transmission tarvex_esocial tarvex_common)
# The window reaches storage and transmission only through app.
tarvex_camada(tarvex_gui               gui                 tarvex_app tarvex_common)
tarvex_camada(tarvex-cli               cli                 tarvex_app tarvex_builders tarvex_web tarvex_exemplo tarvex_payroll
                                                           tarvex_sql tarvex_dbf tarvex_esocial_exemplos tarvex_transmission
                                                           tarvex_esocial tarvex_common)
tarvex_camada(tarvex_sim               sim                 tarvex_transmission tarvex_esocial tarvex_common)


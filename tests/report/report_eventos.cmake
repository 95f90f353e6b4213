# quelbrim-report --eventos end to end on a journal file of its own: the first
# reading records and prints nothing, a change made while nothing ran is
# printed once, --desde lists what was recorded, --reconhece acknowledges,
# and a journal that cannot be opened ends with status 1 and the reason.
foreach(v REPORT WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/planta/MAQ1" "${WORKDIR}/planta/MAQ2" "${WORKDIR}/config")
set(banco "${WORKDIR}/diario/eventos.sqlite")

# One machine file: one band with limits 2 and 5 read on day 45000.
function(medicao maquina valor)
  file(WRITE "${WORKDIR}/planta/${maquina}/m.json"
       "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\",\"Data\":["
       "{\"Data\":45000,\"Bandas\":[{\"Nome_da_Banda\":\"B\",\"Valor\":${valor},"
       "\"Alarme_1\":2,\"Alarme_2\":5}]}]}]}]}")
endfunction()

# Runs the report; sets saida, and fails unless it ends with status esperado.
function(relatorio esperado)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
                          "XDG_CONFIG_HOME=${WORKDIR}/config" "XDG_DATA_HOME=${WORKDIR}/dados"
                          "${REPORT}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL esperado)
    message(FATAL_ERROR "'${ARGN}': exit status ${rc}, expected ${esperado}: ${err}")
  endif()
  set(saida "${out}" PARENT_SCOPE)
  set(erro "${err}" PARENT_SCOPE)
endfunction()

function(quantos json esperado)
  string(JSON n LENGTH "${json}" Eventos)
  if(NOT n EQUAL esperado)
    message(FATAL_ERROR "${esperado} events expected, got: ${json}")
  endif()
endfunction()

medicao(MAQ1 1)
medicao(MAQ2 1)
relatorio(0 --eventos --json --now 45100 --banco "${banco}" "${WORKDIR}/planta")
quantos("${saida}" 0)

# Changed while nothing ran: MAQ1 critical, MAQ2 gone.
medicao(MAQ1 6.5)
file(REMOVE_RECURSE "${WORKDIR}/planta/MAQ2")
relatorio(0 --eventos --json --now 45101 --banco "${banco}" "${WORKDIR}/planta")
quantos("${saida}" 2)
string(JSON maquina GET "${saida}" Eventos 0 Maquina)
string(JSON de GET "${saida}" Eventos 0 De)
string(JSON para GET "${saida}" Eventos 0 Para)
string(JSON banda GET "${saida}" Eventos 0 Banda)
string(JSON valor GET "${saida}" Eventos 0 Valor)
string(JSON limite GET "${saida}" Eventos 0 Alarme_2)
string(JSON data GET "${saida}" Eventos 0 Data)
string(JSON sumiu TYPE "${saida}" Eventos 1 Para)
string(JSON reconhecido TYPE "${saida}" Eventos 0 Reconhecido)
if(NOT maquina STREQUAL "MAQ1" OR NOT de EQUAL 1 OR NOT para EQUAL 3 OR NOT valor EQUAL 6.5
   OR NOT limite EQUAL 5 OR NOT data EQUAL 45000 OR NOT banda STREQUAL "MAQ1\\P\\T\\B"
   OR NOT sumiu STREQUAL "NULL" OR NOT reconhecido STREQUAL "NULL")
  message(FATAL_ERROR "unexpected events: ${saida}")
endif()

# Read again: nothing new.
relatorio(0 --eventos --json --now 45102 --banco "${banco}" "${WORKDIR}/planta")
quantos("${saida}" 0)
relatorio(0 --eventos --now 45102 --banco "${banco}" "${WORKDIR}/planta")
if(NOT saida STREQUAL "")
  message(FATAL_ERROR "nothing new should print nothing: '${saida}'")
endif()

# Everything recorded since a day, acknowledged by machine name as typed.
relatorio(0 --eventos --json --desde 45000 --banco "${banco}" "${WORKDIR}/planta")
quantos("${saida}" 2)
relatorio(0 --eventos --reconhece maq1 --now 45103 --banco "${banco}" "${WORKDIR}/planta")
relatorio(0 --eventos --json --desde 45000 --banco "${banco}" "${WORKDIR}/planta")
string(JSON quem ERROR_VARIABLE semQuem GET "${saida}" Eventos 0 Reconhecido Por)
string(JSON outro TYPE "${saida}" Eventos 1 Reconhecido)
if(semQuem OR quem STREQUAL "" OR NOT outro STREQUAL "NULL")
  message(FATAL_ERROR "MAQ1 alone should be acknowledged: ${saida}")
endif()
relatorio(0 --eventos --desde 45000 --banco "${banco}" "${WORKDIR}/planta")
string(FIND "${saida}" "MAQ1: Normal -> Crítico" pos)
string(FIND "${saida}" "reconhecido por" pos2)
if(pos EQUAL -1 OR pos2 EQUAL -1)
  message(FATAL_ERROR "text form: '${saida}'")
endif()

# The journal named in the settings file, as the window uses it.
file(MAKE_DIRECTORY "${WORKDIR}/config/Drevanto/Quelbrim")
file(WRITE "${WORKDIR}/config/Drevanto/Quelbrim/Quelbrim.ini" "[Eventos]\nBanco=${banco}\n")
relatorio(0 --eventos --json --desde 45000 "${WORKDIR}/planta")
quantos("${saida}" 2)

# A journal that cannot be opened: status 1 with the reason, nothing printed.
file(WRITE "${WORKDIR}/arquivo" "")
foreach(ruim "${WORKDIR}/arquivo/eventos.sqlite" "postgresql://ana:segredo@localhost/quelbrim")
  relatorio(1 --eventos --json --now 45104 --banco "${ruim}" "${WORKDIR}/planta")
  if(NOT saida STREQUAL "" OR erro STREQUAL "")
    message(FATAL_ERROR "'${ruim}': printed '${saida}', said '${erro}'")
  endif()
endforeach()

# Options that go with --eventos alone.
relatorio(2 --desde 45000 "${WORKDIR}/planta")
relatorio(2 --eventos --desde ontem "${WORKDIR}/planta")

# Two analysts sharing a PostgreSQL journal (the cluster test.sh starts): a
# change is recorded once, whoever reads it first; an acknowledgement by one is
# seen by the other.
if(NOT DEFINED ENV{QB_TEST_PGHOST})
  message(STATUS "no PostgreSQL cluster (QB_TEST_PGHOST unset): the shared journal is not checked")
  return()
endif()
set(pgporta "$ENV{QB_TEST_PGPORT}")
if(pgporta STREQUAL "")
  set(pgporta 5432)
endif()
string(RANDOM LENGTH 8 ALPHABET abcdefghijklmnopqrstuvwxyz sufixo)
set(pgbanco "quelbrim_report_${sufixo}")
find_program(CREATEDB createdb REQUIRED)
find_program(DROPDB dropdb REQUIRED)
set(pg -h "$ENV{QB_TEST_PGHOST}" -p "${pgporta}" -U postgres)
execute_process(COMMAND "${CREATEDB}" ${pg} "${pgbanco}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "createdb ${pgbanco} failed")
endif()
set(uri "postgresql:///${pgbanco}?host=$ENV{QB_TEST_PGHOST}&port=${pgporta}&user=postgres")

medicao(MAQ1 1)
relatorio(0 --eventos --json --now 45200 --banco "${uri}" "${WORKDIR}/planta")
quantos("${saida}" 0)
medicao(MAQ1 3)
# Ana reads first and prints the change; Bruno, reading the same plant after
# her, finds it already recorded.
relatorio(0 --eventos --json --now 45201 --banco "${uri}" "${WORKDIR}/planta")
quantos("${saida}" 1)
relatorio(0 --eventos --json --now 45201.01 --banco "${uri}" "${WORKDIR}/planta")
quantos("${saida}" 0)
relatorio(0 --eventos --reconhece MAQ1 --now 45201.5 --banco "${uri}" "${WORKDIR}/planta")
relatorio(0 --eventos --json --desde 45201 --banco "${uri}" "${WORKDIR}/planta")
quantos("${saida}" 1)
string(JSON reconhecido TYPE "${saida}" Eventos 0 Reconhecido)
execute_process(COMMAND "${DROPDB}" ${pg} "${pgbanco}")
if(NOT reconhecido STREQUAL "OBJECT")
  message(FATAL_ERROR "the acknowledgement should be seen: ${saida}")
endif()

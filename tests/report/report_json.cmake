# quelbrim-report end to end: the JSON report of the fixture plant at a fixed
# "now", and exit status 2 with a message for calls it cannot serve.
foreach(v REPORT FIXTURES WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORKDIR}")

# The expected file holds the members the measurement data gives (the model, its
# lists and tallies); the members of the views are checked where they are built.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
                        "${REPORT}" --json --now 45100 planta
                WORKING_DIRECTORY "${FIXTURES}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "report failed (${rc}): ${erro}")
endif()
file(WRITE "${WORKDIR}/planta-report.json" "${saida}")
file(READ "${FIXTURES}/planta-report.json" esperado)
string(JSON membros LENGTH "${esperado}")
math(EXPR ultimo "${membros} - 1")
foreach(i RANGE ${ultimo})
  string(JSON chave MEMBER "${esperado}" ${i})
  string(JSON valorEsperado GET "${esperado}" "${chave}")
  string(JSON valor ERROR_VARIABLE falta GET "${saida}" "${chave}")
  if(falta)
    message(FATAL_ERROR "the report lacks \"${chave}\" (${falta}); it is in "
                        "${WORKDIR}/planta-report.json")
  endif()
  string(JSON tipo TYPE "${esperado}" "${chave}")
  if(tipo STREQUAL "OBJECT" OR tipo STREQUAL "ARRAY")
    string(JSON igual EQUAL "${valor}" "${valorEsperado}")
  else()
    string(COMPARE EQUAL "${valor}" "${valorEsperado}" igual)
  endif()
  if(NOT igual)
    message(FATAL_ERROR "\"${chave}\" differs from ${FIXTURES}/planta-report.json; "
                        "the report is in ${WORKDIR}/planta-report.json")
  endif()
endforeach()

# Each case: the expected message, a bar, then the arguments.
set(casos
  "missing ROOT|"
  "unknown option --bogus|--bogus planta"
  "not a folder: nao-existe|--json nao-existe"
  "--now needs a day number|planta --now"
  "--now needs a day number|--now ontem planta"
  "only one ROOT|planta planta"
  "unknown option -x|-x planta"
  "Unexpected value after '--json'|--json=1 planta"
  "--period needs two day numbers|planta --period"
  "--period needs two day numbers|--period 45000 planta"
  "--registry needs a file|--registry"
  "--root needs a folder|--registry fotos/Boa/BOA.CDT1 --root"
  "--registry takes no ROOT|--registry fotos/Boa/BOA.CDT1 planta")
foreach(caso IN LISTS casos)
  string(FIND "${caso}" "|" barra)
  string(SUBSTRING "${caso}" 0 ${barra} mensagem)
  math(EXPR inicio "${barra} + 1")
  string(SUBSTRING "${caso}" ${inicio} -1 texto)
  separate_arguments(argumentos UNIX_COMMAND "${texto}")
  execute_process(COMMAND "${REPORT}" ${argumentos}
                  WORKING_DIRECTORY "${FIXTURES}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${texto}': exit status ${rc}, expected 2")
  endif()
  string(FIND "${erro}" "${mensagem}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "'${texto}': message '${erro}' lacks '${mensagem}'")
  endif()
endforeach()

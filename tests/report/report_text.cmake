# quelbrim-report's text output ends with the files it could not read: their
# count, then each with its path below the root and the reason.
foreach(v REPORT FIXTURES WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
                        "${REPORT}" --now 45100 planta
                WORKING_DIRECTORY "${FIXTURES}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "report failed (${rc}): ${erro}")
endif()
set(esperado "\nIlegíveis = 1\n  Maq5\\x.json: JSON inválido\n")
string(LENGTH "${saida}" n)
string(LENGTH "${esperado}" k)
math(EXPR inicio "${n} - ${k}")
if(inicio LESS 0)
  message(FATAL_ERROR "the report is too short:\n${saida}")
endif()
string(SUBSTRING "${saida}" ${inicio} -1 fim)
if(NOT fim STREQUAL esperado)
  message(FATAL_ERROR "the report does not end with the unreadable files:\n${saida}")
endif()

# A report that cannot be written whole is a failure: exit status 1 and a
# message, never 0 with a truncated report a script would take for complete.
foreach(v REPORT FIXTURES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
if(NOT EXISTS /dev/full)
  message(STATUS "no /dev/full here: nothing to check")
  return()
endif()

foreach(caso "planta" "--json planta" "--registry fotos/Boa/BOA.CDT1")
  separate_arguments(argumentos UNIX_COMMAND "${caso}")
  execute_process(COMMAND "${REPORT}" ${argumentos}
                  WORKING_DIRECTORY "${FIXTURES}"
                  OUTPUT_FILE /dev/full
                  RESULT_VARIABLE rc ERROR_VARIABLE erro)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "'${caso}' on a full disk: exit status ${rc}, expected 1")
  endif()
  string(FIND "${erro}" "quelbrim-report: cannot write the report" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "'${caso}' on a full disk: message '${erro}'")
  endif()
endforeach()

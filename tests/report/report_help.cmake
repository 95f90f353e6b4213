# quelbrim-report --help and --version: on stdout, exit status 0, the help
# naming every option and the version the project's.
foreach(v REPORT VERSION)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()

foreach(pedido --help -h)
  execute_process(COMMAND "${REPORT}" ${pedido} RESULT_VARIABLE rc OUTPUT_VARIABLE saida
                  ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0 OR NOT erro STREQUAL "")
    message(FATAL_ERROR "${pedido}: exit status ${rc}, stderr '${erro}'")
  endif()
  foreach(trecho "Usage: " " ROOT" "--json" "--now <DAY>" "--period <START END>"
                 "--registry <FILE>" "--root <ROOT>" "--version" "Exit status")
    string(FIND "${saida}" "${trecho}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "${pedido}: the help lacks '${trecho}':\n${saida}")
    endif()
  endforeach()
endforeach()

foreach(pedido --version -v)
  execute_process(COMMAND "${REPORT}" ${pedido} RESULT_VARIABLE rc OUTPUT_VARIABLE saida
                  ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0 OR NOT saida STREQUAL "quelbrim-report ${VERSION}\n")
    message(FATAL_ERROR "${pedido}: exit status ${rc}, output '${saida}${erro}'")
  endif()
endforeach()

# quelbrim-report starts again at once on Linux (its heap on large pages): the
# arguments reach the restarted program as given, a root folder whose name has
# blanks and accents included, and the report is the one a program run as
# started gives.
foreach(v REPORT FIXTURES WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
set(raiz "${WORKDIR}/Planta de Incêndio ç 1")
file(COPY "${FIXTURES}/planta/" DESTINATION "${raiz}")

function(relatorio resultado)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${ARGN}
                          "${REPORT}" --json --now 45100 "${raiz}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "report failed (${rc}) with ${ARGN}: ${erro}")
  endif()
  string(JSON maquinas LENGTH "${saida}" Maquinas)
  if(maquinas LESS 1)
    message(FATAL_ERROR "no machines read with ${ARGN}")
  endif()
  set(${resultado} "${saida}" PARENT_SCOPE)
endfunction()

relatorio(reiniciado LC_ALL=C.UTF-8)
relatorio(comoIniciado LC_ALL=C.UTF-8 GLIBC_TUNABLES=)
if(NOT reiniciado STREQUAL comoIniciado)
  file(WRITE "${WORKDIR}/reiniciado.json" "${reiniciado}")
  file(WRITE "${WORKDIR}/como-iniciado.json" "${comoIniciado}")
  message(FATAL_ERROR "the reports differ; both are in ${WORKDIR}")
endif()

# quelbrim --help and --version answer on stdout with exit status 0 even in a
# terminal without a display; bad arguments still end with status 2.
foreach(v APP VERSION)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
set(sem_tela ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
             --unset=QT_QPA_PLATFORM)

foreach(caso "--version|Quelbrim ${VERSION}\n" "-v|Quelbrim ${VERSION}\n"
             "--help|Usage: " "-h|--fallback-root <DIR>" "--help-all|--platform")
  string(FIND "${caso}" "|" barra)
  string(SUBSTRING "${caso}" 0 ${barra} pedido)
  math(EXPR inicio "${barra} + 1")
  string(SUBSTRING "${caso}" ${inicio} -1 esperado)
  execute_process(COMMAND ${sem_tela} "${APP}" ${pedido}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  string(FIND "${saida}" "${esperado}" pos)
  if(NOT rc EQUAL 0 OR pos EQUAL -1)
    message(FATAL_ERROR "${pedido}: exit status ${rc}, output '${saida}', stderr '${erro}'")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${APP}" --bogus
                RESULT_VARIABLE rc ERROR_VARIABLE erro)
string(FIND "${erro}" "unknown option --bogus" pos)
if(NOT rc EQUAL 2 OR pos EQUAL -1)
  message(FATAL_ERROR "--bogus: exit status ${rc}, stderr '${erro}'")
endif()

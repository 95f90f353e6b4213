# quelbrim-report's text form: the four groups' totals, the overdue machines in
# the window's order, one line per machine whatever its name holds, and "now"
# given as a day number or as a local date.
foreach(v REPORT FIXTURES WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()

function(relatorio pasta saidaVar)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${REPORT}" ${ARGN} "${pasta}"
                  WORKING_DIRECTORY "${FIXTURES}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "report ${ARGN} ${pasta} failed (${rc}): ${erro}")
  endif()
  set(${saidaVar} "${saida}" PARENT_SCOPE)
endfunction()

function(contem texto trecho)
  string(FIND "${texto}" "${trecho}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "the report lacks\n${trecho}\nin\n${texto}")
  endif()
endfunction()

# Totals and overdue order on the fixture plant.
relatorio(planta saida --now 45100)
contem("${saida}" "\nTotais:
  Máquinas: Total 8   Crítico 2 (25%)   Alerta 2 (25%)   Normal 3 (37%)   Sem Alarme 1 (12%)
  Pontos: Total 9   Crítico 2 (22%)   Alerta 2 (22%)   Normal 4 (44%)   Sem Alarme 1 (11%)
  Técnicas: Total 9   Crítico 2 (22%)   Alerta 2 (22%)   Normal 4 (44%)   Sem Alarme 1 (11%)
  Bandas: Total 12   Crítico 2 (16%)   Alerta 3 (25%)   Normal 6 (50%)   Sem Alarme 1 (8%)
")
contem("${saida}" "Coletas em atraso:
  GRUPO\\MAQ1 — 100 dias
  MAQ2 — 50 dias
  MAQ4 — 30 dias
  (raiz) — 20 dias
")

# --now: each form, and the days the most overdue machine (newest date 45000) shows.
set(casos "45100|100" "45103.5|103" "2023-06-23|100" "2023-06-24T08:00|101"
          "2023-06-25T23:59:59|102")
foreach(caso IN LISTS casos)
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 agora)
  list(GET partes 1 dias)
  relatorio(planta saida --now ${agora})
  contem("${saida}" "Coletas em atraso:\n  GRUPO\\MAQ1 — ${dias} dias\n")
endforeach()

# A bad day: status 2 and a message that says what is expected.
foreach(ruim "--now;2023-02-30" "--now;2023-06-23T25:00" "--now;23/06/2023"
             "--now;2023-06-23T08:00Z" "--period;2023-06-23;depois")
  execute_process(COMMAND "${REPORT}" ${ruim} planta WORKING_DIRECTORY "${FIXTURES}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  if(NOT rc EQUAL 2 OR NOT erro MATCHES "needs (a day number or a date|two day numbers or dates) \\(days since 30 Dec 1899, or as 2026-12-13, 2026-12-13T08:00 or 2026-12-13T08:00:30\\)")
    message(FATAL_ERROR "'${ruim}': status ${rc}, message '${erro}'")
  endif()
endforeach()

# Names with control characters: one machine per line, escaped.
set(raiz "${WORKDIR}/raiz")
file(REMOVE_RECURSE "${raiz}")
string(ASCII 27 esc)
set(medida [[{"Canais":[{"Nome_do_Canal":"P","Medidas":[{"Norma_da_Medida":"T","Data":[{"Data":45000,
  "Bandas":[{"Nome_da_Banda":"RMS","Valor":3,"Alarme_1":1,"Alarme_2":2}]}]}]}]}]])
foreach(pasta "Linha\nDois" "Cor${esc}[31m" "Tab\tBarra")
  file(WRITE "${raiz}/${pasta}/m.json" "${medida}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${REPORT}" --now 45100 "${raiz}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "report failed (${rc}): ${erro}")
endif()
contem("${saida}" "Máquinas em Crítico:
  COR\\x1b[31M
  LINHA\\nDOIS
  TAB\\tBARRA
\n")

# quelbrim-report --csv and --pdf end to end on the fixture plant: the files
# named in --help, their separator per locale, the PDF's text without any
# display, and exit status 1 with a message when a file cannot be written.
foreach(v REPORT FIXTURES WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

function(roda)
  cmake_parse_arguments(R "" "LOCALE;RC" "ARGS" ${ARGN})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM LC_ALL=${R_LOCALE} "${REPORT}" ${R_ARGS}
                  WORKING_DIRECTORY "${FIXTURES}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  set(rc "${rc}" PARENT_SCOPE)
  set(erro "${erro}" PARENT_SCOPE)
endfunction()

# One CSV per list; the separator follows the locale's decimal separator.
foreach(locale pt_BR.UTF-8 C.UTF-8)
  if(locale MATCHES "^pt_BR")
    string(ASCII 59 sep) # ";", which a list would take apart
  else()
    set(sep ",")
  endif()
  set(pasta "${WORKDIR}/csv-${locale}")
  roda(LOCALE ${locale} ARGS --now 45100 --csv "${pasta}" planta)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--csv failed (${rc}): ${erro}")
  endif()
  foreach(nome "Estatistica" "Detalhes" "Maquinas em Alarme Critico" "Maquinas em Alerta"
               "Maquinas OK" "Maquinas Sem Alarme Definido" "Pontos em Alarme Critico"
               "Pontos em Alerta" "Pontos Sem Alarme" "Defeitos" "Defeitos em Alerta"
               "Defeitos em Critico" "Coletas em Atraso" "Maquinas Apos o Periodo"
               "Maquinas Dentro do Periodo" "Maquinas Antes do Periodo")
    if(NOT EXISTS "${pasta}/${nome}.csv")
      message(FATAL_ERROR "--csv wrote no \"${nome}.csv\" in ${pasta}")
    endif()
  endforeach()
  file(READ "${pasta}/Maquinas em Alarme Critico.csv" bytes HEX)
  if(NOT bytes MATCHES "^efbbbf" OR NOT bytes MATCHES "^efbbbf([0-9a-f][0-9a-f])*0d0a47")
    message(FATAL_ERROR "no byte-order mark or no CR LF after the header in ${pasta}")
  endif()
  # file(READ) gives CR LF as LF.
  file(READ "${pasta}/Maquinas em Alarme Critico.csv" csv)
  set(esperado "Máquinas em Alarme 2${sep}Estado Atual${sep}Anterior${sep}Anterior -1${sep}")
  # Then the worst band in alarm: path, value, both limits, date.
  string(APPEND esperado "Anterior -2${sep}Pior Banda${sep}Valor${sep}Alarme_1${sep}Alarme_2${sep}")
  string(APPEND esperado "Data\nGRUPO\\MAQ1${sep}Crítico${sep}Normal${sep}${sep}${sep}")
  string(APPEND esperado "GRUPO\\MAQ1\\Mancal LA\\Velocidade\\Global${sep}3${sep}1${sep}2${sep}")
  string(FIND "${csv}" "${esperado}" pos)
  if(NOT pos EQUAL 3)
    message(FATAL_ERROR "${locale}: unexpected critical machines CSV:\n${csv}")
  endif()
  file(READ "${pasta}/Coletas em Atraso.csv" csv)
  string(FIND "${csv}" "100${sep}GRUPO\\MAQ1\n50${sep}MAQ2\n" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${locale}: unexpected overdue CSV:\n${csv}")
  endif()
endforeach()

# The PDF with no display at all.
roda(LOCALE C.UTF-8 ARGS --now 45100 --pdf "${WORKDIR}/relatorio.pdf" planta)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--pdf failed (${rc}): ${erro}")
endif()
find_program(PDFTOTEXT pdftotext REQUIRED)
execute_process(COMMAND "${PDFTOTEXT}" -enc UTF-8 "${WORKDIR}/relatorio.pdf" -
                OUTPUT_VARIABLE texto RESULT_VARIABLE rc)
foreach(s "Relatório da Planta" "Pasta raiz: ${FIXTURES}/planta" "Máquinas em Alarme Crítico (2)"
          "GRUPO\\MAQ1" "MAQ5" "Coletas em Atraso (4)" "Desalinhamento" "Página 1 de")
  string(FIND "${texto}" "${s}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "the PDF lacks \"${s}\":\n${texto}")
  endif()
endforeach()

# Files that cannot be written: exit status 1 and the name in the message.
file(WRITE "${WORKDIR}/um-arquivo" "")
foreach(caso "--csv|${WORKDIR}/um-arquivo/sub" "--pdf|${WORKDIR}/nao-existe/r.pdf")
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 opcao)
  list(GET partes 1 alvo)
  roda(LOCALE C.UTF-8 ARGS ${opcao} "${alvo}" planta)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${opcao} ${alvo}: exit status ${rc}, expected 1 (${erro})")
  endif()
  string(FIND "${erro}" "${alvo}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${opcao} ${alvo}: message '${erro}' does not name it")
  endif()
endforeach()

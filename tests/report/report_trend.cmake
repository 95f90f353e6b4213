# quelbrim-report --trend: one band's series and forecast as JSON; the
# forecast of --json cut to --horizonte; exit status 2 for a path that names no
# band and for a horizon that is no number of days.
foreach(v REPORT FIXTURES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()

function(relatorio saida)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${REPORT}" ${ARGN}
                  WORKING_DIRECTORY "${FIXTURES}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "report ${ARGN} failed (${rc}): ${erro}")
  endif()
  set(${saida} "${out}" PARENT_SCOPE)
endfunction()

function(espera descricao obtido esperado)
  if(NOT "${obtido}" STREQUAL "${esperado}")
    message(FATAL_ERROR "${descricao}: '${obtido}', expected '${esperado}'")
  endif()
endfunction()

# Two files of one machine: the date both hold takes the value of the file read
# last (3.5); a date of 0 and a value that does not convert give no point.
set(rms "GRUPO\\BOMBA 1\\Mancal\\Velocidade\\RMS")
relatorio(t --trend "grupo\\bomba 1\\mancal\\velocidade\\rms" tendencia)
string(JSON caminho GET "${t}" Caminho)
espera("Caminho" "${caminho}" "grupo\\bomba 1\\mancal\\velocidade\\rms")
string(JSON n LENGTH "${t}" Serie)
espera("points" "${n}" 4)
set(pontos "")
foreach(i RANGE 3)
  foreach(campo Data Valor Alarme_1 Alarme_2 Estado)
    string(JSON v GET "${t}" Serie ${i} ${campo})
    string(APPEND pontos "${v} ")
  endforeach()
  string(APPEND pontos "| ")
endforeach()
espera("Serie" "${pontos}"
       "45000 1 2 5 1 | 45010 2 2 5 1 | 45020 3 2 5 2 | 45030 3.5 2 5 2 | ")
string(JSON b GET "${t}" Previsao Inclinacao)
if(NOT b MATCHES "^0\\.0850000")
  message(FATAL_ERROR "Inclinacao: ${b}")
endif()
string(JSON dias GET "${t}" Previsao DiasParaCritico)
if(NOT dias MATCHES "^15\\.88235294")
  message(FATAL_ERROR "DiasParaCritico: ${dias}")
endif()

# A falling band: no forecast. A band read only undated: no points.
relatorio(t --trend "GRUPO\\BOMBA 1\\Mancal\\Velocidade\\Pico" tendencia)
string(JSON n LENGTH "${t}" Serie)
espera("Pico points" "${n}" 3)
string(JSON p TYPE "${t}" Previsao)
espera("Pico Previsao" "${p}" "NULL")
relatorio(t --trend "GRUPO\\Mancal\\Envelope\\Sem Data" tendencia)
string(JSON n LENGTH "${t}" Serie)
espera("undated points" "${n}" 0)

# The plant's forecast in --json: by days, cut to the horizon.
foreach(caso "90|${rms},GRUPO\\Mancal\\Velocidade\\RMS" "30|${rms}" "0|")
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 horizonte)
  list(LENGTH partes k)
  set(esperado "")
  if(k GREATER 1)
    list(GET partes 1 esperado)
  endif()
  relatorio(j --json --now 45100 --horizonte ${horizonte} tendencia)
  string(JSON n LENGTH "${j}" Previsao)
  set(obtido "")
  if(n GREATER 0)
    math(EXPR ultimo "${n} - 1")
    foreach(i RANGE ${ultimo})
      string(JSON c GET "${j}" Previsao ${i} Caminho)
      string(JSON e GET "${j}" Previsao ${i} Estado)
      list(APPEND obtido "${c}")
    endforeach()
  endif()
  string(REPLACE ";" "," obtido "${obtido}")
  espera("Previsao within ${horizonte} days" "${obtido}" "${esperado}")
endforeach()
relatorio(j --json --now 45100 tendencia)
string(JSON n LENGTH "${j}" Previsao)
espera("Previsao within the default 90 days" "${n}" 2)
string(JSON e GET "${j}" Previsao 0 Estado)
espera("Estado of the newest point" "${e}" 2)

# Calls it cannot serve; "!" separates the arguments.
set(casos
  "no band|--trend!GRUPO\\BOMBA 1\\Mancal\\Velocidade!tendencia"
  "no band|--trend!GRUPO\\BOMBA 2\\Mancal\\Velocidade\\RMS!tendencia"
  "no band|--trend!NADA!tendencia"
  "--trend needs a band's path|tendencia!--trend"
  "missing ROOT|--trend!GRUPO"
  "not a folder: nao-existe|--trend!GRUPO!nao-existe"
  "--horizonte needs a number of days|--json!--horizonte!muitos!tendencia"
  "--horizonte needs a number of days|--json!--horizonte!-1!tendencia")
foreach(caso IN LISTS casos)
  string(FIND "${caso}" "|" barra)
  string(SUBSTRING "${caso}" 0 ${barra} mensagem)
  math(EXPR inicio "${barra} + 1")
  string(SUBSTRING "${caso}" ${inicio} -1 texto)
  string(REPLACE "!" ";" argumentos "${texto}")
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

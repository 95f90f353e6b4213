# quelbrim-report --trend: one band's series and forecast as JSON, its days
# counted from --now; the forecast of --json cut to --horizonte, bands whose
# line crossed before --now first; no forecast for a jump whose line lies
# above the limit, a noisy riser or a critical band; exit status 2 for a path
# that names no band and for a horizon that is no number of days.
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
relatorio(t --now 45030 --trend "grupo\\bomba 1\\mancal\\velocidade\\rms" tendencia)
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
# The line meets 5 on 45045.88, 15.88 days after --now.
string(JSON dias GET "${t}" Previsao DiasParaCritico)
if(NOT dias MATCHES "^15\\.88235294")
  message(FATAL_ERROR "DiasParaCritico: ${dias}")
endif()
string(JSON cruza GET "${t}" Previsao Cruzamento)
if(NOT cruza MATCHES "^45045\\.88235294")
  message(FATAL_ERROR "Cruzamento: ${cruza}")
endif()
string(JSON r2 GET "${t}" Previsao R2)
if(NOT r2 MATCHES "^0\\.97966101")
  message(FATAL_ERROR "R2: ${r2}")
endif()
# --now moves the days, not the crossing.
relatorio(t --now 45050.5 --trend "${rms}" tendencia)
string(JSON dias GET "${t}" Previsao DiasParaCritico)
if(NOT dias MATCHES "^-4\\.61764705")
  message(FATAL_ERROR "DiasParaCritico after the crossing: ${dias}")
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

# The plant's forecast in --json: by days from --now, cut to the horizon.
# BOMBA 1 crosses on 45045.9 and GRUPO on 45080: at 45060 the first crossed
# before now and stays in even at a horizon of 0 days.
function(previsao saida)
  relatorio(j --json ${ARGN})
  string(JSON n LENGTH "${j}" Previsao)
  set(obtido "")
  if(n GREATER 0)
    math(EXPR ultimo "${n} - 1")
    foreach(i RANGE ${ultimo})
      string(JSON c GET "${j}" Previsao ${i} Caminho)
      list(APPEND obtido "${c}")
    endforeach()
  endif()
  string(REPLACE ";" "," obtido "${obtido}")
  set(${saida} "${obtido}" PARENT_SCOPE)
  set(json "${j}" PARENT_SCOPE)
endfunction()
foreach(caso "45030|90|${rms},GRUPO\\Mancal\\Velocidade\\RMS" "45030|30|${rms}" "45030|10|"
             "45060|0|${rms}" "45060|20|${rms},GRUPO\\Mancal\\Velocidade\\RMS")
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 agora)
  list(GET partes 1 horizonte)
  list(LENGTH partes k)
  set(esperado "")
  if(k GREATER 2)
    list(GET partes 2 esperado)
  endif()
  previsao(obtido --now ${agora} --horizonte ${horizonte} tendencia)
  espera("Previsao at ${agora} within ${horizonte} days" "${obtido}" "${esperado}")
endforeach()
relatorio(j --json --now 45030 tendencia)
string(JSON n LENGTH "${j}" Previsao)
espera("Previsao within the default 90 days" "${n}" 2)
string(JSON e GET "${j}" Previsao 0 Estado)
espera("Estado of the newest point" "${e}" 2)

# Small plant of one band B (limits 2 and 5) per machine, read at 45030:
# ATRASADA crossed on 45025, SUBINDO crosses on 45040; SALTO jumped to 4.9
# and its line lies at 5.61 on its newest date, RUIDOSA rises with an R² of
# 0.22, CRITICA reads 5.5 at its newest point (its line still below 5): none of these three has a
# forecast, whatever the horizon.
previsao(obtido --now 45030 --horizonte 3650 previsao)
espera("Previsao of the small plant" "${obtido}" "ATRASADA\\P\\T\\B,SUBINDO\\P\\T\\B")
foreach(campo DiasParaCritico Cruzamento R2 Estado)
  string(JSON v0 GET "${json}" Previsao 0 ${campo})
  string(JSON v1 GET "${json}" Previsao 1 ${campo})
  set(${campo} "${v0} ${v1}")
endforeach()
espera("DiasParaCritico" "${DiasParaCritico}" "-5 10")
espera("Cruzamento" "${Cruzamento}" "45025 45040")
espera("R2" "${R2}" "1 1")
espera("Estado" "${Estado}" "2 2")
foreach(caso "ATRASADA|-5" "SUBINDO|10" "SALTO|" "RUIDOSA|" "CRITICA|")
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 maquina)
  list(LENGTH partes k)
  set(dias "")
  if(k GREATER 1)
    list(GET partes 1 dias)
  endif()
  relatorio(t --now 45030 --trend "${maquina}\\P\\T\\B" previsao)
  string(JSON tipo TYPE "${t}" Previsao)
  if(dias STREQUAL "")
    espera("${maquina} Previsao" "${tipo}" "NULL")
  else()
    string(JSON d GET "${t}" Previsao DiasParaCritico)
    espera("${maquina} DiasParaCritico" "${d}" "${dias}")
  endif()
endforeach()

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

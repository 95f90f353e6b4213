# quelbrim-report --registry: "Foto" is true only for a photo the window can
# show, that is one that decodes as JPEG (a file cut short inside its picture
# data still does; one cut short before it, noise and a PNG do not).
foreach(v REPORT FIXTURES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()

# Each case: machine folder, then whether the report shows a photo.
set(casos "Boa|ON" "MeiaFoto|ON" "Cortada|OFF" "Ruido|OFF" "Png|OFF")
foreach(caso IN LISTS casos)
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 pasta)
  list(GET partes 1 esperado)
  string(TOUPPER "${pasta}" nome)
  execute_process(COMMAND "${REPORT}" --registry "fotos/${pasta}/${nome}.CDT1"
                  WORKING_DIRECTORY "${FIXTURES}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${pasta}: report failed (${rc}): ${erro}")
  endif()
  string(JSON foto GET "${saida}" Foto)
  string(JSON periodo GET "${saida}" PeriodoColeta)
  if(NOT foto STREQUAL esperado OR NOT periodo EQUAL 30)
    message(FATAL_ERROR "${pasta}: Foto ${foto}, expected ${esperado}:\n${saida}")
  endif()
  if(NOT erro STREQUAL "")
    message(FATAL_ERROR "${pasta}: the report wrote to stderr: ${erro}")
  endif()
endforeach()

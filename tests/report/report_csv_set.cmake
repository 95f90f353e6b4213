# quelbrim-report --csv on a plant a user named: a machine folder that reads
# like a formula stays text in every list, and a set of CSV files that cannot
# be written whole leaves the earlier set whole, with the reason in Portuguese.
foreach(v REPORT FIXTURES WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run with -D${v}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
set(planta "${WORKDIR}/planta")
file(COPY "${FIXTURES}/planta/" DESTINATION "${planta}")
set(formula "=HYPERLINK(\"X\",\"Y\")")
file(RENAME "${planta}/Maq2" "${planta}/${formula}")
set(pasta "${WORKDIR}/csv")

# Runs the report through sh (for limits and mount namespaces): PREFIX is the
# shell text before the report's command line.
function(roda prefixo)
  execute_process(COMMAND sh -c "${prefixo} exec \"$0\" --now 45100 --csv \"$1\" \"$2\""
                          "${REPORT}" "${pasta}" "${planta}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  set(rc "${rc}" PARENT_SCOPE)
  set(erro "${erro}" PARENT_SCOPE)
endfunction()

set(ENV{LC_ALL} C.UTF-8)
roda("")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--csv failed (${rc}): ${erro}")
endif()
# The name behind a single quote, quoted for its inner quotes (file(READ)
# gives CR LF as LF).
file(READ "${pasta}/Maquinas OK.csv" csv)
string(FIND "${csv}" "\n\"'=HYPERLINK(\"\"X\"\",\"\"Y\"\")\",Normal" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "the machine named ${formula} is not written as text:\n${csv}")
endif()

# The earlier set, each file "velho".
file(GLOB csvs "${pasta}/*.csv")
list(LENGTH csvs n)
foreach(f ${csvs})
  file(WRITE "${f}" "velho")
endforeach()
function(set_inteiro caso)
  file(GLOB agora LIST_DIRECTORIES true "${pasta}/*" "${pasta}/.*")
  list(LENGTH agora m)
  if(NOT m EQUAL n)
    message(FATAL_ERROR "${caso}: ${m} entries in ${pasta} after the failure, ${n} before")
  endif()
  foreach(f ${csvs})
    file(READ "${f}" c)
    if(NOT c STREQUAL "velho")
      get_filename_component(nome "${f}" NAME)
      message(FATAL_ERROR "${caso}: ${nome} was replaced although the set failed")
    endif()
  endforeach()
endfunction()

# Files past 512 bytes cannot be written (as on a disk that fills up
# midway): Estatistica.csv would be, Detalhes.csv, the second, would not.
roda("trap '' XFSZ; ulimit -f 1;")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "--csv past the file size limit: exit status ${rc} (${erro})")
endif()
string(FIND "${erro}" "O arquivo passa do tamanho que o sistema permite" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "--csv past the file size limit: message '${erro}'")
endif()
set_inteiro("file size limit")

# A full disk and a read-only one, where this machine lets a test mount its
# own (root with mount namespaces): the reason in Portuguese, and what was
# under the mount untouched.
execute_process(COMMAND unshare -m true RESULT_VARIABLE semNamespace OUTPUT_QUIET ERROR_QUIET)
if(NOT semNamespace EQUAL 0)
  message(STATUS "no mount namespace here: full and read-only disks not checked")
  return()
endif()
foreach(caso "size=4k|O disco está cheio: libere espaço e tente de novo."
             "ro|O disco só permite leitura: escolha uma pasta em outro disco.")
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 opcoes)
  list(GET partes 1 motivo)
  roda("unshare -m sh -c 'mount -t tmpfs -o ${opcoes} tmpfs \"$1\" && exec \"$0\" --now 45100 --csv \"$1\" \"$2\"' \"$0\" \"$1\" \"$2\"; exit $?;")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "--csv on a disk mounted ${opcoes}: exit status ${rc} (${erro})")
  endif()
  string(FIND "${erro}" "${motivo}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "--csv on a disk mounted ${opcoes}: message '${erro}'")
  endif()
  set_inteiro("disk mounted ${opcoes}")
endforeach()

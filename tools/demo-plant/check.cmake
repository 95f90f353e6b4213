# Generates one small plant twice and requires byte-identical trees, checks that
# the seed matters, and reads the plant with the report: the states and overdue
# machines the generator planned must be exactly what the reader finds.
# Variables: GEN (generator), REPORT (report program), WORK (scratch folder).
cmake_minimum_required(VERSION 3.25)

set(NOW 45500.25)
file(REMOVE_RECURSE ${WORK})

function(generate dir seed outvar)
  execute_process(COMMAND ${GEN} ${WORK}/${dir} --machines 40 --seed ${seed} --now ${NOW}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "generator failed (${rc}): ${out}${err}")
  endif()
  set(${outvar} "${out}" PARENT_SCOPE)
endfunction()

# Relative paths and SHA-256 of every file below a folder, one "path hash" per line.
function(digest dir outvar)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK}/${dir} ${WORK}/${dir}/*)
  list(SORT files)
  set(d "")
  foreach(f IN LISTS files)
    file(SHA256 ${WORK}/${dir}/${f} h)
    string(APPEND d "${f} ${h}\n")
  endforeach()
  set(${outvar} "${d}" PARENT_SCOPE)
endfunction()

generate(a 7 summary)
generate(b 7 unused)
generate(c 8 unused)
digest(a da)
digest(b db)
digest(c dc)
if(NOT da STREQUAL db)
  file(WRITE ${WORK}/a.txt "${da}")
  file(WRITE ${WORK}/b.txt "${db}")
  message(FATAL_ERROR "same arguments gave different plants; see ${WORK}/a.txt and b.txt")
endif()
if(da STREQUAL dc)
  message(FATAL_ERROR "a different seed gave the same plant")
endif()

# The encodings, the old-style registry file and the photos are all there.
file(GLOB_RECURSE jsons LIST_DIRECTORIES false ${WORK}/a/*.json ${WORK}/a/*.JSON ${WORK}/a/*.Json)
set(utf16 0)
set(utf8 0)
foreach(f IN LISTS jsons)
  file(READ ${f} head HEX LIMIT 2)
  if(head STREQUAL "fffe")
    math(EXPR utf16 "${utf16} + 1")
  else()
    file(READ ${f} text)
    if(text MATCHES "(ç|ã|ê|á|í)")
      math(EXPR utf8 "${utf8} + 1")
    endif()
  endif()
endforeach()
file(GLOB_RECURSE old LIST_DIRECTORIES false ${WORK}/a/Cadastro.CDT1)
file(GLOB_RECURSE photos LIST_DIRECTORIES false ${WORK}/a/*.jpg)
if(utf16 EQUAL 0 OR utf8 EQUAL 0 OR NOT old OR NOT photos)
  message(FATAL_ERROR "missing variety: ${utf16} UTF-16 files, ${utf8} UTF-8 files, "
                      "old-style registries [${old}], photos [${photos}]")
endif()

# What the generator planned ...
if(NOT summary MATCHES "Crítico ([0-9]+), Alerta ([0-9]+), Normal ([0-9]+), Sem Alarme ([0-9]+); ([0-9]+) overdue")
  message(FATAL_ERROR "unexpected generator summary: ${summary}")
endif()
set(planned "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}")
set(plannedOverdue ${CMAKE_MATCH_5})
foreach(n ${planned} ${plannedOverdue})
  if(n EQUAL 0)
    message(FATAL_ERROR "the plant lacks a state or overdue machines: ${summary}")
  endif()
endforeach()

# ... is what the reader finds.
execute_process(COMMAND ${REPORT} --now ${NOW} ${WORK}/a RESULT_VARIABLE rc OUTPUT_VARIABLE report)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "report failed (${rc})")
endif()
if(NOT report MATCHES "Crítico: ([0-9]+)   Alerta: ([0-9]+)   Normal: ([0-9]+)   Sem Alarme: ([0-9]+)")
  message(FATAL_ERROR "no state counts in the report:\n${report}")
endif()
set(found "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}")
string(REGEX MATCHALL "\n  [^\n]+ — [0-9]+ dias?" overdueLines "${report}")
list(LENGTH overdueLines foundOverdue)
if(NOT found STREQUAL planned OR NOT foundOverdue EQUAL plannedOverdue)
  message(FATAL_ERROR "planned states ${planned} with ${plannedOverdue} overdue, "
                      "report shows ${found} with ${foundOverdue} overdue:\n${report}")
endif()
if(NOT report MATCHES "Defeitos em Alerta:\n  [^\n]+: [1-9]" OR
   NOT report MATCHES "Defeitos em Crítico:\n  [^\n]+: [1-9]")
  message(FATAL_ERROR "empty defect tallies:\n${report}")
endif()
file(REMOVE_RECURSE ${WORK})

# Test: the data-file builder, run again on one thread, writes exactly the bytes of the file
# the build wrote (on all processors).
#   cmake -DBUILDER=... -DART=... -DDICTIONARY=... -DFONTS=... -DEXPECTED=... -DOUTPUT=... -P reproducible.cmake
execute_process(COMMAND ${BUILDER} ${ART} ${DICTIONARY} ${OUTPUT} --fonts ${FONTS} --threads 1 ${MODE}
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the builder failed (${built})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
file(REMOVE ${OUTPUT})
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "a second build gave different bytes than ${EXPECTED}")
endif()

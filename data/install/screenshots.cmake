# Takes the release's screenshots: runs PROGRAM headless once for each, with keys that lead to
# the moment shown, and keeps the snapshot written when the keys are used up.
# cmake -DPROGRAM=vestrel -DFOLDER=out -P screenshots.cmake (run where vestrel.obj is)
set(question "\"Wird mein Plan gelingen?\"")
set(shots
  "board|M ${question} Enter"
  "meaning|M ${question} Enter D 1"
  "question|M ${question}")
file(MAKE_DIRECTORY ${FOLDER})
foreach(shot ${shots})
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 name)
  list(GET shot 1 keys)
  set(snapshots ${FOLDER}/${name}.snapshots)
  file(REMOVE_RECURSE ${snapshots})
  file(MAKE_DIRECTORY ${snapshots})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env VESTREL_VIDEO=headless VESTREL_PRINTER=none VESTREL_JOURNAL=off
                          VESTREL_SNAPSHOTS=${snapshots} "VESTREL_KEYS=${keys}" ${PROGRAM} -k
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  # Exit code 3: the keys were used up, on the screen to be shown.
  if(NOT status EQUAL 3)
    message(FATAL_ERROR "screenshot ${name}: the program ended with ${status}, not 3 (keys used up)")
  endif()
  file(GLOB taken ${snapshots}/*.png)
  list(SORT taken)
  list(GET taken -1 last)
  file(COPY_FILE ${last} ${FOLDER}/${name}.png)
  file(REMOVE_RECURSE ${snapshots})
endforeach()

# Lets the bot play LEVELS headless from a fresh store, as CI does, and fails unless it wins every one
# of them in a row and, when a CHECK script is given, that script then holds on the store the run left
# (the level selection showing every level open).
# Usage: cmake -DEXE=... -DASSETS=DIR -DWORK=DIR -DLEVELS=0-19 [-DCHECK=SCRIPT] [-DLIMIT=SECONDS]
#        -P run_autoplay.cmake
foreach(var EXE ASSETS WORK LEVELS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "run_autoplay.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT DEFINED LIMIT)
  set(LIMIT 480)
endif()
file(MAKE_DIRECTORY "${WORK}")
file(REMOVE "${WORK}/store.db" "${WORK}/store.db-wal" "${WORK}/store.db-shm" "${WORK}/store.db-journal")

execute_process(
  COMMAND "${EXE}" --headless --autoplay "${LEVELS}" --store "${WORK}/store.db" --assets "${ASSETS}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT ${LIMIT})
message(NOTICE "${out}")
if(NOT "${status}" STREQUAL "0")
  message(NOTICE "--- standard error ---\n${err}---")
  message(FATAL_ERROR "the bot did not win every level (exit status ${status}; its lines above)")
endif()

if("${CHECK}" STREQUAL "")
  return()
endif()
execute_process(
  COMMAND "${EXE}" --headless --script "${CHECK}" --store "${WORK}/store.db" --assets "${ASSETS}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT "${status}" STREQUAL "0")
  message(NOTICE "--- standard output ---\n${out}--- standard error ---\n${err}---")
  message(FATAL_ERROR "${CHECK}: after the bot's run the level selection is not as it should be")
endif()

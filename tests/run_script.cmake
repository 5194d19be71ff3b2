# Runs one console script through the real executable, headless, and fails unless the run ends with the
# exit status the script's name promises. Each script gets its own working directory and a new store,
# so no run sees what an earlier one wrote.
# Usage: cmake -DEXE=... -DSCRIPT=... -DEXPECTED=0|1|2 -DASSETS=DIR -DWORK=DIR [-DLIMIT=SECONDS] -P run_script.cmake
foreach(var EXE SCRIPT EXPECTED ASSETS WORK)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "run_script.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT DEFINED LIMIT)
  set(LIMIT 100)
endif()
file(MAKE_DIRECTORY "${WORK}")
# The store keeps SQLite's write-ahead log and index beside it; an old pair would leak into this run.
file(REMOVE "${WORK}/store.db" "${WORK}/store.db-wal" "${WORK}/store.db-shm" "${WORK}/store.db-journal")

execute_process(
  COMMAND "${EXE}" --headless --script "${SCRIPT}" --store "${WORK}/store.db" --assets "${ASSETS}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT ${LIMIT})

if(NOT "${status}" STREQUAL "${EXPECTED}")
  # The output goes out as it was written (FATAL_ERROR would re-wrap it), then the verdict.
  message(NOTICE "--- standard output ---\n${out}--- standard error ---\n${err}---")
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${EXPECTED} (output above)")
endif()

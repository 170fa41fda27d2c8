# SPDX-License-Identifier: MIT
# Runs qwell_rc on a script that holds a mistake, and checks that it fails
# with "file:line: message" and writes no output.
# Inputs: RC (the tool), SCRIPT, OUTPUT, EXPECTED (a regular expression),
# and HEADER (the header of named numbers) when it is to be asked for.
# With FIFO set, OUTPUT is made a FIFO first, and must still be one after.
file(REMOVE ${OUTPUT} ${HEADER})
if(FIFO)
  execute_process(COMMAND mkfifo ${OUTPUT} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the FIFO ${OUTPUT}")
  endif()
endif()
execute_process(COMMAND ${RC} ${SCRIPT} ${OUTPUT} ${HEADER}
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 20)
if(FIFO)
  execute_process(COMMAND test -p ${OUTPUT} RESULT_VARIABLE stillFifo)
  file(REMOVE ${OUTPUT})
  if(NOT stillFifo EQUAL 0)
    message(FATAL_ERROR "qwell_rc replaced the FIFO ${OUTPUT}")
  endif()
  set(OUTPUT "")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "qwell_rc accepted ${SCRIPT}")
endif()
if(NOT errors MATCHES "${EXPECTED}")
  message(FATAL_ERROR "qwell_rc said: ${errors}")
endif()
foreach(made ${OUTPUT} ${HEADER})
  if(EXISTS ${made})
    message(FATAL_ERROR "qwell_rc wrote ${made} despite the error")
  endif()
endforeach()

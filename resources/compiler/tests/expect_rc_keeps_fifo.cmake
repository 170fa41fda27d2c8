# SPDX-License-Identifier: MIT
# Runs qwell_rc with a FIFO where the header is to go: it refuses at once,
# says so, and leaves the FIFO in its place.
# Inputs: RC (the tool), SCRIPT, OUTPUT, HEADER (made a FIFO here).
file(REMOVE ${HEADER})
execute_process(COMMAND mkfifo ${HEADER} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make the FIFO ${HEADER}")
endif()
execute_process(COMMAND ${RC} ${SCRIPT} ${OUTPUT} ${HEADER}
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 20)
execute_process(COMMAND test -p ${HEADER} RESULT_VARIABLE stillFifo)
file(REMOVE ${HEADER})
if(status EQUAL 0)
  message(FATAL_ERROR "qwell_rc wrote in place of the FIFO ${HEADER}")
endif()
if(NOT errors MATCHES "not a regular file")
  message(FATAL_ERROR "qwell_rc said: ${errors}")
endif()
if(NOT stillFifo EQUAL 0)
  message(FATAL_ERROR "qwell_rc replaced the FIFO ${HEADER}")
endif()

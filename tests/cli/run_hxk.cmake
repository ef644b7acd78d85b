# Runs the front end once and checks what a user would see: its exit status, a pattern in
# its standard error, and (OUT_EMPTY) that the output folder holds nothing afterwards.
#   cmake -DHXK=path -DARGS="a|b|c" -DEXIT=1 [-DSTDERR=regex] [-DOUT=folder -DOUT_EMPTY=1] -P run_hxk.cmake
if(DEFINED OUT)
  file(REMOVE_RECURSE ${OUT})
  file(MAKE_DIRECTORY ${OUT})
endif()
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${HXK} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match \"${STDERR}\":\n${err}")
endif()
if(OUT_EMPTY)
  file(GLOB left ${OUT}/*)
  if(left)
    message(FATAL_ERROR "the output folder is not empty: ${left}")
  endif()
endif()

# Configures the probe project with the project's own target helpers, then builds its targets:
# those that include only what they link must build, the others must fail on the include.
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${PROBE}" -B "${WORK}" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
          -DSOLVRA_CMAKE_DIR=${SOLVRA_CMAKE_DIR}
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probe project does not configure:\n${output}")
endif()

function(build target expect_success)
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target ${target}
                  RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_success AND NOT built EQUAL 0)
    message(FATAL_ERROR "${target} includes only what it links, yet does not build:\n${output}")
  endif()
  if(NOT expect_success)
    if(built EQUAL 0)
      message(FATAL_ERROR "${target} includes a header it does not link, yet it built")
    endif()
    if(NOT output MATCHES "high/High\\.h")
      message(FATAL_ERROR "${target} failed for another reason than the include:\n${output}")
    endif()
  endif()
endfunction()

build(probe_high TRUE)
build(probe_upward FALSE)
build(probe_unlinked FALSE)

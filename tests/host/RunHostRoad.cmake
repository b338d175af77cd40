# Runs the host runner (the arguments after "--") and passes only when it exits with status 0 and its
# transcript matches EXPECTED: a sanitizer report (which ends the run with an error status) or a failed
# check after the matched lines still fails.
# Usage: cmake -DEXPECTED=<regex> -P RunHostRoad.cmake -- <host> <arguments...>
set(command)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(NOT command OR NOT DEFINED EXPECTED)
    message(FATAL_ERROR "usage: cmake -DEXPECTED=<regex> -P RunHostRoad.cmake -- <host> <arguments...>")
endif()

# The transcript alone (standard output) is matched: it reaches the pipe in blocks, and the engine's log
# on standard error, merged with it, would fall between two blocks in the middle of a line.
execute_process(COMMAND ${command} OUTPUT_VARIABLE transcript ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${log}\n${transcript}\nthe host runner exited with status ${status}")
endif()
if(NOT transcript MATCHES "${EXPECTED}")
    message(FATAL_ERROR "${log}\n${transcript}\nthe transcript does not show: ${EXPECTED}")
endif()

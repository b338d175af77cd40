# jvm_test_environment(<test>)
#
# Under the sanitizer build the JVM itself is not instrumented: the sanitizer runtime has to be
# loaded first, the JVM's own use of SIGSEGV left alone, and its allocations not reported as leaks.
function(jvm_test_environment test)
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
            OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        set_property(TEST ${test} PROPERTY ENVIRONMENT
            "LD_PRELOAD=${asan_runtime}"
            "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
    endif()
endfunction()

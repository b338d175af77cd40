# The data-file key: nine lower-case letters and four digits, fixed at build time and shared by the file
# reader and the datafile tool. It obfuscates the shipped tables, it does not protect them.
set(MODULE_DATAFILE_KEY "wallguard2048" CACHE STRING
    "Key of the enciphered data files (nine lower-case letters, then four digits)")

string(REPEAT "[a-z]" 9 _datafile_letters)
string(REPEAT "[0-9]" 4 _datafile_digits)
if(NOT MODULE_DATAFILE_KEY MATCHES "^${_datafile_letters}${_datafile_digits}$")
    # The value itself stays out of the message so that it never lands in build logs.
    message(FATAL_ERROR "MODULE_DATAFILE_KEY must be nine lower-case letters followed by four digits")
endif()
unset(_datafile_letters)
unset(_datafile_digits)

configure_file(${CMAKE_CURRENT_LIST_DIR}/DataFileKey.h.in ${CMAKE_BINARY_DIR}/generated/DataFileKey.h @ONLY)

# encipher_fixtures(TARGET <target> SOURCES <plain JSON files...> OUTPUT_DIR <dir>)
#
# Enciphers each source at build time with the built `datafile encode` and the build's key, writing
# <OUTPUT_DIR>/<source name without its last extension>.dat, and makes <target> depend on the results.
# Call it from the directory that creates <target>, after tools/ has been added.
function(encipher_fixtures)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;OUTPUT_DIR" "SOURCES")
    if(NOT arg_TARGET OR NOT arg_OUTPUT_DIR OR NOT arg_SOURCES)
        message(FATAL_ERROR "encipher_fixtures needs TARGET, SOURCES and OUTPUT_DIR")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "encipher_fixtures: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    file(MAKE_DIRECTORY ${arg_OUTPUT_DIR})
    set(outputs)
    foreach(source ${arg_SOURCES})
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(name ${source} NAME_WLE)
        set(output ${arg_OUTPUT_DIR}/${name}.dat)
        add_custom_command(
            OUTPUT ${output}
            COMMAND datafile encode ${source} ${output}
            DEPENDS ${source} datafile
            COMMENT "Enciphering ${name}.dat"
            VERBATIM)
        list(APPEND outputs ${output})
    endforeach()
    target_sources(${arg_TARGET} PRIVATE ${outputs})
endfunction()

# Where the game server is reached before the URL-information document has named it, and where that
# document is fetched. Both are build settings so that a build for another server needs no code change.
set(MODULE_SERVER_BASE_URL "http://127.0.0.1:8080/castle/" CACHE STRING
    "Base URL of the game server until URLInfo.json names one (ends with /)")
set(MODULE_URLINFO_URL "http://127.0.0.1:8080/castle/URLInfo.json" CACHE STRING
    "Full address of the URL-information document")
# The page that the update-required message opens.
set(MODULE_STORE_PAGE_URL "market://details?id=org.castle.defence" CACHE STRING
    "Store page of the game, opened by the update-required message")

foreach(_url MODULE_SERVER_BASE_URL MODULE_URLINFO_URL MODULE_STORE_PAGE_URL)
    if(${_url} MATCHES "[\"\\\\\n]")
        message(FATAL_ERROR "${_url} must not hold quotes, backslashes or line breaks")
    endif()
endforeach()
unset(_url)
if(NOT MODULE_SERVER_BASE_URL MATCHES "/$")
    message(FATAL_ERROR "MODULE_SERVER_BASE_URL must end with /")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/ServerUrl.h.in ${CMAKE_BINARY_DIR}/generated/ServerUrl.h @ONLY)

# The fixed codes of the event faces and the partner game's store page. A typed code is compared with its
# fixed code and, when it matches, the fixed code is what the server is sent. They are build settings so
# that a campaign needs no code change; like every secret here they stay out of logs, build output included.
set(MODULE_RESERVATION_CODE "WALLSTRONG" CACHE STRING
    "Pre-registration code (ten capital letters)")
set(MODULE_TOLVANE_CODE "GATEKEEPER" CACHE STRING
    "Cross-promotion code of the partner game (ten capital letters)")
set(MODULE_PARTNER_EVENT_CODE "TURRET2048" CACHE STRING
    "Partner event code (six capital letters, then four digits)")
set(MODULE_TOLVANE_STORE_URL "market://details?id=org.partner.tolvane" CACHE STRING
    "Store page of the partner game, opened by the Tolvane faces")

string(REPEAT "[A-Z]" 10 _code_ten_capitals)
string(REPEAT "[A-Z]" 6 _code_six_capitals)
string(REPEAT "[0-9]" 4 _code_four_digits)
# The values themselves stay out of the messages so that they never land in build logs.
foreach(_code MODULE_RESERVATION_CODE MODULE_TOLVANE_CODE)
    if(NOT ${_code} MATCHES "^${_code_ten_capitals}$")
        message(FATAL_ERROR "${_code} must be ten capital letters")
    endif()
endforeach()
if(NOT MODULE_PARTNER_EVENT_CODE MATCHES "^${_code_six_capitals}${_code_four_digits}$")
    message(FATAL_ERROR "MODULE_PARTNER_EVENT_CODE must be six capital letters followed by four digits")
endif()
if(MODULE_TOLVANE_STORE_URL MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "MODULE_TOLVANE_STORE_URL must not hold quotes, backslashes or line breaks")
endif()
unset(_code)
unset(_code_ten_capitals)
unset(_code_six_capitals)
unset(_code_four_digits)

configure_file(${CMAKE_CURRENT_LIST_DIR}/EventCodes.h.in ${CMAKE_BINARY_DIR}/generated/EventCodes.h @ONLY)

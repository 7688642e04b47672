# Fails when the shared library exports a symbol outside the public API, exports
# one without the version node of its interface, or lacks a part of the API. The
# C++ API is the members of AdTime, AdDuration and AdDateTime and four free
# functions, under VERSION_NODE, or under ADDED_VERSION_NODE for the members
# added since (the `added` list below); the C API is every function that
# datetimelib.h declares, under C_VERSION_NODE, or under C_ADDED_VERSION_NODE for
# the functions added since (`c_added`).
#   cmake -DNM=<nm> -DLIBRARY=<libdatetimelib.so> -DVERSION_NODE=<node>
#         -DADDED_VERSION_NODE=<node> -DC_VERSION_NODE=<node>
#         -DC_ADDED_VERSION_NODE=<node> -DC_HEADER=<datetimelib.h>
#         -P check_exports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} -D ${LIBRARY} failed")
endif()

set(classes AdTime AdDuration AdDateTime)
set(functions IsLeapYear GetDaysInMonth GetWeekStartDate GetWeekEndDate)
list(JOIN classes "|" class_names)
list(JOIN functions "|" function_names)
string(REPLACE "." "\\." node_pattern "${VERSION_NODE}")
string(REPLACE "." "\\." c_node_pattern "${C_VERSION_NODE}")
string(REPLACE "." "\\." added_node_pattern "${ADDED_VERSION_NODE}")
string(REPLACE "." "\\." c_added_node_pattern "${C_ADDED_VERSION_NODE}")
set(added "AdDateTime::GetLocalFields() const" "AdDateTime::GetLocalTime() const"
          "AdDateTime::ParseDateTime(char const*, unsigned int, unsigned int)")
set(c_added dtl_version dtl_getLocalTime dtl_getLocalTimeBatch dtl_parseDateTimeLocale
            dtl_parseDateTimeLocaleBatch dtl_generateDSTDateCounts dtl_getDSTDateCounts)

# The C functions, from their declarations: "DTL_API <type> dtl_name(".
file(READ ${C_HEADER} c_header)
string(REGEX MATCHALL "DTL_API[^;(]*[ *](dtl_[A-Za-z]+)\\(" c_declarations "${c_header}")
set(c_functions "")
foreach(declaration IN LISTS c_declarations)
  string(REGEX MATCH "dtl_[A-Za-z]+" name "${declaration}")
  list(APPEND c_functions ${name})
endforeach()
if(NOT c_functions)
  message(FATAL_ERROR "no function declarations found in ${C_HEADER}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(errors "")
set(seen "")
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  # "<address> <type> <name>@@<version>"; the node itself is an absolute symbol.
  if(NOT line MATCHES "^[0-9a-f]+ ([A-Za-z]) (.*)$")
    string(APPEND errors "  unreadable line: ${line}\n")
    continue()
  endif()
  set(symbol "${CMAKE_MATCH_2}")
  if((symbol STREQUAL "${VERSION_NODE}" OR symbol STREQUAL "${C_VERSION_NODE}"
      OR symbol STREQUAL "${ADDED_VERSION_NODE}"
      OR symbol STREQUAL "${C_ADDED_VERSION_NODE}") AND CMAKE_MATCH_1 STREQUAL "A")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  string(REGEX REPLACE "@.*$" "" name "${symbol}")
  if(name IN_LIST c_functions)
    list(APPEND seen "${name}")
    if(name IN_LIST c_added)
      if(NOT symbol MATCHES "@@${c_added_node_pattern}$")
        string(APPEND errors "  not under ${C_ADDED_VERSION_NODE}: ${symbol}\n")
      endif()
    elseif(NOT symbol MATCHES "@@${c_node_pattern}$")
      string(APPEND errors "  not under ${C_VERSION_NODE}: ${symbol}\n")
    endif()
    continue()
  endif()
  if(name IN_LIST added)
    list(APPEND seen "${name}")
    if(NOT symbol MATCHES "@@${added_node_pattern}$")
      string(APPEND errors "  not under ${ADDED_VERSION_NODE}: ${symbol}\n")
    endif()
  elseif(NOT symbol MATCHES "@@${node_pattern}$")
    string(APPEND errors "  not under ${VERSION_NODE}: ${symbol}\n")
  endif()
  if(name MATCHES "^(${class_names})::")
    list(APPEND seen "${CMAKE_MATCH_1}")
  elseif(name MATCHES "^(${function_names})\\(")
    list(APPEND seen "${CMAKE_MATCH_1}")
  else()
    string(APPEND errors "  outside the API: ${name}\n")
  endif()
endforeach()
# AdTime is defined in the header alone, so it exports nothing.
foreach(part IN ITEMS AdDuration AdDateTime ${functions} ${c_functions} ${added})
  if(NOT part IN_LIST seen)
    string(APPEND errors "  missing from the exports: ${part}\n")
  endif()
endforeach()
if(errors)
  message(FATAL_ERROR "${LIBRARY}:\n${errors}")
endif()
list(LENGTH c_functions c_count)
message(STATUS "${count} symbols, all of the API: the C++ interface under "
  "${VERSION_NODE}, its ${c_count} C functions under ${C_VERSION_NODE}")

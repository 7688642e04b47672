# Fails when a source includes a folder above it (the folders of src/ depend
# downward only, see docs/source-map.md), or opens a namespace other than its
# folder's: the code of src/X/ lives in datetimelib::X, and the public API
# (AdDateTime, the dtl_ functions) in the global namespace.
#   cmake -DSRC=<src folder> -P check_includes.cmake
# Each rule: a folder (relative to src/), then the include prefixes it must not use.
# The C interface (capi/) stands above the API and sees only the public C++
# header; nothing below includes it.
set(c_api "capi/,datetimelib.h")
set(api "${c_api},value/,text/,timezone/,AdDateTime.h")
set(rules
  "capi|value/,text/,timezone/,zone/,locale/,civil/,base/,platform/"
  "value|${c_api},text/,timezone/"
  "text|${c_api},timezone/"
  "timezone|${c_api},value/"
  "zone|${api},locale/"
  "locale|${api},zone/"
  "civil|${api},zone/,locale/"
  "base|${api},zone/,locale/,civil/,platform/"
  "platform|${api},zone/,locale/,civil/")

set(failures "")
function(check_file file forbidden)
  file(STRINGS ${file} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    foreach(prefix IN LISTS forbidden)
      string(FIND "${included}" "${prefix}" at)
      if(at EQUAL 0)
        file(RELATIVE_PATH shown ${SRC} ${file})
        set(failures "${failures}\n  ${shown} includes ${included}" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

function(check_namespaces file folder)
  file(STRINGS ${file} opened REGEX "^namespace [A-Za-z_:]+ {")
  foreach(line IN LISTS opened)
    string(REGEX REPLACE "^namespace ([A-Za-z_:]+) {.*" "\\1" name "${line}")
    if(NOT name STREQUAL "datetimelib::${folder}")
      file(RELATIVE_PATH shown ${SRC} ${file})
      set(failures "${failures}\n  ${shown} opens namespace ${name}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  string(REPLACE "," ";" parts "${parts}")
  list(GET parts 0 folder)
  list(SUBLIST parts 1 -1 forbidden)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cc)
  foreach(file IN LISTS files)
    check_file(${file} "${forbidden}")
    check_namespaces(${file} ${folder})
  endforeach()
endforeach()

# Every folder of src/ has a rule: a new folder must say where it stands.
file(GLOB folders LIST_DIRECTORIES true ${SRC}/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${folder})
    get_filename_component(name ${folder} NAME)
    if(NOT rules MATCHES "(^|;)${name}\\|")
      set(failures "${failures}\n  src/${name} has no layering rule")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "includes against the layering:${failures}")
endif()

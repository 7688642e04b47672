# datetimelib_compile_locales(TARGET FOLDER LOCALE...): a target that compiles
# the locales named (de_DE ...) into FOLDER with compile_locales.sh, one build
# step each, so that they compile side by side. Sets DATETIMELIB_LOCALES_COMPILED
# in the caller: false, and no target, where localedef or the locale sources
# (package locales) are missing.
function(datetimelib_compile_locales target folder)
  find_program(DATETIMELIB_LOCALEDEF localedef)
  if(NOT DATETIMELIB_LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/de_DE)
    set(DATETIMELIB_LOCALES_COMPILED FALSE PARENT_SCOPE)
    return()
  endif()
  set(compiled_locales)
  foreach(locale IN LISTS ARGN)
    set(compiled ${folder}/${locale}.utf8/LC_TIME)
    add_custom_command(OUTPUT ${compiled}
      COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/compile_locales.sh ${folder} ${locale}
      DEPENDS /usr/share/i18n/locales/${locale}
      COMMENT "Compiling the locale ${locale}.UTF-8 into ${folder}"
      VERBATIM)
    list(APPEND compiled_locales ${compiled})
  endforeach()
  add_custom_target(${target} DEPENDS ${compiled_locales})
  set(DATETIMELIB_LOCALES_COMPILED TRUE PARENT_SCOPE)
endfunction()

# Forges the package when its stamp is missing: cmake -DFORGE=<forge> -DPACKAGE=<assets> -P
# The forge already forges right after it is linked; this covers a package folder removed since.
if(EXISTS "${PACKAGE}/.forged")
  return()
endif()
execute_process(COMMAND "${FORGE}" "${PACKAGE}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The forge failed (${result})")
endif()
file(TOUCH "${PACKAGE}/.forged")

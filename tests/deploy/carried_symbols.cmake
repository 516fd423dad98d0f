# Shared by the deploy checks: what a built binary must not carry in its symbol table.
#   carried_symbols(<problems variable> <symbol pattern prefix> <suffix> <names...>)
# appends "  carries <name>" to the variable for each name the table of ${BINARY} shows.
function(carried_symbols problems_var prefix suffix)
  execute_process(COMMAND ${OBJDUMP} -t ${BINARY} OUTPUT_VARIABLE symbols)
  set(problems "${${problems_var}}")
  foreach(unwanted ${ARGN})
    if(symbols MATCHES "${prefix}${unwanted}${suffix}")
      string(APPEND problems "  carries ${unwanted}\n")
    endif()
  endforeach()
  set(${problems_var} "${problems}" PARENT_SCOPE)
endfunction()

# Fails if the plug-in needs a symbol version newer than NEWEST_GLIBC, any version of the C++
# runtime or libgcc (they are linked in, an old server's copies are older), a library other
# than the C library and its loader functions, or carries the C++ runtime's exception or
# random-device machinery.
#   cmake -DOBJDUMP=objdump -DBINARY=crimzor_mm_i486.so -DNEWEST_GLIBC=2.7 -P this
set(problems "")

execute_process(COMMAND ${OBJDUMP} -T ${BINARY} OUTPUT_VARIABLE dynsyms RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -T ${BINARY} failed")
endif()
string(REPLACE "\n" ";" lines "${dynsyms}")
set(undefined 0)
foreach(line ${lines})
  if(NOT line MATCHES "\\*UND\\*")
    continue()
  endif()
  math(EXPR undefined "${undefined} + 1")
  if(line MATCHES "\\(?(GLIBC_([0-9.]+))\\)?[ \t]+([^ \t]+)$")
    set(version "${CMAKE_MATCH_2}")
    set(symbol "${CMAKE_MATCH_3}")
    if(version VERSION_GREATER NEWEST_GLIBC)
      string(APPEND problems "  ${symbol} needs GLIBC_${version}\n")
    endif()
  elseif(line MATCHES "(GLIBCXX_|CXXABI_|GCC_)[0-9.]+")
    string(APPEND problems "  needs ${CMAKE_MATCH_0}: ${line}\n")
  endif()
endforeach()
if(undefined EQUAL 0)
  message(FATAL_ERROR "no undefined dynamic symbols read from ${BINARY}: is it the plug-in?")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE headers)
string(REGEX MATCHALL "NEEDED[ \t]+[^\n]+" needed "${headers}")
foreach(entry ${needed})
  string(REGEX REPLACE "NEEDED[ \t]+" "" library "${entry}")
  if(NOT library MATCHES "^(libc\\.so\\.6|libdl\\.so\\.2|libm\\.so\\.6|ld-linux\\.so\\.2)$")
    string(APPEND problems "  needs library ${library}\n")
  endif()
endforeach()
if(NOT headers MATCHES "NEEDED[ \t]+libdl\\.so\\.2")
  string(APPEND problems "  does not list libdl.so.2, where an old glibc keeps dlopen\n")
endif()

# The symbol table (present in this build; a stripped copy has none to read).
include(${CMAKE_CURRENT_LIST_DIR}/carried_symbols.cmake)
carried_symbols(problems "[ \t]" "" __cxa_allocate_exception __cxa_throw _Unwind_RaiseException _Unwind_Find_FDE
                _ZNSt13random_device __cxa_guard_acquire)

if(problems)
  message(FATAL_ERROR "${BINARY} would not load on a server with glibc ${NEWEST_GLIBC}:\n${problems}")
endif()
message(STATUS "${BINARY}: ${undefined} imported symbols, none newer than GLIBC_${NEWEST_GLIBC}")

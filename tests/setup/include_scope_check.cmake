# cmake -DCXX=... -DSOURCE=... -DSCOPE=... -DLIBRARY=... -DOUTSIDE=a|b -DWORK=... -P include_scope_check.cmake
#
# The layers as the build enforces them, for one library: every header of
# its folder compiles in its include scope alone, and a file of it that
# includes a header of any folder outside its scope (one above it, or beside
# it) fails to build because that header is not found.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Compiles `#include "<header>"` in the scope; the status and output.
function(probe header status_var output_var)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(file "${WORK}/${name}.cpp")
  file(WRITE "${file}" "#include \"${header}\"\n")
  execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${SCOPE}" "${file}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${status_var} ${status} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB own RELATIVE "${SOURCE}/src" "${SOURCE}/src/${LIBRARY}/*.hpp")
foreach(header ${own})
  probe("${header}" status output)
  if(NOT status EQUAL 0)
    string(APPEND faults "${header} does not build in the scope of src/${LIBRARY}:\n${output}\n")
  endif()
endforeach()

string(REPLACE "|" ";" outside "${OUTSIDE}")
foreach(folder ${outside})
  file(GLOB theirs RELATIVE "${SOURCE}/src" "${SOURCE}/src/${folder}/*.hpp")
  list(SORT theirs)
  list(GET theirs 0 header)
  probe("${header}" status output)
  string(FIND "${output}" "${header}: No such file or directory" refused)
  if(status EQUAL 0 OR refused EQUAL -1)
    string(APPEND faults "src/${LIBRARY} may include ${header}, against the layers:\n${output}\n")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
list(LENGTH own built)
list(LENGTH outside refusedFolders)
message(STATUS "src/${LIBRARY}: ${built} headers build in its scope; the headers of ${refusedFolders} folders outside it are not found")

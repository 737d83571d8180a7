# cmake -DSOURCE=... -DBINARY=... -DCXX=... -DGENERATOR=... -P configure_without_test_tools.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configure failed (${status}):\n${out}\n${err}")
endif()
foreach(said "GoogleTest not found" "Google Benchmark not found" "SDL2 not found")
  string(FIND "${out}" "${said}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "configure did not say \"${said}\":\n${out}")
  endif()
endforeach()
# The program is there to build; nothing of the tests is.
if(NOT IS_DIRECTORY "${BINARY}/src/app")
  message(FATAL_ERROR "no build of the program was generated")
endif()
if(EXISTS "${BINARY}/tests")
  message(FATAL_ERROR "the tests were configured without GoogleTest")
endif()
file(REMOVE_RECURSE "${BINARY}")

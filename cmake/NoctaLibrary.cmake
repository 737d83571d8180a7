# nocta_library(<folder> [USES <folder>...] [EXCLUDE <source>...])
#
# The library nocta_<folder> of src/<folder>: every *.cpp of the folder but
# those excluded.  It links the libraries of the folders it USES, and its
# include scope is its own folder and those folders with their own scopes,
# nothing else: a directory of the build tree (include-scope/<folder>)
# holding a link to each folder in scope, so that "minima/catalogue.hpp"
# names the same file everywhere and an include against the layers (a folder
# including one above it) is a file that is not found.
#
# The folders used must be defined first; the scopes are kept in the global
# property NOCTA_SCOPE_<folder>, and the folders in NOCTA_LIBRARIES, for the
# layer checks of tests/setup.
function(nocta_library folder)
  cmake_parse_arguments(L "" "" "USES;EXCLUDE" ${ARGN})
  set(target nocta_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})

  set(scope ${folder})
  foreach(used ${L_USES})
    get_property(used_scope GLOBAL PROPERTY NOCTA_SCOPE_${used})
    if(NOT used_scope)
      message(FATAL_ERROR "src/${folder} uses src/${used}, which is not defined before it")
    endif()
    list(APPEND scope ${used_scope})
    target_link_libraries(${target} PUBLIC nocta_${used})
  endforeach()
  list(REMOVE_DUPLICATES scope)
  set_property(GLOBAL PROPERTY NOCTA_SCOPE_${folder} ${scope})
  set_property(GLOBAL APPEND PROPERTY NOCTA_LIBRARIES ${folder})

  # Made afresh at every configure: a folder that left the scope leaves it.
  set(dir ${CMAKE_BINARY_DIR}/include-scope/${folder})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  foreach(f ${scope})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${f} ${dir}/${f} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# Helpers that give every folder the same shape of target.

# -Wshadow=local: the full -Wshadow also flags every constructor parameter named after its member.
set(SOLVRA_WARNINGS -Wall -Wextra -Wnon-virtual-dtor -Wshadow=local -Wold-style-cast)
if(SOLVRA_WERROR)
  list(APPEND SOLVRA_WARNINGS -Werror)
endif()

# Every library target has an include root of its own, made in the build tree: a folder of
# links to its own source folder and to those of the targets it links, directly or not. A
# header of a layer above, or of a target that is not linked, is not found there, so such an
# include fails the build. SOLVRA_INCLUDE_FOLDERS on each target lists its "name=path" links.
function(_solvra_include_root target own_name own_path deps)
  set(folders "${own_name}=${own_path}")
  foreach(dep IN LISTS deps)
    if(TARGET ${dep})
      get_target_property(dep_folders ${dep} SOLVRA_INCLUDE_FOLDERS)
      if(dep_folders)
        list(APPEND folders ${dep_folders})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(entry IN LISTS folders)
    string(FIND "${entry}" "=" split)
    string(SUBSTRING "${entry}" 0 ${split} name)
    math(EXPR from "${split} + 1")
    string(SUBSTRING "${entry}" ${from} -1 path)
    file(CREATE_LINK "${path}" "${root}/${name}" SYMBOLIC)
  endforeach()
  set_target_properties(${target} PROPERTIES SOLVRA_INCLUDE_FOLDERS "${folders}")
  set(SOLVRA_INCLUDE_ROOT "${root}" PARENT_SCOPE)
endfunction()

# solvra_library(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Compiles every .cpp of the calling folder. A folder with no sources yet is an
# interface target, so that targets above it can already link it. Headers are included
# as "<folder>/<Name>.h" through the target's include root.
function(solvra_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    target_compile_options(${target} PRIVATE ${SOLVRA_WARNINGS})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    set(scope INTERFACE)
  endif()
  _solvra_include_root(${target} "${folder}" "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS};${ARG_PRIVATE_DEPS}")
  target_include_directories(${target} ${scope} "${SOLVRA_INCLUDE_ROOT}")
endfunction()

# solvra_tests(<target> LABEL <label> [DEPS <targets...>])
# One test executable per library target, from every .cpp of the calling folder.
function(solvra_tests target)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} test_support test_main)
  target_compile_options(${target} PRIVATE ${SOLVRA_WARNINGS})
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "SOLVRA_RESOURCES=${SOLVRA_BUNDLE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# solvra_benchmark(<target> <source> [DEPS <targets...>])
function(solvra_benchmark target source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
  target_compile_options(${target} PRIVATE ${SOLVRA_WARNINGS})
endfunction()

# solvra_fuzzer(<target> <source> [DEPS <targets...>])
function(solvra_fuzzer target source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -g)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

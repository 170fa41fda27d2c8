# SPDX-License-Identifier: MIT
# Every library's headers reach the compiler through an include folder of
# its own, build/<preset>/include/<target>/, which holds links to those
# headers alone under their names from the source root ("engine/dictionary.h").
# The folder is a PUBLIC include directory of the target, so a file sees the
# headers of its own target and of the targets it links, and no others: an
# include across the layers does not compile. No target has the source root
# on its include path.

set(QWELL_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# qwell_public_headers(<target> [<header>...] [GENERATED <header>...])
# Gives <target> its include folder. Headers are named relative to the
# calling folder; with none named, the target takes every header of the
# folder that no other target names. GENERATED headers are ones the build
# writes (relative to the calling folder's build folder); they are included
# by their place in the build tree ("resources/ids.h" for
# build/<preset>/resources/ids.h).
function(qwell_public_headers target)
  cmake_parse_arguments(ARG "" "" "GENERATED" ${ARGN})
  set(named)
  foreach(header IN LISTS ARG_UNPARSED_ARGUMENTS)
    list(APPEND named ${CMAKE_CURRENT_SOURCE_DIR}/${header})
  endforeach()
  set(generated)
  foreach(header IN LISTS ARG_GENERATED)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    list(APPEND generated ${header})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${QWELL_INCLUDE_ROOTS}/${target})
  else()
    target_include_directories(${target} PUBLIC ${QWELL_INCLUDE_ROOTS}/${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY QWELL_HEADER_TARGETS ${target})
  set_property(GLOBAL PROPERTY QWELL_HEADER_FOLDER_${target} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY QWELL_NAMED_HEADERS_${target} "${named}")
  set_property(GLOBAL PROPERTY QWELL_GENERATED_HEADERS_${target} "${generated}")
endfunction()

# qwell_headers_not_built(<header>...): headers of the calling folder whose
# library this build leaves out (the terminal's in the web page's build), so
# that no other library of the folder is asked to take them.
function(qwell_headers_not_built)
  foreach(header IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY QWELL_UNBUILT_HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
  endforeach()
endfunction()

# The helpers of the tests, benchmarks and fuzz targets (every header in a
# tests/, bench/ or fuzz/ folder) share one include folder; qwell_add_tests
# and qwell_add_fuzzer link it.
add_library(qwell_check_headers INTERFACE)
target_include_directories(qwell_check_headers INTERFACE ${QWELL_INCLUDE_ROOTS}/qwell_check_headers)

# Links `header` into the include folder `root` under its name from `base`.
function(_qwell_link_header root base header)
  file(RELATIVE_PATH name ${base} ${header})
  cmake_path(GET name PARENT_PATH folder)
  file(MAKE_DIRECTORY ${root}/${folder})
  file(CREATE_LINK ${header} ${root}/${name} SYMBOLIC)
endfunction()

# Stops the configuration at a target of `folder` or below whose include
# path holds a folder of the source tree, or at a folder of the program that
# makes two libraries (so that the arrows between the libraries are the
# arrows between their folders; the helpers of tests, benchmarks and fuzz
# targets, and the interface libraries that carry headers or options alone,
# are no libraries of the program), and notes the folders that make a
# library (QWELL_LIBRARY_FOLDERS).
function(_qwell_check_targets folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  set(program_libraries)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "_LIBRARY$")
      set_property(GLOBAL APPEND PROPERTY QWELL_LIBRARY_FOLDERS ${folder})
      if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT relative MATCHES "(^|/)(tests|bench|fuzz)(/|$)")
        list(APPEND program_libraries ${target})
      endif()
    endif()
    set(paths)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${target} INCLUDE_DIRECTORIES)
      list(APPEND paths ${own})
    endif()
    get_target_property(public ${target} INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND paths ${public})
    foreach(path IN LISTS paths)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" in_sources)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" in_build)
      if(in_sources AND NOT in_build)
        message(FATAL_ERROR "${target} has ${path} on its include path: give it "
                            "qwell_public_headers(${target}) instead")
      endif()
    endforeach()
  endforeach()
  list(LENGTH program_libraries count)
  if(count GREATER 1)
    message(FATAL_ERROR "${relative}/ makes the libraries ${program_libraries}: give each "
                        "a folder of its own, named after it")
  endif()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    _qwell_check_targets(${subfolder})
  endforeach()
endfunction()

# Run once every folder is read: fills each include folder afresh, and
# stops the configuration when a header has no target or two.
function(_qwell_make_include_roots)
  get_property(targets GLOBAL PROPERTY QWELL_HEADER_TARGETS)
  set(claimed)
  foreach(target IN LISTS targets)
    get_property(named GLOBAL PROPERTY QWELL_NAMED_HEADERS_${target})
    foreach(header IN LISTS named)
      if(header IN_LIST claimed)
        message(FATAL_ERROR "${header} is named by two targets; give it to one")
      endif()
    endforeach()
    list(APPEND claimed ${named})
  endforeach()

  set(owned)
  foreach(target IN LISTS targets)
    get_property(folder GLOBAL PROPERTY QWELL_HEADER_FOLDER_${target})
    get_property(headers GLOBAL PROPERTY QWELL_NAMED_HEADERS_${target})
    if(NOT headers)
      file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
      if(claimed)
        list(REMOVE_ITEM headers ${claimed} ${owned})
      endif()
    endif()
    set(root ${QWELL_INCLUDE_ROOTS}/${target})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(header IN LISTS headers)
      if(NOT EXISTS ${header})
        message(FATAL_ERROR "${target} names ${header}, which does not exist")
      endif()
      _qwell_link_header(${root} ${PROJECT_SOURCE_DIR} ${header})
    endforeach()
    list(APPEND owned ${headers})
    get_property(generated GLOBAL PROPERTY QWELL_GENERATED_HEADERS_${target})
    foreach(header IN LISTS generated)
      _qwell_link_header(${root} ${PROJECT_BINARY_DIR} ${header})
    endforeach()
  endforeach()

  # A target that puts the source root (or a folder of it) on an include
  # path would let every file that sees it include anything.
  _qwell_check_targets(${PROJECT_SOURCE_DIR})
  get_property(library_folders GLOBAL PROPERTY QWELL_LIBRARY_FOLDERS)
  get_property(unbuilt GLOBAL PROPERTY QWELL_UNBUILT_HEADERS)

  # Every other header of the tree belongs to a check folder, or is lost
  # where a library of its folder is built without it. (A folder whose
  # libraries are not built here, for want of what they need, is left be.)
  set(root ${QWELL_INCLUDE_ROOTS}/qwell_check_headers)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
  foreach(top IN LISTS tops)
    # Build folders hold links and generated files, not sources.
    set(folder ${PROJECT_SOURCE_DIR}/${top})
    cmake_path(IS_PREFIX folder ${PROJECT_BINARY_DIR} holds_build)
    if(top MATCHES "^(\\.|build$)" OR holds_build OR NOT IS_DIRECTORY ${folder})
      continue()
    endif()
    file(GLOB_RECURSE headers ${PROJECT_SOURCE_DIR}/${top}/*.h)
    foreach(header IN LISTS headers)
      if(header IN_LIST owned OR header IN_LIST unbuilt)
        continue()
      endif()
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
      cmake_path(GET header PARENT_PATH header_folder)
      if(name MATCHES "(^|/)(tests|bench|fuzz)/")
        _qwell_link_header(${root} ${PROJECT_SOURCE_DIR} ${header})
      elseif(header_folder IN_LIST library_folders)
        message(FATAL_ERROR "${name} belongs to no target: name it in the "
                            "qwell_public_headers() of the target it is part of")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _qwell_make_include_roots)

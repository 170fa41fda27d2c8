# SPDX-License-Identifier: MIT
# The web page: the program as qwell.js and qwell.wasm, built by Emscripten
# with Asyncify (a wait for input gives the browser its turn), beside the
# page's own index.html and qwell_page.js, all in build/<preset>/page/. The
# help file is built in, where the help engine looks for it.
include(GNUInstallDirs)
set(QWELL_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
set(QWELL_PAGE_SOURCES ${PROJECT_SOURCE_DIR}/platform/web_canvas/page)

add_executable(qwell web_main.cpp)
target_link_libraries(qwell
  PRIVATE qwell_shell qwell_web_canvas qwell_files qwell_warnings)
set_target_properties(qwell PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QWELL_PAGE_DIR} SUFFIX .js)
target_link_options(qwell PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web_canvas/page_library.js"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/resources/qwell.hlp@${CMAKE_INSTALL_FULL_DATADIR}/qwell/qwell.hlp")
set_property(TARGET qwell APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/resources/qwell.hlp
                                                    ${PROJECT_SOURCE_DIR}/platform/web_canvas/page_library.js)

# The page's own files beside the program; qwell_page builds it all.
set(QWELL_PAGE_FILES)
foreach(file ${QWELL_PAGE_SOURCES}/index.html ${QWELL_PAGE_SOURCES}/qwell_page.js
             ${PROJECT_SOURCE_DIR}/resources/qwell.ico)
  get_filename_component(name ${file} NAME)
  # The program's icon is the page's.
  if(name STREQUAL "qwell.ico")
    set(name favicon.ico)
  endif()
  add_custom_command(
    OUTPUT ${QWELL_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${QWELL_PAGE_DIR}/${name}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND QWELL_PAGE_FILES ${QWELL_PAGE_DIR}/${name})
endforeach()
add_custom_target(qwell_page ALL DEPENDS qwell ${QWELL_PAGE_FILES})

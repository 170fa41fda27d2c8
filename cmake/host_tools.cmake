# SPDX-License-Identifier: MIT
# A build for another machine (the web page's) still runs the build's own
# tools, the resource compiler and the font table maker, on this one: they
# are built first in build/<preset>/host-tools with the host's compiler,
# from this same source, and stand in for the targets of the same names.
include(ExternalProject)

set(QWELL_HOST_TOOLS_DIR ${PROJECT_BINARY_DIR}/host-tools)
set(QWELL_HOST_RC ${QWELL_HOST_TOOLS_DIR}/resources/compiler/qwell_rc)
set(QWELL_HOST_FONT_TABLE ${QWELL_HOST_TOOLS_DIR}/platform/cell_painter/tools/psf_font_table)

ExternalProject_Add(qwell_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${QWELL_HOST_TOOLS_DIR}
  CMAKE_COMMAND env -u CC -u CXX -u EMMAKEN_JUST_CONFIGURE ${CMAKE_COMMAND}
  CMAKE_ARGS -G Ninja -DCMAKE_BUILD_TYPE=Release -DQWELL_TOOLS_ONLY=ON
             -DQWELL_BUILD_TESTS=OFF -DQWELL_BUILD_BENCHMARKS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${QWELL_HOST_TOOLS_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${QWELL_HOST_RC} ${QWELL_HOST_FONT_TABLE})

foreach(tool qwell_rc psf_font_table)
  add_executable(${tool} IMPORTED GLOBAL)
  add_dependencies(${tool} qwell_host_tools)
endforeach()
set_target_properties(qwell_rc PROPERTIES IMPORTED_LOCATION ${QWELL_HOST_RC})
set_target_properties(psf_font_table PROPERTIES IMPORTED_LOCATION ${QWELL_HOST_FONT_TABLE})

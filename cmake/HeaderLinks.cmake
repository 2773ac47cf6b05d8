# Header-only libraries live in /usr/include, which must never be on the MinGW
# include path (it holds Linux's C headers). The cross build sees them through
# a folder of links in the build tree that holds nothing else.
set(GAUGELET_HEADER_LINKS ${CMAKE_BINARY_DIR}/header-links)
file(MAKE_DIRECTORY ${GAUGELET_HEADER_LINKS})
foreach(lib cereal rapidjson fmt)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${GAUGELET_HEADER_LINKS}/${lib} SYMBOLIC)
endforeach()

add_library(gaugelet_headers INTERFACE)
if(WIN32)
  target_include_directories(gaugelet_headers SYSTEM INTERFACE ${GAUGELET_HEADER_LINKS})
endif()

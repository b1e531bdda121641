# The browser build: emscripten's toolchain, with the libraries that tools/web/build-deps.sh
# compiled into its cache (emscripten's downloading "ports" are not used).
set(MF_WEB_CACHE "$ENV{HOME}/.cache/mechform-web" CACHE PATH "Where tools/web/build-deps.sh keeps the libraries")
if(NOT EXISTS ${MF_WEB_CACHE}/deps.cmake)
  message(FATAL_ERROR "${MF_WEB_CACHE}/deps.cmake is missing: run tools/web/build-deps.sh (make web does)")
endif()
include(${MF_WEB_CACHE}/deps.cmake)
list(APPEND CMAKE_PREFIX_PATH ${MF_WEB_PREFIXES})
list(APPEND CMAKE_FIND_ROOT_PATH ${MF_WEB_PREFIXES})
set(pc "")
foreach(prefix IN LISTS MF_WEB_PREFIXES)
  string(APPEND pc "${prefix}/lib/pkgconfig:")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${pc}")
# pkg-config reports paths inside the prefixes as they are, not under a sysroot.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(Bullet_ROOT ${MF_WEB_PREFIXES})
# The sysroot's own SDL2 config asks for the downloading port; ours comes first.
foreach(prefix IN LISTS MF_WEB_PREFIXES)
  if(EXISTS ${prefix}/lib/cmake/SDL2/SDL2Config.cmake)
    set(SDL2_DIR ${prefix}/lib/cmake/SDL2 CACHE PATH "" FORCE)
  endif()
endforeach()

# espeak-ng is opened at run time on the desktop; the page has no such library (it plays the
# narration recorded ahead, packed as data/narration/), but the declarations still come from the
# desktop's header.
file(COPY /usr/include/espeak-ng DESTINATION ${CMAKE_BINARY_DIR}/web-include)
set(ESPEAK_NG_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include CACHE PATH "" FORCE)

# WebGL 2 is the OpenGL ES 3.0 the renderer already keeps to.
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576 -lidbfs.js
  # The socket calls' JavaScript needs these two from the C library, which this emscripten forgets.
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
  # The browser test reads the player's files through the page's file system.
  -sEXPORTED_RUNTIME_METHODS=FS
  # The page is small; its minifier is not packaged by Debian.
  -sMINIFY_HTML=0)
# The game catches its own exceptions (bad data files, a stopped script); emscripten turns
# catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# wasm-ld links game libraries whole as the desktop linker does (see mf_link_game).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# OpenAL is emscripten's own, on the browser's audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
# What this emscripten's C++ library lacks of C++20 (tools/web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

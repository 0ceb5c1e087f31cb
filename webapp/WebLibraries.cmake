# The browser build's libraries under the names the desktop build gives them, so the engine, game
# and app targets link the same way. SDL2, SDL2_mixer and Bullet come from scripts/web-deps
# (Debian's source packages built for WebAssembly); JSON and GLM are header-only and come from the
# machine's Debian packages; GL is Emscripten's WebGL 2 behind the GLES 3.0 headers.
set(SWARMBREAK_WEB_DEPS "" CACHE PATH "Prefix of SDL2, SDL2_mixer and Bullet built by scripts/web-deps")
if(NOT EXISTS "${SWARMBREAK_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${SWARMBREAK_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "SWARMBREAK_WEB_DEPS must name the prefix scripts/web-deps prints (./web does this)")
endif()

# Only the header-only folders of /usr/include, never the folder itself (the host's C library
# must stay out of a WebAssembly build).
set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_host_headers})
foreach(dir nlohmann glm)
  if(NOT EXISTS ${web_host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

# Plain (not imported) interface libraries: their folders are searched with -I, ahead of the
# SDL headers Emscripten carries in its own system folders.
add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 INTERFACE ${SWARMBREAK_WEB_DEPS}/include/SDL2)
target_link_libraries(web_sdl2 INTERFACE ${SWARMBREAK_WEB_DEPS}/lib/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS web_sdl2)

add_library(web_sdl2_mixer INTERFACE)
target_link_libraries(web_sdl2_mixer INTERFACE ${SWARMBREAK_WEB_DEPS}/lib/libSDL2_mixer.a web_sdl2)
add_library(PkgConfig::SDL2_MIXER ALIAS web_sdl2_mixer)

add_library(web_bullet INTERFACE)
target_include_directories(web_bullet SYSTEM INTERFACE ${SWARMBREAK_WEB_DEPS}/include/bullet)
target_link_libraries(web_bullet INTERFACE ${SWARMBREAK_WEB_DEPS}/lib/libBulletDynamics.a
  ${SWARMBREAK_WEB_DEPS}/lib/libBulletCollision.a ${SWARMBREAK_WEB_DEPS}/lib/libLinearMath.a)
add_library(PkgConfig::BULLET ALIAS web_bullet)

# GL functions come from Emscripten's WebGL library (engine/render/GlApi.h picks the header).
add_library(web_gl INTERFACE)
target_link_options(web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::EPOXY ALIAS web_gl)

add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${web_host_headers})
add_library(nlohmann_json::nlohmann_json ALIAS web_json)
add_library(glm::glm ALIAS web_json)

# No threads on the page: everything runs on the browser's main thread.
add_library(web_threads INTERFACE)
add_library(Threads::Threads ALIAS web_threads)

# Emscripten's C++ library has coroutines only under std::experimental; webapp/compat gives them
# their standard names.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/webapp/compat)
# That compiler names the experimental home in a warning on every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Clang's warnings beside GCC's: the sources quiet some of GCC's by name, which Clang does not know.
add_compile_options(-Wno-unknown-warning-option -Wno-unused-const-variable)
# The timed sequences hand over from one coroutine to the next by a tail call; that compiler
# needs WebAssembly's tail calls for it (Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

#pragma once
// The GL entry points: libepoxy on desktops (OpenGL 3.3 core, or GLES 3.0 when asked), the
// browser's WebGL 2 through Emscripten's GLES 3.0 headers in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

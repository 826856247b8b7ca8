// The one place that includes the OpenGL and GLU headers, with the extension prototypes
// (framebuffer objects, ARB programs, rectangle textures) that the renderer calls directly.
// Plain GL only: EGL stays inside this folder's sources.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

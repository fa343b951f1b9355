#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports the core functions, so the prototypes
// are used directly; shaders stay within what OpenGL ES 3.0 offers so the same code can move
// to phones.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace sky::gl {

// Compiles and links a program; 0 with the log in `error` on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Uploads RGBA pixels into `texture` (made on first use), smoothly filtered and clamped at the
// edges, as every sprite is drawn. Leaves the texture bound.
void UploadRgbaTexture(GLuint& texture, int width, int height, const unsigned char* rgba);

}  // namespace sky::gl

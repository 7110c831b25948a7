/*
 * Fills the GL function pointers in list order and stops at the first name `lookup` can't resolve,
 * leaving the pointers after it untouched.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

bool LoadFunctions(void* (*lookup)(const char*), const char** missing) {
#define DINO_GL_LOAD(type, name)                  \
    name = reinterpret_cast<type>(lookup(#name)); \
    if (!name) {                                  \
        if (missing) *missing = #name;            \
        return false;                             \
    }
    DINO_GL_FUNCTIONS(DINO_GL_LOAD)
#undef DINO_GL_LOAD
    return true;
}

}  // namespace engine::gl

#include "platform/Pango.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Pango's cairo renderer: it brings Pango, its fontconfig font maps, GObject
// and HarfBuzz with it, whose calls are found through it.
constexpr const char* LIBRARY = "libpangocairo-1.0.so.0";

Pango load() {
    void* lib = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw std::runtime_error(std::string("text: ") + LIBRARY + " cannot be loaded: " + dlerror());
    Pango p;
#define PLATFORM_PANGO_BIND(function)                                                                        \
    p.function = reinterpret_cast<decltype(p.function)>(dlsym(lib, #function));                              \
    if (!p.function) throw std::runtime_error(std::string("text: ") + LIBRARY + " has no " + #function);
    PLATFORM_PANGO_FUNCTIONS(PLATFORM_PANGO_BIND)
#undef PLATFORM_PANGO_BIND
    return p;
}

} // namespace

const Pango& pango() {
    static const Pango loaded = load();
    return loaded;
}

} // namespace platform

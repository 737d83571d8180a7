#include "chart_libraries.hpp"

#include <dlfcn.h>

#include <string>

#include "errors.hpp"

#ifndef NOCTA_PNG_LIBRARY
#define NOCTA_PNG_LIBRARY "libpng16.so.16"
#endif
#ifndef NOCTA_ZLIB_LIBRARY
#define NOCTA_ZLIB_LIBRARY "libz.so.1"
#endif

namespace nocta {

namespace {

void* openLibrary(const char* soname) {
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw FatalError(std::string("cannot load ") + soname + " for the charts: " + ::dlerror());
    return lib;
}

template <class Function>
Function resolve(void* lib, const char* soname, const char* name) {
    void* f = ::dlsym(lib, name);
    if (!f) throw FatalError(std::string(soname) + " lacks " + name + ", which the charts need");
    return reinterpret_cast<Function>(f);
}

// The library's table, filled on the first call: one per table type.
template <class Api, class Fill>
const Api& loadedOnce(const char* soname, Fill fill) {
    static const Api api = [&] {
        Api a;
        fill(a, openLibrary(soname), soname);
        return a;
    }();
    return api;
}

}  // namespace

#define NOCTA_LIBRARY_RESOLVE(name) api.name = resolve<decltype(&::name)>(lib, soname, #name);

const PngApi& pngLibrary() {
    return loadedOnce<PngApi>(NOCTA_PNG_LIBRARY, [](PngApi& api, void* lib, const char* soname) {
        NOCTA_PNG_FUNCTIONS(NOCTA_LIBRARY_RESOLVE)
    });
}

const ZlibApi& zlibLibrary() {
    return loadedOnce<ZlibApi>(NOCTA_ZLIB_LIBRARY, [](ZlibApi& api, void* lib, const char* soname) {
        NOCTA_ZLIB_FUNCTIONS(NOCTA_LIBRARY_RESOLVE)
    });
}

#undef NOCTA_LIBRARY_RESOLVE

}  // namespace nocta

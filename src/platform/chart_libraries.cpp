/*
 * Fills a table of function pointers for each library by running the header's function list as one
 * symbol lookup per name, and returns that same table on later calls.
 */
#include "chart_libraries.hpp"

#include <optional>
#include <string>

#include "errors.hpp"
#include "shared_library.hpp"

#ifndef NOCTA_PNG_LIBRARY
#define NOCTA_PNG_LIBRARY "libpng16.so.16"
#endif
#ifndef NOCTA_ZLIB_LIBRARY
#define NOCTA_ZLIB_LIBRARY "libz.so.1"
#endif

namespace nocta {

namespace {

// The library's table, filled on the first call: one per table type.  A
// library that is missing or incomplete ends the run.
template <class Api, class Fill>
const Api& loadedOnce(const char* soname, Fill fill) {
    // The static makes the load happen once, even when two threads ask together; if it throws, the
    // table stays unset and the next call tries again.
    static const Api api = [&] {
        LibraryFault fault;
        std::optional<Api> a = loadSharedLibrary<Api>(soname, fill, fault);
        if (a) return *a;
        if (!fault.missing)
            throw FatalError(std::string("cannot load ") + soname + " for the charts: " + fault.openError);
        throw FatalError(std::string(soname) + " lacks " + fault.missing + ", which the charts need");
    }();
    return api;
}

}  // namespace

// Expands inside the fill lambdas, so their parameters must keep the names api and find.
#define NOCTA_LIBRARY_RESOLVE(name) NOCTA_LIBRARY_FUNCTION(api, find, name)

const PngApi& pngLibrary() {
    return loadedOnce<PngApi>(NOCTA_PNG_LIBRARY,
                              [](PngApi& api, auto find) { NOCTA_PNG_FUNCTIONS(NOCTA_LIBRARY_RESOLVE) });
}

const ZlibApi& zlibLibrary() {
    return loadedOnce<ZlibApi>(NOCTA_ZLIB_LIBRARY,
                               [](ZlibApi& api, auto find) { NOCTA_ZLIB_FUNCTIONS(NOCTA_LIBRARY_RESOLVE) });
}

#undef NOCTA_LIBRARY_RESOLVE

}  // namespace nocta

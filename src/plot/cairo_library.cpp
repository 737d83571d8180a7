/*
 * Fills the table of Cairo functions once by looking up the listed names in the shared library,
 * and turns a failure into a FatalError that tells a library that did not open from one that lacks
 * a function.
 */
#include "cairo_library.hpp"

#include <optional>
#include <string>

#include "platform/errors.hpp"
#include "platform/shared_library.hpp"

#ifndef NOCTA_CAIRO_LIBRARY
#define NOCTA_CAIRO_LIBRARY "libcairo.so.2"
#endif

namespace nocta::plot {

const CairoApi& cairoLibrary() {
    // A throw leaves the static uninitialised, so the next call tries to load again.
    static const CairoApi api = [] {
        LibraryFault fault;
        auto fill = [](CairoApi& table, auto find) {
#define NOCTA_CAIRO_RESOLVE(name) NOCTA_LIBRARY_FUNCTION(table, find, name)
            NOCTA_CAIRO_FUNCTIONS(NOCTA_CAIRO_RESOLVE)
#undef NOCTA_CAIRO_RESOLVE
        };
        std::optional<CairoApi> a = loadSharedLibrary<CairoApi>(NOCTA_CAIRO_LIBRARY, fill, fault);
        if (a) return *a;
        if (!fault.missing)
            throw FatalError(std::string("cannot load ") + NOCTA_CAIRO_LIBRARY + " for the plots: " + fault.openError);
        throw FatalError(std::string(NOCTA_CAIRO_LIBRARY) + " lacks " + fault.missing + ", which the plots need");
    }();
    return api;
}

}  // namespace nocta::plot

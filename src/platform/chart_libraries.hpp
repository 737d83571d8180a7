// libpng and zlib, loaded with dlopen the first time a chart needs them (its
// font, read from a gzip file, and its PNG pages), never at start: a table,
// a report or a command line loads neither.  The headers give the types and
// the signatures; every call goes through these tables, so that a call made
// around them fails to link.
#pragma once

#include <png.h>
#include <zlib.h>

namespace nocta {

// The libpng functions the PNG writer uses.
#define NOCTA_PNG_FUNCTIONS(X)  \
    X(png_create_write_struct)  \
    X(png_create_info_struct)   \
    X(png_destroy_write_struct) \
    X(png_set_longjmp_fn)       \
    X(png_set_write_fn)         \
    X(png_get_io_ptr)           \
    X(png_set_IHDR)             \
    X(png_set_PLTE)             \
    X(png_write_info)           \
    X(png_set_packing)          \
    X(png_write_image)          \
    X(png_write_end)

// The zlib functions the font reader uses.
#define NOCTA_ZLIB_FUNCTIONS(X) \
    X(gzopen)                   \
    X(gzread)                   \
    X(gzclose)

#define NOCTA_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
struct PngApi {
    NOCTA_PNG_FUNCTIONS(NOCTA_LIBRARY_POINTER)
};
struct ZlibApi {
    NOCTA_ZLIB_FUNCTIONS(NOCTA_LIBRARY_POINTER)
};
#undef NOCTA_LIBRARY_POINTER

// Each library, loaded on the first call and kept for the rest of the run.
// A library that cannot be loaded, or that lacks a function, is a
// FatalError naming it (both are installed with the program).
const PngApi& pngLibrary();
const ZlibApi& zlibLibrary();

}  // namespace nocta

/*
 * Draws an SVG held in memory to pixels and writes them as a PNG file, through librsvg and Cairo
 * functions looked up at run time. The first call fills a table of function pointers that later
 * calls share. The picture goes from parsed handle to image surface to PNG bytes in a string, and
 * only then to the file. Failed steps throw, so an error in drawing comes before the output is
 * opened.
 */
#include "page/svg_png.hpp"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/errors.hpp"
#include "platform/record_file.hpp"
#include "platform/shared_library.hpp"

namespace nocta {

namespace {

// librsvg's functions and those of its own Cairo and GObject, found through
// it.
#define NOCTA_RSVG_FUNCTIONS(X)                 \
    X(rsvg_handle_new_from_data)                \
    X(rsvg_handle_get_intrinsic_size_in_pixels) \
    X(rsvg_handle_render_document)              \
    X(g_object_unref)                           \
    X(g_error_free)                             \
    X(cairo_image_surface_create)               \
    X(cairo_surface_status)                     \
    X(cairo_surface_destroy)                    \
    X(cairo_create)                             \
    X(cairo_destroy)                            \
    X(cairo_surface_write_to_png_stream)

struct RsvgApi {
// decltype only reads the type from the header's declaration, so the pointers get exact signatures
// without linking to the library.
#define NOCTA_RSVG_POINTER(name) decltype(&::name) name = nullptr;
    NOCTA_RSVG_FUNCTIONS(NOCTA_RSVG_POINTER)
#undef NOCTA_RSVG_POINTER
};

const RsvgApi& loadRsvg() {
    // Filled once, even when threads arrive together; if the lambda throws, nothing is kept and
    // the next call tries again.
    static const RsvgApi loaded = [] {
        LibraryFault fault;
#define NOCTA_RSVG_RESOLVE(name) NOCTA_LIBRARY_FUNCTION(api, find, name)
        const std::optional<RsvgApi> filled = loadSharedLibrary<RsvgApi>(
            NOCTA_RSVG_LIBRARY,
            [](RsvgApi& api, auto find) { NOCTA_RSVG_FUNCTIONS(NOCTA_RSVG_RESOLVE) }, fault);
#undef NOCTA_RSVG_RESOLVE
        if (!filled)
            throw FatalError(
                missingLibraryText("no PNG pictures", NOCTA_RSVG_LIBRARY, "librsvg2-2", fault));
        return *filled;
    }();
    return loaded;
}

// Cairo hands over the PNG in chunks, each added to the end of the string behind closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void writeSvgAsPng(std::string_view svg, const std::filesystem::path& path, double scale) {
    const RsvgApi& r = loadRsvg();
    GError* error = nullptr;
    // Where the failed call set a GLib error, its text is copied into the message before it is
    // freed.
    auto fault = [&](const std::string& what) {
        std::string message = what;
        if (error) {
            message += std::string(": ") + error->message;
            r.g_error_free(error);
        }
        return dataError(path, 0, "cannot be drawn: " + message);
    };
    std::unique_ptr<RsvgHandle, decltype(r.g_object_unref)> handle(
        r.rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(),
                                    &error),
        r.g_object_unref);
    if (!handle) throw fault("the picture is no SVG");
    double width = 0, height = 0;
    if (!r.rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height))
        throw fault("the picture has no size");
    // Pixels are whole: a width of 333.4 at scale 2 gives 666.8, so 667.
    const int w = static_cast<int>(std::lround(width * scale)),
              h = static_cast<int>(std::lround(height * scale));
    // RGB24 has no transparency and the surface starts as zeros, so what the picture leaves
    // unpainted comes out black.
    std::unique_ptr<cairo_surface_t, decltype(r.cairo_surface_destroy)> surface(
        r.cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), r.cairo_surface_destroy);
    if (r.cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw fault("no room for the pixels");
    {
        // The block ends the drawing context before the surface is read for the PNG.
        std::unique_ptr<cairo_t, decltype(r.cairo_destroy)> cairo(r.cairo_create(surface.get()),
                                                                  r.cairo_destroy);
        const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
        if (!r.rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error))
            throw fault("librsvg");
    }
    std::string png;
    if (r.cairo_surface_write_to_png_stream(surface.get(), appendBytes, &png) !=
        CAIRO_STATUS_SUCCESS)
        throw fault("the PNG could not be made");
    AtomicOutput file(path);
    file.write({reinterpret_cast<const unsigned char*>(png.data()), png.size()});
    file.commit();
}

}  // namespace nocta

// Cairo, loaded with dlopen when the first plot is drawn, never at start:
// its fonts, pixman and X11 libraries cost a run that draws nothing.  The
// header gives the types; every call goes through this table.
#pragma once

#include <cairo/cairo-svg.h>
#include <cairo/cairo.h>

namespace nocta::plot {

#define NOCTA_CAIRO_FUNCTIONS(X)            \
    X(cairo_image_surface_create)           \
    X(cairo_svg_surface_create_for_stream)  \
    X(cairo_surface_write_to_png_stream)    \
    X(cairo_surface_finish)                 \
    X(cairo_surface_status)                 \
    X(cairo_surface_destroy)                \
    X(cairo_create)                         \
    X(cairo_destroy)                        \
    X(cairo_status)                         \
    X(cairo_save)                           \
    X(cairo_restore)                        \
    X(cairo_set_source_rgb)                 \
    X(cairo_set_source_rgba)                \
    X(cairo_set_line_width)                 \
    X(cairo_set_dash)                       \
    X(cairo_set_antialias)                  \
    X(cairo_move_to)                        \
    X(cairo_line_to)                        \
    X(cairo_rectangle)                      \
    X(cairo_arc)                            \
    X(cairo_new_path)                       \
    X(cairo_close_path)                     \
    X(cairo_stroke)                         \
    X(cairo_fill)                           \
    X(cairo_paint)                          \
    X(cairo_clip)                           \
    X(cairo_reset_clip)                     \
    X(cairo_translate)                      \
    X(cairo_rotate)                         \
    X(cairo_select_font_face)               \
    X(cairo_set_font_size)                  \
    X(cairo_text_extents)                   \
    X(cairo_show_text)

#define NOCTA_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
struct CairoApi {
    NOCTA_CAIRO_FUNCTIONS(NOCTA_CAIRO_POINTER)
};
#undef NOCTA_CAIRO_POINTER

// Loaded on the first call and kept; a FatalError naming the library when
// it is missing or lacks a function.
const CairoApi& cairoLibrary();

}  // namespace nocta::plot

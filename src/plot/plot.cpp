/*
 * Turns a Figure into PNG or SVG bytes and saves them. renderPlot opens a surface of the asked
 * kind; draw sets the margins, gives both panels one x range and hands each a Frame that maps
 * values to surface positions. drawPanel then paints from the back forwards: grid, bands, zero
 * line, points, lines, border, ticks, legend. Colour, line width and clip persist in the Cairo
 * context between calls, so the order of the drawing steps matters.
 */
#include "plot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "cairo_library.hpp"
#include "platform/errors.hpp"
#include "platform/record_file.hpp"

namespace nocta::plot {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb rgb(Colour c) {
    switch (c) {
        case Colour::black: return {0.0, 0.0, 0.0};
        case Colour::grey: return {0.55, 0.55, 0.55};
        case Colour::blue: return {0.12, 0.35, 0.70};
        case Colour::red: return {0.80, 0.15, 0.12};
        case Colour::green: return {0.10, 0.55, 0.20};
        case Colour::orange: return {0.90, 0.50, 0.05};
        case Colour::purple: return {0.50, 0.20, 0.60};
    }
    return {0, 0, 0};
}

// The span of the finite values met so far. It starts inverted, so the first add sets both ends,
// and lo > hi marks a range without values, for which padded gives 0 to 1.
struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void add(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Widened by a share of its span on each side; an empty or flat range
    // gets a span of its own so that the axis can still be drawn.
    Range padded(double share) const {
        Range r = *this;
        if (!(r.lo <= r.hi)) return {0, 1};
        double span = r.hi - r.lo;
        // A flat range at 5 gets a span of 0.005, so a share of 0.06 gives 4.9997 to 5.0003; the
        // floor of 1e-9 covers a flat range at 0. Without this Frame would divide by zero.
        if (span <= 0) span = std::max(std::abs(r.lo) * 1e-3, 1e-9);
        r.lo -= span * share;
        r.hi += span * share;
        return r;
    }
};

// Widens r and returns it unpadded, so that draw can chain both panels and pad once. Bands do not
// count towards the range.
Range xRange(const Panel& p, Range r) {
    for (const Points& s : p.points)
        for (double v : s.x) r.add(v);
    for (const Line& l : p.lines)
        for (double v : l.x) r.add(v);
    return r;
}

// Takes in both ends of the error bars, so that they fit the frame. A missing or non-finite error
// counts as 0.
Range yRange(const Panel& p) {
    Range r;
    for (const Points& s : p.points)
        for (std::size_t i = 0; i < s.y.size(); ++i) {
            double e = i < s.yError.size() && std::isfinite(s.yError[i]) ? std::abs(s.yError[i]) : 0;
            r.add(s.y[i] - e);
            r.add(s.y[i] + e);
        }
    for (const Line& l : p.lines)
        for (double v : l.y) r.add(v);
    if (p.zeroLine) r.add(*p.zeroLine);
    return r.padded(0.06);
}

// The step sets the decimals: 0.05 has a log10 of about -1.3, floor -2, hence 2 decimals, while 20
// gives -1, raised to 0. The 1e-9 keeps a power of ten whose logarithm rounds slightly low from
// gaining a digit. step must be above 0.
std::string tickText(double v, double step) {
    int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    if (std::abs(v) < step * 1e-6) v = 0;  // no "-0.00"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 12), v);
    return buf;
}

// One drawing, on a surface of either kind.
class Painter {
public:
    Painter(const CairoApi& c, cairo_t* cr) : c_(c), cr_(cr) {}

    void colour(Colour k, double alpha = 1) {
        Rgb v = rgb(k);
        c_.cairo_set_source_rgba(cr_, v.r, v.g, v.b, alpha);
    }
    void line(double x0, double y0, double x1, double y1, double width) {
        c_.cairo_set_line_width(cr_, width);
        c_.cairo_move_to(cr_, x0, y0);
        c_.cairo_line_to(cr_, x1, y1);
        c_.cairo_stroke(cr_);
    }
    double textWidth(const std::string& s, double size) {
        font(size);
        cairo_text_extents_t e;
        c_.cairo_text_extents(cr_, s.c_str(), &e);
        return e.x_advance;
    }
    // Text with its anchor: ax 0 left, 0.5 centre, 1 right; baseline at y + size * ay.
    void text(const std::string& s, double x, double y, double size, double ax, double ay, bool bold = false) {
        font(size, bold);
        cairo_text_extents_t e;
        c_.cairo_text_extents(cr_, s.c_str(), &e);
        // A text 40 wide with ax 0.5 starts 20 left of x. An ay of 0.35 lowers the baseline so
        // that the letters sit roughly centred on y.
        c_.cairo_move_to(cr_, x - e.x_advance * ax, y + size * ay);
        c_.cairo_show_text(cr_, s.c_str());
        // cairo_show_text leaves the current point after the text; dropping it keeps a later arc
        // from being joined to it by a line.
        c_.cairo_new_path(cr_);
    }
    void verticalText(const std::string& s, double x, double y, double size) {
        c_.cairo_save(cr_);
        // Moving the origin first makes the rotation turn about (x, y), so the text reads upwards
        // and is centred there.
        c_.cairo_translate(cr_, x, y);
        c_.cairo_rotate(cr_, -M_PI / 2);
        text(s, 0, 0, size, 0.5, 0.35);
        c_.cairo_restore(cr_);
    }

    const CairoApi& c_;
    cairo_t* cr_;

private:
    void font(double size, bool bold = false) {
        c_.cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                  bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        c_.cairo_set_font_size(cr_, size);
    }
};

// Maps values to positions within one panel. Cairo's y grows downwards, so an ordinary axis is
// flipped: with y from 0 to 10, top 20 and height 100, the value 2 lies at 100, or at 40 with
// yDown. Both ranges need lo < hi, which padded provides.
struct Frame {
    double left, top, width, height;
    Range x, y;
    bool yDown;
    double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * width; }
    double py(double v) const {
        double f = (v - y.lo) / (y.hi - y.lo);
        return yDown ? top + f * height : top + (1 - f) * height;
    }
};

constexpr double kTickFont = 13, kLabelFont = 15, kTitleFont = 17;

// Draws one panel with its axes and legend. The data are clipped to the frame; the clip is lifted
// before the border and labels, since the labels lie in the margins and would be cut off.
void drawPanel(Painter& p, const Panel& panel, const Frame& f, bool xTickLabels, const std::string& xLabel) {
    const CairoApi& c = p.c_;
    cairo_t* cr = p.cr_;
    // Grid and ticks.
    std::vector<double> xt = niceTicks(f.x.lo, f.x.hi, 8), yt = niceTicks(f.y.lo, f.y.hi, panel.zeroLine ? 4 : 6);
    double xstep = xt.size() > 1 ? xt[1] - xt[0] : f.x.hi - f.x.lo;
    double ystep = yt.size() > 1 ? yt[1] - yt[0] : f.y.hi - f.y.lo;
    p.colour(Colour::grey, 0.25);
    for (double v : xt) p.line(f.px(v), f.top, f.px(v), f.top + f.height, 0.8);
    for (double v : yt) p.line(f.left, f.py(v), f.left + f.width, f.py(v), 0.8);

    c.cairo_save(cr);
    c.cairo_rectangle(cr, f.left, f.top, f.width, f.height);
    c.cairo_clip(cr);
    for (const Band& b : panel.bands) {
        p.colour(b.colour, 0.16);
        double a = f.px(b.x0), z = f.px(b.x1);
        // x0 and x1 may come in either order, and a band narrower than 1 is widened to 1 so that
        // it still shows.
        c.cairo_rectangle(cr, std::min(a, z), f.top, std::max(std::abs(z - a), 1.0), f.height);
        c.cairo_fill(cr);
        if (b.at) {
            p.colour(b.colour, 0.9);
            p.line(f.px(*b.at), f.top, f.px(*b.at), f.top + f.height, 1.4);
        }
    }
    if (panel.zeroLine) {
        p.colour(Colour::black, 0.6);
        p.line(f.left, f.py(*panel.zeroLine), f.left + f.width, f.py(*panel.zeroLine), 1.0);
    }
    for (const Points& s : panel.points) {
        std::size_t n = std::min(s.x.size(), s.y.size());
        p.colour(s.colour, 0.35);
        // Error bars need one yError entry for each point; an empty or differently sized vector
        // draws none. They come before the dots, which then lie on top.
        for (std::size_t i = 0; i < n && s.yError.size() == n; ++i)
            if (std::isfinite(s.yError[i]) && s.yError[i] > 0)
                p.line(f.px(s.x[i]), f.py(s.y[i] - s.yError[i]), f.px(s.x[i]), f.py(s.y[i] + s.yError[i]), 1.0);
        p.colour(s.colour, 0.85);
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
            c.cairo_new_path(cr);
            c.cairo_arc(cr, f.px(s.x[i]), f.py(s.y[i]), s.radius, 0, 2 * M_PI);
            c.cairo_fill(cr);
        }
    }
    for (const Line& l : panel.lines) {
        std::size_t n = std::min(l.x.size(), l.y.size());
        if (n < 2) continue;
        p.colour(l.colour);
        c.cairo_set_line_width(cr, l.width);
        const double dash[] = {6, 4};
        c.cairo_set_dash(cr, dash, l.dashed ? 2 : 0, 0);
        c.cairo_new_path(cr);
        c.cairo_move_to(cr, f.px(l.x[0]), f.py(l.y[0]));
        for (std::size_t i = 1; i < n; ++i) c.cairo_line_to(cr, f.px(l.x[i]), f.py(l.y[i]));
        c.cairo_stroke(cr);
        c.cairo_set_dash(cr, dash, 0, 0);
    }
    c.cairo_restore(cr);

    // Frame, tick marks and their labels.
    p.colour(Colour::black);
    c.cairo_set_line_width(cr, 1.2);
    c.cairo_rectangle(cr, f.left, f.top, f.width, f.height);
    c.cairo_stroke(cr);
    for (double v : xt) {
        p.line(f.px(v), f.top + f.height, f.px(v), f.top + f.height - 6, 1.0);
        if (xTickLabels) p.text(tickText(v, xstep), f.px(v), f.top + f.height + 6, kTickFont, 0.5, 0.95);
    }
    for (double v : yt) {
        p.line(f.left, f.py(v), f.left + 6, f.py(v), 1.0);
        p.text(tickText(v, ystep), f.left - 6, f.py(v), kTickFont, 1, 0.35);
    }
    p.verticalText(panel.yLabel, f.left - 72, f.top + f.height / 2, kLabelFont);
    if (!xLabel.empty()) p.text(xLabel, f.left + f.width / 2, f.top + f.height + 30, kLabelFont, 0.5, 0.95);

    // Legend, top right.
    struct Entry {
        std::string text;
        Colour colour;
        int kind;  // 0 point, 1 line, 2 band
    };
    std::vector<Entry> entries;
    for (const Points& s : panel.points)
        if (!s.legend.empty()) entries.push_back({s.legend, s.colour, 0});
    for (const Line& l : panel.lines)
        if (!l.legend.empty()) entries.push_back({l.legend, l.colour, 1});
    for (const Band& b : panel.bands)
        if (!b.legend.empty()) entries.push_back({b.legend, b.colour, 2});
    if (entries.empty()) return;
    double w = 0;
    for (const Entry& e : entries) w = std::max(w, p.textWidth(e.text, kTickFont));
    // The 44 is 36 up to the text and 8 after it. Two entries give a height of 48, with row
    // centres 14 and 34 below the top.
    double bw = w + 44, bh = 20.0 * static_cast<double>(entries.size()) + 8;
    const bool right = panel.legend == Corner::topRight || panel.legend == Corner::bottomRight;
    const bool top = panel.legend == Corner::topRight || panel.legend == Corner::topLeft;
    double bx = right ? f.left + f.width - bw - 8 : f.left + 8;
    double by = top ? f.top + 8 : f.top + f.height - bh - 8;
    c.cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    c.cairo_rectangle(cr, bx, by, bw, bh);
    c.cairo_fill(cr);
    p.colour(Colour::grey);
    c.cairo_set_line_width(cr, 0.8);
    c.cairo_rectangle(cr, bx, by, bw, bh);
    c.cairo_stroke(cr);
    double y = by + 14;
    for (const Entry& e : entries) {
        if (e.kind == 0) {
            p.colour(e.colour, 0.85);
            c.cairo_new_path(cr);
            c.cairo_arc(cr, bx + 16, y, 3, 0, 2 * M_PI);
            c.cairo_fill(cr);
        } else if (e.kind == 1) {
            p.colour(e.colour);
            p.line(bx + 6, y, bx + 28, y, 2);
        } else {
            p.colour(e.colour, 0.25);
            c.cairo_rectangle(cr, bx + 6, y - 6, 22, 12);
            c.cairo_fill(cr);
        }
        p.colour(Colour::black);
        p.text(e.text, bx + 36, y, kTickFont, 0, 0.35);
        y += 20;
    }
}

// Ticks into the frame from its top edge, their texts above it, the label
// above them.
void drawTopAxis(Painter& p, const TopAxis& axis, const Frame& f) {
    p.colour(Colour::black);
    for (std::size_t i = 0; i < axis.at.size() && i < axis.text.size(); ++i) {
        const double x = f.px(axis.at[i]);
        // The clip is already lifted here, so ticks outside the frame must be skipped; half a unit
        // of slack keeps one that rounding puts just past an edge.
        if (!std::isfinite(x) || x < f.left - 0.5 || x > f.left + f.width + 0.5) continue;
        p.line(x, f.top, x, f.top + 6, 1.0);
        p.text(axis.text[i], x, f.top - 6, kTickFont, 0.5, 0);
    }
    if (!axis.label.empty()) p.text(axis.label, f.left + f.width / 2, f.top - 26, kLabelFont, 0.5, 0);
}

// Paints the background, then the panels. At the default height of 720 with a title and no top
// axis, plotH is 720 - 44 - 62 = 614; with residuals the main panel gets 602 * 0.70 = 421.4 and
// the lower one 180.6.
void draw(const CairoApi& c, cairo_t* cr, const Figure& fig) {
    Painter p(c, cr);
    c.cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    // An ARGB32 surface starts transparent, so the white has to be painted first.
    c.cairo_set_source_rgb(cr, 1, 1, 1);
    c.cairo_paint(cr);
    const double W = fig.width, H = fig.height;
    const double axisTop = fig.topAxis ? 46 : 0;
    const double left = 100, right = 24, top = (fig.title.empty() ? 20 : 44) + axisTop, bottom = 62;
    Range xr;
    xr = xRange(fig.main, xr);
    if (fig.residuals) xr = xRange(*fig.residuals, xr);
    // Padded after both panels have been added, so that they share one x range and their points
    // line up.
    xr = xr.padded(0.02);
    const double plotH = H - top - bottom, gap = 12;
    const double mainH = fig.residuals ? (plotH - gap) * 0.70 : plotH;
    if (!fig.title.empty()) {
        p.colour(Colour::black);
        p.text(fig.title, W / 2, 14, kTitleFont, 0.5, 0.9, true);
    }
    Frame mf{left, top, W - left - right, mainH, xr, yRange(fig.main), fig.main.yDownwards};
    drawPanel(p, fig.main, mf, !fig.residuals, fig.residuals ? "" : fig.xLabel);
    if (fig.topAxis) drawTopAxis(p, *fig.topAxis, mf);
    if (fig.residuals) {
        Frame rf{left, top + mainH + gap, W - left - right, plotH - mainH - gap, xr, yRange(*fig.residuals),
                 fig.residuals->yDownwards};
        drawPanel(p, *fig.residuals, rf, true, fig.xLabel);
    }
}

// Cairo calls this with successive pieces of the output; closure is renderPlot's vector, which
// must outlive the surface.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// From 0 to 1 with count 8 the raw step is 0.125, mag is 0.1 and f is 1.25, so the step is 0.1 and
// there are 11 ticks. An empty, reversed or non-finite range, or a count below 1, gives no ticks.
std::vector<double> niceTicks(double lo, double hi, int count) {
    std::vector<double> ticks;
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || count < 1) return ticks;
    double raw = (hi - lo) / count;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    // The round step nearest the raw one.
    double f = raw / mag;
    double step = (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * mag;
    // Multiplying k by the step keeps rounding from piling up as a running sum would. The 1e-9 of
    // slack keeps a tick that falls on lo or hi.
    for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + step * 1e-9; ++k) ticks.push_back(k * step);
    return ticks;
}

std::optional<PlotFile> plotFileKind(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".png") return PlotFile::png;
    if (ext == ".svg") return PlotFile::svg;
    return std::nullopt;
}

// Cairo objects keep their error and later calls on them do nothing, so the status is read after
// draw and not at each call. The context and surface are released before the throw.
std::vector<unsigned char> renderPlot(const Figure& figure, PlotFile kind) {
    const CairoApi& c = cairoLibrary();
    std::vector<unsigned char> out;
    cairo_surface_t* s = kind == PlotFile::png
                             ? c.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, figure.width, figure.height)
                             : c.cairo_svg_surface_create_for_stream(appendTo, &out, figure.width, figure.height);
    cairo_t* cr = c.cairo_create(s);
    draw(c, cr, figure);
    cairo_status_t status = c.cairo_status(cr);
    c.cairo_destroy(cr);
    // The PNG is made from the surface's pixels, so it must be written before the finish. An SVG
    // is completed by the finish, so the surface's status is read after that.
    if (status == CAIRO_STATUS_SUCCESS && kind == PlotFile::png)
        status = c.cairo_surface_write_to_png_stream(s, appendTo, &out);
    c.cairo_surface_finish(s);
    if (status == CAIRO_STATUS_SUCCESS) status = c.cairo_surface_status(s);
    c.cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) throw FatalError("Cairo could not draw the plot");
    return out;
}

void savePlot(const Figure& figure, const std::filesystem::path& path) {
    std::optional<PlotFile> kind = plotFileKind(path);
    if (!kind) throw std::invalid_argument("a plot file's name ends in .png or .svg: " + path.string());
    std::vector<unsigned char> bytes = renderPlot(figure, *kind);
    // Opened after rendering, so a figure that Cairo cannot draw throws before any output is
    // begun.
    AtomicOutput file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace nocta::plot

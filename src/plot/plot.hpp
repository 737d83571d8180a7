// Plots of measured values for a person to read: points with error bars,
// lines, shaded bands and marks, on labelled axes with ticks, with an
// optional second panel below sharing the x axis (residuals).  Drawn with
// Cairo, antialiased, to PNG or SVG as the file's name ends.
//
// The figure is a value: build it, then savePlot.  Times on the x axis are
// best given as offsets from a round day, with the offset in the label
// ("BJD_TDB - 2460300"), so that the ticks stay short.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nocta::plot {

enum class Colour { black, grey, blue, red, green, orange, purple };

// Points, with an error bar of half-length yError[i] when yError is given
// (the same length as x, or empty).
struct Points {
    std::vector<double> x, y, yError;
    Colour colour = Colour::blue;
    double radius = 2.5;  // in pixels of a PNG, points of an SVG
    std::string legend;   // empty: not in the legend
};

// A polyline through (x[i], y[i]).
struct Line {
    std::vector<double> x, y;
    Colour colour = Colour::red;
    double width = 1.8;
    bool dashed = false;
    std::string legend;
};

// A shaded band over the panel's whole height, from x0 to x1 (an error band
// of a time), and a vertical line at `at` when given (the time itself).
struct Band {
    double x0 = 0, x1 = 0;
    std::optional<double> at;
    Colour colour = Colour::red;
    std::string legend;
};

enum class Corner { topRight, topLeft, bottomRight, bottomLeft };

struct Panel {
    std::string yLabel;
    Corner legend = Corner::topRight;  // where the legend of the entries with one goes
    bool yDownwards = false;  // larger values lower down (magnitudes)
    std::vector<Band> bands;  // drawn first, under everything
    std::vector<Points> points;
    std::vector<Line> lines;
    std::optional<double> zeroLine;  // a thin horizontal line at that y (residuals: 0)
};

// A second x axis along the top of the main panel: another reading of the
// same x (a date for a cycle), as ticks at x values with their texts.
struct TopAxis {
    std::string label;
    std::vector<double> at;
    std::vector<std::string> text;  // as many as `at`
};

struct Figure {
    std::string title;
    std::string xLabel;
    std::optional<TopAxis> topAxis;
    Panel main;
    std::optional<Panel> residuals;  // a third of the height, below main
    int width = 960, height = 720;   // pixels of a PNG; points of an SVG
};

// savePlot: the figure, written whole (or not at all) to path; PNG when the
// name ends in .png, SVG when in .svg (either case).  Throws FatalError when
// Cairo cannot be loaded or the file cannot be written, and
// std::invalid_argument for any other ending (plotFileKind says which).
void savePlot(const Figure& figure, const std::filesystem::path& path);

enum class PlotFile { png, svg };
// plotFileKind: the kind a file name asks for; nothing for another ending.
std::optional<PlotFile> plotFileKind(const std::filesystem::path& path);

// The picture's bytes, for tests and for a page that embeds them.
std::vector<unsigned char> renderPlot(const Figure& figure, PlotFile kind);

// niceTicks: tick positions for an axis from lo to hi, about `count` of them
// at the step of 1, 2 or 5 times a power of ten nearest (hi - lo) / count,
// all within [lo, hi].
std::vector<double> niceTicks(double lo, double hi, int count = 6);

}  // namespace nocta::plot

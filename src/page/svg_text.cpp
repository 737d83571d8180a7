/*
 * Builds XML text piece by piece: the shape functions append one element to the caller's string,
 * with coordinates formatted by svgNumber. Only text content is escaped on the way; class names
 * and extra attributes go in as given, so extra must bring its own leading space and escaping.
 */
#include "page/svg_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nocta {

std::string escapedXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound for UTF-8, whose multibyte characters hold no ASCII bytes.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string svgNumber(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // The ending goes first, so that -0.04, printed as "-0.0", becomes "-0" and then "0".
    if (decimals == 1 && out.ends_with(".0")) out.resize(out.size() - 2);
    return out == "-0" ? "0" : out;
}

std::string svgWhole(double value) {
    // Halves round away from zero: 12.5 gives 13, -12.5 gives -13.
    return std::to_string(std::lround(value));
}

void svgRect(std::string& out, const char* cls, double x, double y, double w, double h,
             const std::string& extra) {
    out += "<rect class=\"" + std::string(cls) + "\" x=\"" + svgNumber(x) + "\" y=\"" +
           svgNumber(y) + "\" width=\"" + svgNumber(std::max(w, 0.0)) + "\" height=\"" +
           svgNumber(h) + "\"" + extra + "/>";
}

// Content must come unescaped, or "&amp;" would turn into "&amp;amp;". A null anchor leaves the
// attribute out.
void svgText(std::string& out, const char* cls, double x, double y, std::string_view content,
             const char* anchor) {
    out += "<text class=\"" + std::string(cls) + "\" x=\"" + svgNumber(x) + "\" y=\"" +
           svgNumber(y) + "\"" +
           (anchor ? std::string(" text-anchor=\"") + anchor + "\"" : std::string()) + ">" +
           escapedXml(content) + "</text>";
}

void svgLine(std::string& out, const char* cls, double x1, double y1, double x2, double y2,
             const std::string& extra) {
    out += "<line class=\"" + std::string(cls) + "\" x1=\"" + svgNumber(x1) + "\" y1=\"" +
           svgNumber(y1) + "\" x2=\"" + svgNumber(x2) + "\" y2=\"" + svgNumber(y2) + "\"" + extra +
           "/>";
}

}  // namespace nocta

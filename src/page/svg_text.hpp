// Text and shapes put into an XML document (SVG, XHTML): the characters
// that would end text escaped, numbers as short as their precision allows.
#pragma once

#include <string>
#include <string_view>

namespace nocta {

// & < > " and ' as entities; everything else as it is (UTF-8 passes).
std::string escapedXml(std::string_view text);

// A coordinate or value with that many decimals; with one, "341" for 341.0
// (pictures are long: a month's plan holds some 500 rows).
std::string svgNumber(double value, int decimals = 1);

// A coordinate of a curve, to a whole unit.
std::string svgWhole(double value);

// <rect class=... x= y= width= height= EXTRA/>, a negative width as 0.
void svgRect(std::string& out, const char* cls, double x, double y, double w, double h,
             const std::string& extra = {});

// <text class=... x= y= [text-anchor=ANCHOR]>content</text>.
void svgText(std::string& out, const char* cls, double x, double y, std::string_view content,
             const char* anchor = nullptr);

// <line class=... x1= y1= x2= y2= EXTRA/>.
void svgLine(std::string& out, const char* cls, double x1, double y1, double x2, double y2,
             const std::string& extra = {});

}  // namespace nocta

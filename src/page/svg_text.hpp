// Text put into an XML document (SVG, XHTML): the characters that would end
// it escaped.
#pragma once

#include <string>
#include <string_view>

namespace nocta {

// & < > " and ' as entities; everything else as it is (UTF-8 passes).
std::string escapedXml(std::string_view text);

}  // namespace nocta

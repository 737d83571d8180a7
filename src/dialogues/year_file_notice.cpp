#include "dialogues/year_file_notice.hpp"

#include "platform/format.hpp"

namespace nocta {

YearFileNotice consoleYearFileNotice(Console& console) {
    return [&console](int year) { console.write(fmt::record(" Creating auxiliary file for ", fmt::I(5, year))); };
}

}  // namespace nocta

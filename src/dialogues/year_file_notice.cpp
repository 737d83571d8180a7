#include "dialogues/year_file_notice.hpp"

#include "platform/format.hpp"

namespace nocta {

YearFileNotice consoleYearFileNotice(Console& console) {
    // Shown while the file is made, not after.
    return [&console](int year) {
        console.write(layout::record(" Creating auxiliary file for ", layout::I(5, year)));
        console.flush();
    };
}

}  // namespace nocta

#include "dialogues/year_file_notice.hpp"

#include "platform/errors.hpp"
#include "platform/format.hpp"

namespace nocta {

YearFileNotice consoleYearFileNotice(Console& console) {
    // Shown while the file is made, not after.
    return [&console](int year) {
        // A notice that cannot be written (stderr closed or full) is no
        // reason to fail the run; the output itself is checked where it is
        // written.
        try {
            console.write(layout::record(" Creating auxiliary file for ", layout::I(5, year)));
            console.flush();
        } catch (const FatalError&) {
        }
    };
}

}  // namespace nocta

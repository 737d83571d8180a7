#include "menu/startup.hpp"

#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"

namespace nocta {

Site startUp(Platform& platform) {
    // conf.dat is opened first: when it is missing, nothing is shown.
    auto conf = openSiteFile(platform.data);
    auto logo = TextInput::openExisting(platform.data.file("logo.txt"));

    // The banner: 19 lines of 65 columns, column 1 being carriage control.
    for (int line = 1; line <= 19; ++line) {
        auto text = logo->nextLine();
        if (!text) throw dataError(logo->path(), line, "missing: the banner needs 19 lines");
        platform.console.write(layout::A(65, *text));
    }
    return readSite(*conf);
}

}  // namespace nocta

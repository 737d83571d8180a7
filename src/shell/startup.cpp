#include <cmath>
#include <numbers>

#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"
#include "shell/site_config.hpp"

namespace nocta {

SiteConfig startUp(Platform& platform) {
    // conf.dat is opened first: when it is missing, nothing is shown.
    auto conf = TextInput::openExisting(platform.data.file("conf.dat"));
    auto logo = TextInput::openExisting(platform.data.file("logo.txt"));

    // The banner: 19 lines of 65 columns, column 1 being carriage control.
    for (int line = 1; line <= 19; ++line) {
        auto text = logo->nextLine();
        if (!text) throw dataError(logo->path(), line, "missing: the banner needs 19 lines");
        platform.console.write(fmt::A(65, *text));
    }

    // One read per line.  A number more on a line than it holds is refused:
    // decimal commas ("49,5, -20,0, 1") would read as other values.
    constexpr Item site[] = {Item::Real, Item::Real, Item::Integer};
    constexpr Item one[] = {Item::Real};
    auto line1 = conf->readListOrFail(site, true);
    double span = conf->readListOrFail(one, true)[0];
    double reportSwitch = conf->readListOrFail(one, true)[0];
    double minAltitude = conf->readListOrFail(one, true)[0];

    using std::numbers::pi;
    SiteConfig c;
    c.nightSpan = 24.0 - span;
    c.latitude = pi * line1[0] / 180.0;
    c.minAltitude = pi * minAltitude / 180.0;
    c.longitudeWest = line1[1];
    c.zoneOffset = static_cast<int>(line1[2]);
    c.reportSwitch = reportSwitch;
    return c;
}

}  // namespace nocta

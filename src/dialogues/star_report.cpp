#include "dialogues/star_report.hpp"

#include <optional>
#include <string>

#include "dialogues/date_entry.hpp"
#include "dialogues/output_file_question.hpp"
#include "dialogues/star_name_question.hpp"
#include "dialogues/star_report_records.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/text_file.hpp"
#include "star/star_observation.hpp"

namespace nocta {

void starObservationReport(Platform& platform, const Site& site) {
    Console& con = platform.console;
    // The catalogue first: without it there is nothing to report on.
    Catalogue catalogue(platform.data);
    // No file without an answer; a file that stays only once the report has
    // its star.
    std::optional<OutputFile> file = askOutputFile(con, OutputFileFor::starReport);
    if (!file) return;
    TextOutput& out = file->out();
    auto write = [&out](const std::vector<std::string>& records) {
        for (const std::string& r : records) out.write(r);
    };

    write(siteRecords(site));
    const ObservationMoment moment = observationMoment(askObservationMoment(con), site);
    write(momentRecords(moment));
    std::optional<CatalogueEntry> star = askCatalogueStar(con, catalogue);
    if (!star) return;
    write(starRecords(*star, observeStar(platform.data, site, *star, moment)));
    file->keep();
}

}  // namespace nocta

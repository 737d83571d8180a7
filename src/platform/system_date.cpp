/*
 * The date comes from NOCTA_TODAY if that is set and not empty, else from the clock in local time.
 */
#include "system_date.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "errors.hpp"

namespace nocta {

CivilDate systemDate() {
    if (const char* env = std::getenv("NOCTA_TODAY"); env && *env) {
        CivilDate d;
        char tail = 0;
        // With text after the day, tail is filled too and sscanf returns 4 instead of 3, so the
        // value is refused.
        if (std::sscanf(env, "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3 || d.month < 1 ||
            d.month > 12 || d.day < 1 || d.day > 31)
            throw FatalError("NOCTA_TODAY=" + std::string(env) + " is not a date of the form YYYY-MM-DD");
        return d;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace nocta

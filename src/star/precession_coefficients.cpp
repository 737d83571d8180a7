#include "star/precession_coefficients.hpp"

#include "platform/text_file.hpp"

namespace nocta {

PrecessionCoefficients readPrecessionCoefficients(const DataDir& data) {
    auto file = TextInput::openExisting(data.file("preces.dat"));
    static constexpr Item kLine[] = {Item::Real, Item::Real, Item::Real};
    PrecessionCoefficients k;
    // One read per angle: every read starts on a line of its own.
    for (auto& p : k.angle) {
        std::vector<double> v = file->readListOrFail(kLine);
        p = {v[0], v[1], v[2]};
    }
    return k;
}

}  // namespace nocta

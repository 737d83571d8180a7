// The times of minimum of five synthetic eclipses, held against the second
// computation of tools/reference/minimum_timing.py (numpy and scipy, from the
// methods' descriptions): the times to 1e-7 d, the errors to 0.1%.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "reduction/eclipse_model.hpp"
#include "reduction/kwee_van_woerden.hpp"
#include "reduction/light_curve_file.hpp"
#include "reduction/polynomial_minimum.hpp"

namespace nocta::reduction {
namespace {

// Times each fixture curve with the method its row names and compares the minimum and its error
// with the row's numbers. The method string picks both the function called and, for the model,
// which of its errors is compared. A row therefore needs a file that fixture() can read and a
// method name the test's branches know.
struct Expected {
    const char* file;
    const char* method;
    double t0, sigma;
};

// tools/reference/minimum_timing.py prints these rows.
const Expected kExpected[] = {
    {"flux_60s.csv", "kvw", 2460300.400009525, 1.4304e-05},
    {"flux_60s.csv", "model", 2460300.400004001, 2.6909e-05},
    {"flux_60s.csv", "poly_free", 2460300.399990051, 4.1380e-05},
    {"flux_60s.csv", "poly_symmetric", 2460300.400005387, 2.7131e-05},
    {"mag_120s_one_sided.csv", "kvw", 2460300.399914924, 6.2973e-05},
    {"mag_120s_one_sided.csv", "model", 2460300.399918838, 4.8614e-05},
    {"mag_120s_one_sided.csv", "poly_free", 2460300.399801221, 1.1069e-04},
    {"mag_120s_one_sided.csv", "poly_symmetric", 2460300.399941376, 8.0113e-05},
    {"flux_uneven.csv", "kvw", 2460300.399999991, 7.9046e-06},
    {"flux_uneven.csv", "model", 2460300.399998518, 2.1224e-05},
    {"flux_uneven.csv", "poly_free", 2460300.400020145, 3.1011e-05},
    {"flux_uneven.csv", "poly_symmetric", 2460300.399997630, 2.0725e-05},
    {"flux_red_noise.csv", "kvw", 2460300.399957439, 2.0557e-05},
    {"flux_red_noise.csv", "model", 2460300.399960128, 2.6766e-05},
    {"flux_red_noise.csv", "poly_free", 2460300.399904750, 4.7291e-05},
    {"flux_red_noise.csv", "poly_symmetric", 2460300.399916771, 3.0376e-05},
    {"mag_low_noise.csv", "kvw", 2460301.234497896, 5.0966e-06},
    {"mag_low_noise.csv", "model", 2460301.234498103, 1.5142e-05},
    {"mag_low_noise.csv", "poly_free", 2460301.234489971, 2.5123e-05},
    {"mag_low_noise.csv", "poly_symmetric", 2460301.234499034, 1.7051e-05},
};

LightCurve fixture(const std::string& name) {
    const std::string path = std::string(NOCTA_TEST_FIXTURES) + "/" + name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    LightCurveFile f = readLightCurve(text.str(), path, {});
    // A file that does not tell its kind of brightness is taken as magnitudes. The points pass on
    // in the order read, without putInTimeOrder.
    return {f.t, f.value, f.error, f.magnitudes.value_or(true)};
}

TEST(ReferenceTiming, EachMethodAgreesWithTheSecondComputation) {
    for (const Expected& e : kExpected) {
        const LightCurve curve = fixture(e.file);
        const std::string method = e.method;
        TimingOutcome r;
        double sigma = 0;
        if (method == "kvw") {
            r = kweeVanWoerden(curve);
        } else if (method == "model") {
            ModelOptions m;
            // The model's row is held against the covariance error, so no bootstrap resampling is
            // needed.
            m.bootstrap = 0;
            r = fitEclipseModel(curve, m);
        } else {
            // Both polynomial rows have degree 4 and differ only in the symmetry flag. Any method
            // name not matched above also lands here, as a free polynomial.
            r = polynomialMinimum(curve, {4, method == "poly_symmetric"});
        }
        // r.timing is dereferenced below, so an empty one must end the test here, with the
        // method's own reason printed. Later rows are then not compared.
        ASSERT_TRUE(r.timing) << e.file << " " << method << ": " << r.problem;
        // The model's error is read from sigmaCovariance explicitly; the other methods have theirs
        // in sigma.
        sigma = method == "model" ? *r.timing->sigmaCovariance : r.timing->sigma;
        // An absolute bound of about 9 milliseconds, still some 200 times the spacing of doubles
        // at this size of date.
        EXPECT_NEAR(r.timing->t0, e.t0, 1e-7) << e.file << " " << method;
        // A relative bound, since the errors range from 5e-6 to 1e-4 d: for 1.4304e-05 it allows
        // 1.4e-8. The five digits given in the table round off far less than that.
        EXPECT_NEAR(sigma, e.sigma, 1e-3 * e.sigma) << e.file << " " << method;
    }
}

}  // namespace
}  // namespace nocta::reduction

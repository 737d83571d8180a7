// What every fault case expects of a run that meets bad data: one clear
// message on stderr naming the file, a non-zero status, no crash and no
// sanitizer report.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/transcript.hpp"

namespace nocta::test {

// The message ends the program: "nocta: <file>...: <what>" on one line.
inline void expectFatal(const RunResult& r, const std::string& file, const std::string& context) {
    EXPECT_EQ(r.status, 1) << context << "\nstderr: " << r.err;
    EXPECT_EQ(r.err.rfind("nocta: ", 0), 0u) << context << "\nstderr: " << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << context << ": the message does not name " << file << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << context << "\nstderr: " << r.err;
    EXPECT_EQ(r.out.find(kStop), std::string::npos) << context << ": a failure reported as a normal stop";
}

// Neither a crash nor a sanitizer report, whatever the outcome.
inline void expectNoCrash(const RunResult& r, const std::string& context) {
    EXPECT_LT(r.status, 128) << context << ": ended by signal " << r.status - 128 << "\n" << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << context << "\n" << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << context << "\n" << r.err.substr(0, 4000);
}

}  // namespace nocta::test

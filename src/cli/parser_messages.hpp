// What CLI11 finds wrong with a command line, told as a sentence that names
// the option, never in the parser's own words ("At Most 1 required but
// received 2").
#pragma once

#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace nocta::cli {

// The sentence for a parse error of `command` (the command whose options
// were being read; its options give the text of their values): "--site is
// given twice: give it once", "--format needs its value (text|csv|json|ics)",
// "unknown option --bogus", "--at and --at-file cannot be given together".
std::string parserMessage(const CLI::ParseError& error, const CLI::App& command);

}  // namespace nocta::cli

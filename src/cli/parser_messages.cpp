#include "cli/parser_messages.hpp"

#include <CLI/CLI.hpp>

#include <string_view>

#include "cli/quoted_text.hpp"

namespace nocta::cli {

namespace {

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// "--format text|csv|json|ics", "--out DIR", "NAME": an option with the text
// of its value as the help shows it.
std::string withValue(const CLI::App& command, const std::string& name) {
    const CLI::Option* option = command.get_option_no_throw(name);
    if (!option) return name;
    const std::string& text = option->get_option_text();
    return text.find_first_not_of(' ') == std::string::npos ? name : name + " " + text;
}

// The words of a list the parser joined with blanks, told one by one.
std::string extrasMessage(std::string_view list) {
    const std::string first(list.substr(0, list.find(' ')));
    if (startsWith(first, "-")) return "unknown option " + first;
    return "one argument too many: " + quotedText(first) +
           " (a value that holds blanks, such as a star's name, must be quoted)";
}

}  // namespace

std::string parserMessage(const CLI::ParseError& error, const CLI::App& command) {
    const std::string what = error.what(), kind = error.get_name();
    const std::size_t colon = what.find(": ");
    const std::string name = what.substr(0, colon), rest = colon == std::string::npos ? "" : what.substr(colon + 2);

    if (kind == "ArgumentMismatch") {
        if (startsWith(rest, "At Most ")) return name + " is given more than once: give it once";
        if (rest.find(" required ") != std::string::npos && rest.ends_with(" missing"))
            return name + " needs its value: " + withValue(command, name);
        return name + " is given the wrong number of values: " + withValue(command, name);
    }
    // (An extra argument's error is named after its command, not its kind.)
    if (startsWith(what, "The following argument") && colon != std::string::npos) return extrasMessage(rest);
    if (kind == "RequiredError" && what.ends_with(" is required"))
        return withValue(command, what.substr(0, what.size() - 12)) + " is required";
    if (kind == "ExcludesError") {
        const std::size_t at = what.find(" excludes ");
        if (at != std::string::npos)
            return what.substr(0, at) + " and " + what.substr(at + 10) + " cannot be given together";
    }
    if (kind == "RequiresError") {
        const std::size_t at = what.find(" requires ");
        if (at != std::string::npos) return what.substr(0, at) + " needs " + what.substr(at + 10) + " too";
    }
    if (kind == "ValidationError" && colon != std::string::npos) {
        // CLI::IsMember: "xml not in {text,csv,json,ics}".
        const std::size_t notIn = rest.find(" not in {");
        if (notIn != std::string::npos && rest.ends_with("}")) {
            std::string list = rest.substr(notIn + 9, rest.size() - notIn - 10);
            for (char& c : list)
                if (c == ',') c = '|';
            return name + ": " + quotedText(rest.substr(0, notIn)) + " is none of " + list;
        }
        // CLI::CheckedTransformer: "Check xml value in {csv->2,...} OR {2,...} FAILED";
        // the values as the help shows them.
        const std::size_t valueIn = rest.find(" value in {");
        if (startsWith(rest, "Check ") && valueIn != std::string::npos && rest.ends_with(" FAILED")) {
            const CLI::Option* option = command.get_option_no_throw(name);
            if (option && !option->get_option_text().empty())
                return name + ": " + quotedText(rest.substr(6, valueIn - 6)) + " is none of " + option->get_option_text();
        }
        // CLI::ExistingFile.
        if (startsWith(rest, "File does not exist: ")) return name + ": no file " + quotedText(rest.substr(21));
        if (startsWith(rest, "File is actually a directory: "))
            return name + ": " + quotedText(rest.substr(30)) + " is a directory, not a file";
        return what;  // the validators' own sentences
    }
    if (kind == "ConversionError") {
        // "Could not convert: --observed = maybe": a flag given a value.
        const std::size_t eq = what.find(" = ");
        if (startsWith(what, "Could not convert: ") && eq != std::string::npos)
            return what.substr(19, eq - 19) + " takes no value such as " + quotedText(what.substr(eq + 3));
        return what;
    }
    return what;
}

}  // namespace nocta::cli

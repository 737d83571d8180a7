// The CSV and TSV reader: delimiters, RFC 4180 quoting, line ends and the
// lines passed over, each row with its line; what cannot be read.
#include <gtest/gtest.h>

#include "catalogue/delimited_table.hpp"
#include "platform/errors.hpp"

namespace nocta {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(DelimitedTable, FieldsAndRowsWithTheirLines) {
    struct Case {
        const char* what;
        std::string text;
        char delimiter;
        Rows rows;              // the header first
        std::vector<int> lines;  // of each row, the header first
    };
    const Case cases[] = {
        {"commas", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"no line end at the end, empty fields", "a,b,c\n,2,", ',', {{"a", "b", "c"}, {"", "2", ""}}, {1, 2}},
        {"tabs", "a\tb,c\n1\t2,3\n", '\t', {{"a", "b,c"}, {"1", "2,3"}}, {1, 2}},
        {"semicolons", "a;b\n1,5;2\n", ';', {{"a", "b"}, {"1,5", "2"}}, {1, 2}},
        {"a comma and a semicolon: commas", "a,b;c\n1,2\n", ',', {{"a", "b;c"}, {"1", "2"}}, {1, 2}},
        {"quotes: delimiters, doubled quotes, a line end inside", "a,b\n\"x, \"\"y\"\"\",\"two\nlines\"\n3,4\n",
         ',', {{"a", "b"}, {"x, \"y\"", "two\nlines"}, {"3", "4"}}, {1, 2, 4}},
        {"a quote inside a field stands as it is", "a,b\nsay \"hi\",2\n", ',', {{"a", "b"}, {"say \"hi\"", "2"}},
         {1, 2}},
        {"DOS line ends, also after a quote", "a,b\r\n\"1\",2\r\n3,\"4\"\r\n", ',', {{"a", "b"}, {"1", "2"}, {"3", "4"}},
         {1, 2, 3}},
        {"a byte-order mark, remarks, blank lines and rows of empty fields",
         "\xEF\xBB\xBF# remark\n\n  \na,b\n# more\n,\n1,2\n\n", ',', {{"a", "b"}, {"1", "2"}}, {4, 7}},
    };
    for (const Case& c : cases) {
        // The text is given directly; "t.csv" opens no file and serves as the name in messages.
        const DelimitedTable t = readDelimitedTable(c.text, "t.csv");
        EXPECT_EQ(t.delimiter, c.delimiter) << c.what;
        // The header is kept apart from the rows, so it is put in front to compare both in one go.
        Rows rows = {t.header.fields};
        std::vector<int> lines = {t.header.line};
        for (const TableRow& r : t.rows) {
            rows.push_back(r.fields);
            lines.push_back(r.line);
        }
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(DelimitedTable, WhatCannotBeReadNamesTheFileAndLine) {
    struct Case {
        std::string text;
        const char* told;
    };
    const Case cases[] = {
        {"", "t.csv: holds no header row"},
        {"\n# a remark only\n", "t.csv: holds no header row"},
        {"a,b\n1,2\n\"3,4\n5,6\n", "t.csv line 3: a quoted field opened on this line is not closed"},
        {"a,b\n\"1\"x,2\n", "t.csv line 2: text after the closing quote of a field"},
    };
    for (const Case& c : cases) {
        try {
            readDelimitedTable(c.text, "t.csv");
            // Records the failure and goes on with the next case, where FAIL() would leave the
            // test.
            ADD_FAILURE() << "no error: " << c.text;
        } catch (const FatalError& e) {
            // Compares the whole message, so a change of its wording has to be made here too.
            EXPECT_EQ(std::string(e.what()), c.told);
        }
    }
}

}  // namespace
}  // namespace nocta

#include "framework/util/options.h"

#include "tests/support/failure.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

using support::failureOf;
using Texts = COptions::Texts;

struct Declared : COptions {
    Declared() {
        addOpt("v", "verbose");
        addOpt("x", "");
        addOpt("o", "output", NeedArg, "a.out");
        addOpt("I", "include", NeedArg, "/usr", Repeat);
    }

    Texts parseLine(const std::string& line) { return parse(split("program " + line)); }
};

TEST(Options, ParsesGroupsValuesAndPlainArguments) {
    Declared options;
    EXPECT_EQ(options.parseLine("one -vxofile '' -I -v --I=b --output= two -- -x"),
              (Texts{"one", "", "two", "-x"}));
    EXPECT_TRUE(options.isSet("v") && options.isSet("x") && options.isSet("include"));
    EXPECT_FALSE(options.isSet("verbose"));
    EXPECT_EQ(options.optArg("o"), "file");
    EXPECT_EQ(options.optArg("output"), "");
    EXPECT_EQ(options.argVec("I"), (Texts{"/usr", "-v", "b"}));

    Declared defaults;
    const char* argv[] = {"program", "--verbose=", "-", "--output"};
    EXPECT_EQ(defaults.parse(4, argv), Texts{"--output"});
    EXPECT_TRUE(defaults.isSet("verbose"));
    EXPECT_EQ(defaults.optArg("output"), "a.out");
}

TEST(Options, ReportsABadCommandLine) {
    const std::pair<const char*, std::string> cases[] = {
        {"-vq", "invalid option: `-q'"},
        {"--quiet=1", "invalid option: `--quiet'"},
        {"--verbose=1", "`--verbose=1': option does not take an argument"},
        {"-vv", "`-v:' option cannot be repeated"},
        {"--output a --output=b", "`--output:' option cannot be repeated"},
        {"-vo", "`-o' option requires an argument"},
        {"--output", "`--output' option requires an argument"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(failureOf<COptions::BadOpt>([&] { Declared().parseLine(each.first); }),
                  "10002 " + each.second);
    }
}

TEST(Options, ReportsMisuse) {
    Declared fresh;
    Declared parsed;
    parsed.parseLine("");
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { fresh.addOpt("ab", ""); }, "`ab': a short option cannot specify more than one option"},
        {[&] { fresh.addOpt("\t", ""); }, "`\t': a short option cannot be whitespace"},
        {[&] { fresh.addOpt("-", ""); }, "`-': a short option cannot be `-'"},
        {[&] { fresh.addOpt("", ""); }, "short and long option cannot both be empty"},
        {[&] { fresh.addOpt("", "a b"); }, "`a b': a long option cannot contain whitespace"},
        {[&] { fresh.addOpt("", "-a"); }, "`-a': a long option must not contain a leading `-'"},
        {[&] { fresh.addOpt("a", "", COptions::NoArg, "1"); },
         "a default value can be specified only for options requiring an argument"},
        {[&] { fresh.addOpt("", "v"); }, "`v': duplicate option"},
        {[&] { fresh.isSet("v"); }, "cannot lookup options before calling parse()"},
        {[&] { parsed.addOpt("a", ""); }, "cannot add options after parse() was called"},
        {[&] { parsed.parseLine(""); }, "cannot call parse() more than once on the same Option instance"},
        {[&] { parsed.isSet("q"); }, "`q': invalid option"},
        {[&] { parsed.optArg("verbose"); }, "`--verbose': option does not take arguments"},
        {[&] { parsed.optArg("I"); }, "`-I': is a repeating option -- use argVec() to get its arguments"},
        {[&] { parsed.argVec("o"); }, "`-o': is a non-repeating option -- use optArg() to get its argument"},
    };
    for (const auto& [misuse, message] : cases) {
        EXPECT_EQ(failureOf<COptions::APIError>(misuse), "10002 " + message);
    }
}

TEST(Options, SplitsLikeAShell) {
    const std::pair<const char*, Texts> cases[] = {
        {" \t\n", {}},
        {"  a \t'b c'$d\r  ", {"a", "b c$d\r"}},
        {"x ''", {"x", ""}},
        {"a\\ b\\\nc\\'d\\", {"a bc\\'d"}},
        {R"("\"\\\a" '\')", {R"("\\a)", "\\"}},
        {R"($'\x41\101\1x\1234\x414\xg')", {std::string("AA\1xS4A4\0g", 10)}},
        {R"($'\ca\cZ\c1\e\t\'\\\4\q')", {"\1\32\\c1\33\t'\\\\4\\q"}},
    };
    for (const auto& [line, words] : cases) {
        EXPECT_EQ(COptions::split(line), words) << line;
    }

    const std::pair<const char*, std::string> unterminated[] = {
        {"it's", "missing closing single quote"}, {"\"a\\", "missing closing double quote"},
        {"$'a", "unterminated $' quote"},         {"$'\\", "unterminated $' quote"},
        {"$'\\c", "unterminated $' quote"},       {"$'\\x", "unterminated $' quote"},
    };
    for (const auto& each : unterminated) {
        EXPECT_EQ(failureOf<COptions::BadQuote>([&] { COptions::split(each.first); }),
                  "10002 " + each.second);
    }
}

} // namespace
} // namespace cdf

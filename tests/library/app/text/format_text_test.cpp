/*
 * Checks replacePlaceholders(), which puts the texts of an array where the format has {$1}, {$2}
 * and so on, counting from 1.
 */
#include "app/text/format_text.h"

#include "engine/core/values.h"

#include <gtest/gtest.h>

namespace {

// Each string is held here only by a temporary reference, so the array's own reference keeps it
// alive.
eng::RefPtr<eng::Array> arrayOf(std::initializer_list<const char*> texts) {
    const auto array = eng::makeRef<eng::Array>();
    for (const char* text : texts) {
        array->addObject(eng::makeRef<eng::String>(text).get());
    }
    return array;
}

TEST(FormatText, PutsTheNumberedValuesInPlace) {
    const auto ab = arrayOf({"A", "B"});
    // A space before the number and letters after it are tolerated, so "{$ 2}{$1x}" gives "BA",
    // while a space before the dollar sign makes "{ $1}" plain text. A number past the end of the
    // array or a missing brace leaves the text as it is.
    const struct {
        const char* format;
        eng::RefPtr<eng::Array> values;
        const char* text;
    } cases[] = {
        {"{$1} and {$2}", ab, "A and B"},  {"{$2}{$1}{$2}", ab, "BAB"},
        {"{$3}", arrayOf({"A"}), "{$3}"},  {"x{$}y", arrayOf({}), "x{$}y"},
        {"a{$1", arrayOf({"A"}), "a{$1"},  {"cost: 5}", arrayOf({}), "cost: 5}"},
        {"{x}{ $1}{$1}", ab, "{x}{ $1}A"}, {"{$ 2}{$1x}", ab, "BA"},
        {"{$1}}{$", ab, "A}{$"},           {"", ab, ""},
    };
    for (const auto& [format, values, text] : cases) {
        EXPECT_EQ(replacePlaceholders(format, *values), text) << format;
    }
}

TEST(FormatText, KeepsAPlaceholderWithoutAText) {
    // The values are numbered 1 to 3. The Double gives the text 2.5, but the Bool gives none, so
    // {$3} stays. 0 and -1 lie below the first number.
    const auto values = arrayOf({"A"});
    values->addObject(eng::makeRef<eng::Double>(2.5).get());
    values->addObject(eng::makeRef<eng::Bool>(true).get());
    EXPECT_EQ(replacePlaceholders("{$0}{$-1}{$x}{$2}{$3}", *values), "{$0}{$-1}{$x}2.5{$3}");
}

} // namespace

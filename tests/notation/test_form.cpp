/*
 * Checks the form balance check, the notation character test, the counting helper and segment
 * positions, each against fixed strings. The balance check counts a level's openings against its
 * closings and lists one finding per unbalanced level, then a warning about blanks; the positions
 * give each segment character's one-based index in the form.
 */
#include "notation/form.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(FormCheck, CountsOpeningsAgainstClosingsPerLevelAndWarnsAboutBlanks)
{
    struct Case {
        const char* form;
        int errorCount;
        ErrorList expected;
    };
    // Warnings are listed but not counted: "t a" gives a count of 0 with one finding, and "(.{t a"
    // gives 3 with four.
    const Case cases[] = {
        {"", 0, {}},
        {"ta", 0, {}},
        {"{ta", 1, {{kUnbalancedMora, false}}},
        {".ta", 1, {{"Unbalanced SYLLABLE boundaries . ;", false}}},
        {"ta)", 1, {{"Unbalanced FOOT boundaries ( )", false}}},
        {"}ta{", 0, {}},            // order is not checked
        {");ta.(", 0, {}},
        {"t a", 0, {{kRemoveSpaces, true}}},
        {"(.{t a", 3, {{kUnbalancedMora, false}, {kUnbalancedSyllable, false}, {kUnbalancedFoot, false},
                       {kRemoveSpaces, true}}},
        {"{{t}", 1, {{kUnbalancedMora, false}}},
        {"t\ta", 0, {}},            // a TAB inside the form is a segment symbol, not a blank
    };
    for (const Case& c : cases) {
        ErrorList errors;
        EXPECT_EQ(CheckRepForErrors(c.form, errors), c.errorCount) << c.form;
        EXPECT_EQ(errors, c.expected) << c.form;
    }
}

TEST(FormCheck, FindingsAreAppendedAfterEarlierOnes)
{
    ErrorList errors{{"earlier", true}};
    // The form is checked without clearing the list, so a finding lands after the entries already
    // in it.
    CheckRepForErrors("{", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "earlier");
    EXPECT_EQ(errors[1].text, "Unbalanced MORA boundaries { }");
}

TEST(FormCharacters, TheTenNotationCharactersAndEverythingElseIsASegment)
{
    const std::string notation = " +,;.(){}'";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(IsNotationCharacter(c), notation.find(c) != std::string::npos) << code;
    }
    EXPECT_EQ(countx("a{b{c", '{'), 2);
    EXPECT_EQ(countx("", '{'), 0);
}

TEST(FormCharacters, SegmentPositionsAreOneBasedAndSkipNotation)
{
    // Indexes 3 and 8 hold the segments, so the one-based positions are 4 and 9.
    EXPECT_EQ(SegmentPositions(".{+t};.{a};"), (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(SegmentPositions("t a"), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(SegmentPositions("\x01|\xff"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(SegmentPositions("{+};").empty());
}

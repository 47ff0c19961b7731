/*
 * Checks which saved names are refused and how an accepted name becomes a file path. The expected
 * message gives the rule the cases follow: a name is refused for a "/" or a zero byte, or for
 * being exactly "." or "..". Leading dots, blanks, backslashes and high bytes pass as typed.
 */
#include "library/saved_names.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(SavedNames, NamesThatWouldLeaveTheFolderAreRefused)
{
    // "x/" shows that a trailing slash is refused too. The three-byte string is built with an
    // explicit length so that its embedded zero byte is kept and does not end the literal.
    const std::vector<std::string> names{"../x", "a/b", "..", ".", "/abs", "x/", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::optional<std::string> message = UnusableSavedNameMessage(name);
        ASSERT_TRUE(message.has_value());
        // Even for the name that holds a zero byte, the returned message must contain no zero
        // byte.
        EXPECT_EQ(message->find('\0'), std::string::npos);
    }
    // The message quotes the refused name as typed, then states the rule.
    EXPECT_EQ(UnusableSavedNameMessage("../x"),
              "The name \"../x\" cannot be used: a saved name must not contain \"/\" or a zero byte, and must "
              "not be \".\" or \"..\".");
}

TEST(SavedNames, EveryOtherNameIsTakenAsTyped)
{
    const std::vector<std::string> names{"a", "b@c", "a.b", "...", ".x", "x..", " lead", "back\\slash", "a&b", "\xe9"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UnusableSavedNameMessage(name), std::nullopt);
    }
    // The extension is appended after the whole name, so the dot in "a.b" is kept and the path
    // ends in "a.b.inputTxt".
    EXPECT_EQ(SavedFilePath("/s", "b@c", ".constraint"), std::filesystem::path("/s/b@c.constraint"));
    EXPECT_EQ(SavedFilePath("/s", "a.b", ".inputTxt"), std::filesystem::path("/s/a.b.inputTxt"));
}

// Scenario files: words, comments, and every bad line reported by file and line.

#include <gtest/gtest.h>

#include "platform/console/Scenario.h"

namespace {

// Split only cuts the line into words. Quotes stay on them at this stage, brackets and braces hold
// their spaces together, and an unquoted # ends the line.
TEST(ScenarioParse, SplitsWordsKeepingJsonAndQuotesWhole) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(hw::Scenario::Split(R"(set "Main Camera" Transform localPosition [1, 2, 3] # moved)",
                                    words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"set", "\"Main Camera\"", "Transform", "localPosition",
                                               "[1, 2, 3]"}));
    // The bracket inside the quoted text must not count as a closing one.
    ASSERT_TRUE(hw::Scenario::Split(R"(expect A B c == {"x": "a ] b"})", words, error));
    EXPECT_EQ(words.back(), R"({"x": "a ] b"})");
    // An unclosed quote or bracket fails the split; it does not run to the end of the line.
    EXPECT_FALSE(hw::Scenario::Split(R"(get "open)", words, error));
    EXPECT_FALSE(hw::Scenario::Split("set A B c [1, 2", words, error));
}

TEST(ScenarioParse, ReadsCommandsAndSkipsCommentsAndBlanks) {
    hw::Scenario s;
    std::vector<std::string> errors;
    ASSERT_TRUE(hw::Scenario::Parse("# start\n\nwait 0.5\r\n  frames 3 # three\n"
                                    "get \"Main Camera\" Transform position\n"
                                    "expect-log \"Scene loaded\"\nexpect-log two words\n",
                                    "s.txt", s, errors));
    ASSERT_EQ(s.lines.size(), 5u);
    EXPECT_EQ(s.lines[0].line, 3);
    EXPECT_EQ(s.lines[1].args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(s.lines[2].args[0], "Main Camera");  // a quoted name loses its quotes
    EXPECT_EQ(s.lines[3].args[0], "Scene loaded");
    // Unquoted words after expect-log are joined into one search text.
    EXPECT_EQ(s.lines[4].args[0], "two words");
}

// The bad lines are parsed as one text, which shows that the parser goes on after an error and
// reports the errors in file order.
TEST(ScenarioParse, EveryBadLineIsNamed) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait takes 1 argument(s), got 0"},
        {"wait soon", "wait: 'soon' is not seconds"},
        {"wait -1", "wait: '-1' is not seconds"},
        {"wait 1e9", "is not seconds from 0 to 3600"},
        {"frames 2.5", "not a whole number of frames"},
        {"tp 1 2", "tp takes 3 argument(s), got 2"},
        {"key E 1 2", "key takes 1 to 2 argument(s), got 3"},
        {"expect A B c ~ 1", "'~' is not one of == != < <= > >="},
        {"set A B c hello", "'hello' is not a JSON value (write text in double quotes)"},
        {"expect-pref k == maybe", "'maybe' is not a JSON value"},
        {"quit 300", "not an exit status"},
        {"timescale -2", "not a time scale"},
        {"click left", "not a mouse button"},
        {"get \"A B", "unclosed quote"},
    };
    std::string text;
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    hw::Scenario s;
    std::vector<std::string> errors;
    EXPECT_FALSE(hw::Scenario::Parse(text, "bad.txt", s, errors));
    ASSERT_EQ(errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case fills exactly one line, so case 0 must be reported as "bad.txt:1: ".
        std::string where = "bad.txt:" + std::to_string(i + 1) + ": ";
        EXPECT_EQ(errors[i].rfind(where, 0), 0u) << errors[i];
        EXPECT_NE(errors[i].find(cases[i].message), std::string::npos) << errors[i];
    }
}

}  // namespace

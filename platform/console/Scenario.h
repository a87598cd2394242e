#pragma once
// A scenario: console commands, one a line, read from a text file. Blank lines
// and everything from a word starting with '#' are ignored. Words are split at
// spaces; a "quoted string" or a [list]/{object} is one word, so JSON values
// may hold spaces. Parsing checks every line (known command, number and form
// of its words) and reports every bad line by file and line number.

#include <string>
#include <vector>

namespace hw {

struct ScenarioLine {
    int line = 0;
    std::string command;
    std::vector<std::string> args;
};

class Scenario {
public:
    // False when a line is bad; `errors` holds one "file:line: why" per bad line.
    static bool Parse(const std::string& text, const std::string& file, Scenario& out,
                      std::vector<std::string>& errors);
    static bool ReadFile(const std::string& path, Scenario& out, std::vector<std::string>& errors);
    // One line typed at the console.
    static bool ParseLine(const std::string& text, ScenarioLine& out, std::string& error);

    // Splits a line into words; false on an unclosed quote or bracket.
    static bool Split(const std::string& text, std::vector<std::string>& words, std::string& error);
    // A word as plain text: a quoted word loses its quotes and escapes.
    static std::string Unquote(const std::string& word);

    std::string file;
    std::vector<ScenarioLine> lines;
};

}  // namespace hw

/*
 * Turns scenario text into checked command lines; nothing is run here. Parse cuts the text into
 * lines and gives each to ParseLine, which splits it with Split, finds the command in a fixed
 * table and has CheckArg test each word against the kind the table asks for. Words keep their
 * quotes until they have been checked, so a quoted "5" and a bare 5 stay different JSON values. A
 * single typed line can go straight to ParseLine, with no file or line number.
 */
#include "platform/console/Scenario.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/datafile/DataFile.h"
#include "platform/math/Decimal.h"

namespace hw {
namespace {

enum class Arg { Text, Seconds, Count, Number, Button, Status, Op, Json, PrefValue, Scale };

// The word at position i must be of kind args[i], so args.size() is the most words a command takes
// and `required` the fewest. `required` must not exceed args.size().
struct CommandSpec {
    const char* name;
    std::vector<Arg> args;
    size_t required;     // the rest are optional
    bool restIsText = false;  // the last word takes the rest of the line
};

// The table is built on the first call and not changed afterwards, so ParseLine may hold a pointer
// to an entry. For example, "mouse" requires 2 of its 4 numbers, so it accepts 2, 3 or 4 words.
const std::vector<CommandSpec>& Commands() {
    using A = Arg;
    static const std::vector<CommandSpec> commands = {
        {"wait", {A::Seconds}, 1},
        {"frames", {A::Count}, 1},
        {"key", {A::Text, A::Seconds}, 1},
        {"keydown", {A::Text}, 1},
        {"keyup", {A::Text}, 1},
        {"mouse", {A::Number, A::Number, A::Number, A::Number}, 2},
        {"button", {A::Button, A::Text, A::Number, A::Number}, 2},
        {"touch", {A::Count, A::Text, A::Number, A::Number}, 4},
        {"scroll", {A::Number, A::Number}, 2},
        {"type", {A::Text}, 1},
        {"unfocus", {}, 0},
        {"click", {A::Button}, 0},
        {"tap", {A::Number, A::Number}, 2},
        {"tp", {A::Number, A::Number, A::Number}, 3},
        {"lookat", {A::Text}, 1},
        {"call", {A::Text, A::Text, A::Text, A::Json}, 3},
        {"set", {A::Text, A::Text, A::Text, A::Json}, 4},
        {"get", {A::Text, A::Text, A::Text}, 3},
        {"pref", {A::Text}, 1},
        {"expect", {A::Text, A::Text, A::Text, A::Op, A::Json}, 5},
        {"expect-pref", {A::Text, A::Op, A::PrefValue}, 3},
        {"expect-log", {A::Text}, 1, true},
        {"sounds", {}, 0},
        {"expect-sound", {A::Text, A::Op, A::Count}, 3},
        {"expect-finite", {}, 0},
        {"load", {A::Text}, 1},
        {"expect-scene", {A::Text}, 1},
        {"timescale", {A::Scale}, 1},
        {"screenshot", {A::Text}, 1},
        {"overlay", {A::Text}, 0},
        {"quit", {A::Status}, 0},
    };
    return commands;
}

// Infinity and not-a-number are refused here, because Arg::Number has no range check of its own
// that would catch them.
bool Number(const std::string& w, double& out) {
    return ParseDecimal(w, out) && std::isfinite(out);
}

// from_chars skips no leading spaces and takes no plus sign, and a value too large for long comes
// back as an error instead of wrapping. The test p == end refuses leftovers: "12x" stops at the x
// and fails.
bool Whole(const std::string& w, long min, long max) {
    long v = 0;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    return ec == std::errc() && p == end && v >= min && v <= max;
}

// Returns an empty string when the word fits, otherwise the reason, which ParseLine puts after the
// command's name. The converted values are dropped: the check decides only whether the word is
// acceptable, and the word itself is stored.
std::string CheckArg(Arg kind, const std::string& w) {
    double d = 0;
    Json j;
    std::string error;
    switch (kind) {
        case Arg::Text: return "";
        case Arg::Seconds:
            return Number(w, d) && d >= 0 && d <= 3600 ? "" : "'" + w + "' is not seconds from 0 to 3600";
        case Arg::Scale:
            return Number(w, d) && d >= 0 && d <= 100 ? "" : "'" + w + "' is not a time scale from 0 to 100";
        case Arg::Number: return Number(w, d) ? "" : "'" + w + "' is not a number";
        case Arg::Count:
            return Whole(w, 0, 10000000) ? "" : "'" + w + "' is not a whole number of frames";
        case Arg::Button: return Whole(w, 0, 7) ? "" : "'" + w + "' is not a mouse button from 0 to 7";
        case Arg::Status: return Whole(w, 0, 255) ? "" : "'" + w + "' is not an exit status from 0 to 255";
        case Arg::Op:
            for (const char* op : {"==", "!=", "<", "<=", ">", ">="})
                if (w == op) return "";
            return "'" + w + "' is not one of == != < <= > >=";
        case Arg::PrefValue:
            // A bare absent is not JSON, so it is accepted before the JSON check. With quotes it
            // falls through and counts as ordinary text.
            if (w == "absent") return "";
            [[fallthrough]];
        case Arg::Json:
            if (datafile::Parse(w, j, error)) return "";
            return "'" + w + "' is not a JSON value (write text in double quotes)";
    }
    return "";
}

}  // namespace

// Words come back exactly as written, quotes and brackets included; Unquote is a separate, later
// step. On failure `words` holds what was found before the unclosed one.
bool Scenario::Split(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // isspace is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so `a #b` yields just a, while `a#b` is one word.
        if (text[i] == '#') break;
        size_t start = i;
        if (text[i] == '"') {
            // A backslash skips the character after it, so an escaped quote does not end the word.
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            // A backslash at the very end moves i one past n, so the test has to be >= and not ==.
            if (i >= n) {
                error = "unclosed quote";
                return false;
            }
            // The word ends at its closing quote even with no space after it: `"a"b` gives two
            // words.
            ++i;
        } else if (text[i] == '[' || text[i] == '{') {
            // One depth serves both kinds of bracket and does not pair them, so `[1}` is one word
            // here and is refused by CheckArg where JSON is expected.
            int depth = 0;
            // Brackets inside a string do not count: `["]"]` is a single word.
            bool inString = false;
            for (; i < n; ++i) {
                char c = text[i];
                if (inString) {
                    if (c == '\\') ++i;
                    else if (c == '"') inString = false;
                } else if (c == '"') {
                    inString = true;
                } else if (c == '[' || c == '{') {
                    ++depth;
                } else if ((c == ']' || c == '}') && --depth == 0) {
                    ++i;
                    break;
                }
            }
            // Depth is also above zero when the line ended inside a string within the brackets, so
            // that case is reported here too.
            if (depth != 0) {
                error = "unclosed bracket";
                return false;
            }
        } else {
            while (i < n && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        }
        words.push_back(text.substr(start, i - start));
    }
    return true;
}

// Escapes are decoded by parsing the word as a JSON string. A quoted word that is not valid JSON,
// such as one with an unknown escape, comes back unchanged with its quotes.
std::string Scenario::Unquote(const std::string& word) {
    if (word.size() < 2 || word.front() != '"') return word;
    Json j;
    std::string error;
    if (datafile::Parse(word, j, error) && j.is_string()) return j.get<std::string>();
    return word;
}

// A blank or comment-only line succeeds with an empty command, so callers must test for that
// before using it. After a failure `out` may be partly filled and should not be used.
bool Scenario::ParseLine(const std::string& text, ScenarioLine& out, std::string& error) {
    std::vector<std::string> words;
    if (!Split(text, words, error)) return false;
    out.command.clear();
    out.args.clear();
    if (words.empty()) return true;
    out.command = words.front();
    words.erase(words.begin());
    const CommandSpec* spec = nullptr;
    for (const CommandSpec& c : Commands())
        if (out.command == c.name) spec = &c;
    if (!spec) {
        error = "unknown command '" + out.command + "'";
        return false;
    }
    // Several words become one, joined by single spaces, so that the count check below sees one
    // argument. `expect-log a   "b c"` looks for `a b c`: the wider gap between words is lost.
    if (spec->restIsText && words.size() > 1) {
        std::string joined;
        for (const std::string& w : words) {
            if (!joined.empty()) joined += ' ';
            joined += Unquote(w);
        }
        words.assign(1, joined);
    }
    if (words.size() < spec->required || words.size() > spec->args.size()) {
        error = out.command + " takes " +
                (spec->required == spec->args.size()
                     ? std::to_string(spec->required)
                     : std::to_string(spec->required) + " to " + std::to_string(spec->args.size())) +
                " argument(s), got " + std::to_string(words.size());
        return false;
    }
    // The count check above keeps i inside spec->args. CheckArg sees the raw word, before any
    // quotes are removed.
    for (size_t i = 0; i < words.size(); ++i) {
        std::string why = CheckArg(spec->args[i], words[i]);
        if (!why.empty()) {
            error = out.command + ": " + why;
            return false;
        }
        // Only text loses its quotes. JSON and preference values stay as written, so whoever
        // parses them later can still tell text from numbers.
        out.args.push_back(spec->args[i] == Arg::Text && !spec->restIsText ? Unquote(words[i])
                                                                           : words[i]);
    }
    if (spec->restIsText && !out.args.empty()) out.args[0] = Unquote(out.args[0]);
    return true;
}

// Goes on after a bad line, so one call gathers every fault. `out` is replaced only when all lines
// are good; otherwise it keeps its old contents.
bool Scenario::Parse(const std::string& text, const std::string& file, Scenario& out,
                     std::vector<std::string>& errors) {
    Scenario s;
    s.file = file;
    int number = 0;
    // `errors` may already hold entries from earlier calls; only new ones make this call fail.
    size_t before = errors.size();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        // For a last line without a newline this is size + 1, which still ends the loop. A text
        // ending in a newline gives no extra empty line.
        start = end + 1;
        // Counted before blank lines are skipped, so the number matches the one an editor shows.
        ++number;
        // Files with Windows line ends leave a carriage return before the newline.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScenarioLine line;
        std::string error;
        if (!ParseLine(raw, line, error)) {
            errors.push_back(file + ":" + std::to_string(number) + ": " + error);
            continue;
        }
        if (line.command.empty()) continue;
        line.line = number;
        s.lines.push_back(std::move(line));
    }
    if (errors.size() != before) return false;
    out = std::move(s);
    return true;
}

// The path doubles as the file name in the error messages and in the scenario.
bool Scenario::ReadFile(const std::string& path, Scenario& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!datafile::ReadText(path, text, error)) {
        errors.push_back(path + ": cannot open the scenario file");
        return false;
    }
    return Parse(text, path, out, errors);
}

}  // namespace hw

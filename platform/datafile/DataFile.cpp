/*
 * Reads whole files, parses JSON with comments allowed, and words the faults. The readers build on
 * each other: Read is ReadText followed by Parse, and the object variants add IsObject. They are
 * chained with &&, so the first step to fail sets `error` and the later ones do not run.
 * PointerKey and PointerIndex are separate helpers that extend a JSON pointer by one step.
 */
#include "platform/datafile/DataFile.h"

#include <cstdio>

namespace hw::datafile {

namespace {

// Learns where a parse failed, without exceptions.
struct ErrorFinder : nlohmann::json_sax<Json> {
    std::string message = "not valid JSON";
    // Returning false from a SAX callback stops the parse, so the value callbacks accept
    // everything and let it run on to the fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        message = std::string("not valid JSON: ") + e.what();
        return false;
    }
};

}  // namespace

// The first parse has exceptions off and comments on; bad text gives a discarded value with no
// reason. Only then is the text parsed again to find out why, so good input is parsed once.
bool Parse(const std::string& text, Json& out, std::string& error) {
    out = Json::parse(text, nullptr, false, true);
    if (!out.is_discarded()) return true;
    ErrorFinder finder;
    // Comments must be allowed here as well, or a harmless comment would be reported as the fault.
    bool parsed =
        Json::sax_parse(text, &finder, nlohmann::detail::input_format_t::json, true, true);
    error = parsed ? "not valid JSON" : finder.message;
    return false;
}

// `out` is left alone when the file cannot be opened, but holds the part already read when reading
// fails midway.
bool ReadText(const std::string& fullPath, std::string& out, std::string& error) {
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) {
        error = "cannot open the file";
        return false;
    }
    out.clear();
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) error = "cannot read the file";
    return !failed;
}

bool Read(const std::string& fullPath, Json& out, std::string& error) {
    std::string text;
    return ReadText(fullPath, text, error) && Parse(text, out, error);
}

namespace {

// `kind` opens the message as it stands, so it carries its own article.
bool IsObject(const char* kind, const Json& j, std::string& error) {
    if (j.is_object()) return true;
    error = std::string(kind) + " holds an object, got " + KindOf(j);
    return false;
}

}  // namespace

// When the text parses but is not an object, `out` still holds the parsed value although the
// result is false.
bool ParseObject(const std::string& text, const char* kind, Json& out, std::string& error) {
    return Parse(text, out, error) && IsObject(kind, out, error);
}

bool ReadObject(const std::string& fullPath, const char* kind, Json& out, std::string& error) {
    return Read(fullPath, out, error) && IsObject(kind, out, error);
}

// A JSON pointer reserves ~ and /, so they are escaped: key `a/b~c` adds `/a~1b~0c`. Going
// character by character keeps the new ~ signs from being escaped again.
std::string PointerKey(const std::string& pointer, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string PointerIndex(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "true/false";
        // Signed and unsigned are only the parser's storage choice, so they share a name; 3.0 is
        // stored as a float and reads as "a number".
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

}  // namespace hw::datafile

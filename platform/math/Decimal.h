#pragma once
// Reads a decimal number that fills the whole text ("1.5", "-2", "1e3"), as
// std::from_chars does: no leading blank or '+', false when out of range.
// A browser build's standard library has no floating-point from_chars, so
// there the C library reads it (Emscripten's C locale is always "C").

#include <string_view>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstdlib>
#include <string>
#else
#include <charconv>
#endif

namespace hw {

inline bool ParseDecimal(std::string_view text, double& out) {
#ifdef __EMSCRIPTEN__
    if (text.empty() || text.find_first_of(" \t\n\v\f\r+xXpP") != std::string_view::npos)
        return false;
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
#else
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
#endif
}

}  // namespace hw

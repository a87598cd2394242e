#pragma once
// Checked reading of recipe objects, shared by the generators. Errors are
// thrown as BadRecipe inside the generators only; each entry point catches
// them and returns the message, so nothing escapes to a caller.
#include <fmt/format.h>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace hw::assetgen {

struct BadRecipe {
    std::string message;
};

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
    throw BadRecipe{where.empty() ? what : where + ": " + what};
}

// One JSON object; keys it does not know are refused, since a typo in a
// recipe would otherwise fall back to a default without a word.
class Fields {
public:
    Fields(const nlohmann::json& obj, std::string where, std::initializer_list<const char*> known)
        : obj_(obj), where_(std::move(where)) {
        if (!obj_.is_object()) Fail(where_, "must be an object");
        for (const auto& item : obj_.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || item.key() == k;
            if (!ok) Fail(where_, fmt::format("unknown field '{}'", item.key()));
        }
    }
    bool Has(const char* key) const { return obj_.contains(key); }
    const nlohmann::json& At(const char* key) const { return obj_.at(key); }
    const std::string& Where() const { return where_; }

    // A number within [lo, hi] (or (lo, hi] when `above`), `fallback` when absent.
    double Number(const char* key, double fallback, double lo, double hi,
                  bool above = false) const {
        if (!Has(key)) return fallback;
        const auto& v = obj_.at(key);
        if (!v.is_number()) Fail(where_, fmt::format("{} must be a number", key));
        const double x = v.get<double>();
        if (!std::isfinite(x) || x < lo || x > hi || (above && x == lo))
            Fail(where_, fmt::format("{} must be {} {} and at most {}, got {}", key,
                                     above ? "more than" : "at least", lo, hi, x));
        return x;
    }
    double Required(const char* key, double lo, double hi, bool above = false) const {
        if (!Has(key)) Fail(where_, fmt::format("{} is missing", key));
        return Number(key, 0.0, lo, hi, above);
    }
    std::string Text(const char* key) const {
        if (!Has(key) || !obj_.at(key).is_string())
            Fail(where_, fmt::format("{} must be a string", key));
        return obj_.at(key).get<std::string>();
    }
    bool Flag(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!obj_.at(key).is_boolean()) Fail(where_, fmt::format("{} must be true or false", key));
        return obj_.at(key).get<bool>();
    }

private:
    const nlohmann::json& obj_;
    std::string where_;
};

// Lower-case letters, digits and '_': names become file names.
inline void CheckName(const std::string& name, const std::string& where) {
    if (name.empty() ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        Fail(where, "name must be lower-case letters, digits and '_'");
}

}  // namespace hw::assetgen

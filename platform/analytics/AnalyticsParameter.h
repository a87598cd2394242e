#pragma once
// One parameter of an analytics event: a name and a string, whole number or
// real number, written to the event line with that kind.

#include <string>
#include <utility>
#include <variant>

namespace hw {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, long long, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    AnalyticsParameter(std::string n, long long v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<long long>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

}  // namespace hw

/*
 * Keeps the list of graphics quality levels and the selected index in one static state, built on
 * first use. The setters keep the list non-empty and the index inside it, which lets current()
 * index without a check. A refused change logs an error and leaves the state as it was.
 */
#include "platform/render/QualitySettings.h"

#include "platform/log/Debug.h"

namespace hw {
namespace {

std::vector<QualityLevel> Defaults() {
    return {
        {"Very Low", 0, false, 15, 0, 0.5f, 512, 1, 1}, {"Low", 0, false, 20, 0, 0.75f, 1024, 1, 1},
        {"Medium", 0, true, 20, 1, 1, 2048, 4, 4},      {"High", 2, true, 40, 2, 1, 2048, 4, 8},
        {"Very High", 4, true, 70, 3, 1, 2048, 4, 16},  {"Ultra", 8, true, 150, 4, 1, 4096, 4, 16},
    };
}

struct State {
    std::vector<QualityLevel> levels = Defaults();
    int current = 2;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() { return S().levels; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const auto& l : S().levels) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() { return S().current; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (index < 0 || index >= static_cast<int>(S().levels.size())) {
        Debug::LogError("QualitySettings: no quality level " + std::to_string(index) + " (there are " +
                        std::to_string(S().levels.size()) + ")");
        return;
    }
    S().current = index;
}

// The reference points into the list's storage, so it must not be kept across SetLevels or Reset,
// which replace that storage.
const QualityLevel& QualitySettings::current() { return S().levels[static_cast<size_t>(S().current)]; }

bool QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current) {
    if (levels.empty()) {
        Debug::LogError("QualitySettings: an empty list of levels is refused");
        return false;
    }
    S().levels = std::move(levels);
    // Checked against the new list, already moved into place: with three levels, a current of 2 is
    // kept, while 3 or -1 selects level 0.
    S().current = current >= 0 && current < static_cast<int>(S().levels.size()) ? current : 0;
    return true;
}

void QualitySettings::Reset() { S() = State{}; }

}  // namespace hw

/*
 * Holds one process-wide list of playback starts, which Add trims from the front and the Count
 * functions scan from start to end.
 */
#include "platform/audio/AudioLog.h"

namespace hw {
namespace {
std::deque<AudioLogEntry>& Log() {
    static std::deque<AudioLogEntry> log;
    return log;
}
}  // namespace

const std::deque<AudioLogEntry>& AudioLog::Entries() { return Log(); }
void AudioLog::Clear() { Log().clear(); }

void AudioLog::Add(AudioLogEntry entry) {
    auto& log = Log();
    log.push_back(std::move(entry));
    while (log.size() > kCapacity) log.pop_front();
}

int AudioLog::Count(const std::string& clip) {
    int n = 0;
    for (const auto& e : Log())
        if (e.clip == clip) ++n;
    return n;
}

// "glass_*" counts "glass_1" and "glass_2"; "*" alone leaves an empty stem, which matches every
// clip in the scene.
int AudioLog::Count(const std::string& clip, int scene) {
    const bool prefix = !clip.empty() && clip.back() == '*';
    const std::string stem = prefix ? clip.substr(0, clip.size() - 1) : clip;
    int n = 0;
    for (const auto& e : Log()) {
        if (e.scene != scene) continue;
        if (prefix ? e.clip.compare(0, stem.size(), stem) == 0 : e.clip == clip) ++n;
    }
    return n;
}

}  // namespace hw

#pragma once
// A sound in memory: interleaved float samples in -1..1, `channels` per frame,
// `frequency` frames per second. Loaded from WAV (and the other formats the
// sound-file library reads) by asset path, or made in code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hw {

class AudioClip {
public:
    static constexpr const char* kAssetKind = "AudioClip";

    // Null (with `error`) when the file cannot be read or holds no sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& fullPath, std::string& error);
    // `samples` interleaved; a trailing partial frame is dropped. Frequency and channels
    // below 1 are refused (null).
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0; }
    // Interleaved, in -1..1; made from the 16-bit values when the clip keeps those.
    std::vector<float> samples() const;
    size_t sampleCount() const { return samples_.empty() ? pcm16_.size() : samples_.size(); }
    // A file of 16 bits or fewer a sample keeps its own values, exactly and at half the
    // size of floats; empty for any other clip.
    const std::vector<std::int16_t>& pcm16() const { return pcm16_; }

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    long long frames_ = 0;
    std::vector<float> samples_;
    std::vector<std::int16_t> pcm16_;
};

}  // namespace hw

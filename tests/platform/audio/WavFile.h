/*
 * Builds a complete PCM WAV file in memory and writes it to disk, so audio tests need no stored
 * sound files. The byte builder takes interleaved float samples, and the writer makes those
 * samples and hands the result over in one call.
 */
#pragma once
// Writes a small 16-bit PCM WAV file for the audio tests.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/helpers/TempDir.h"

namespace hwtest {

inline std::string WavBytes(int channels, int rate, const std::vector<float>& samples) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The size counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header, which makes 36.
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(data);
    for (float s : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    return out;
}

// `seconds` of silence-with-a-marker: the first sample of each channel is 0.5, -0.5, ...
inline void WriteWav(const std::string& path, float seconds, int channels = 1, int rate = 8000) {
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)) *
                         static_cast<size_t>(channels));
    // The second bound matters when zero seconds leaves the vector empty.
    for (int c = 0; c < channels && static_cast<size_t>(c) < s.size(); ++c)
        s[static_cast<size_t>(c)] = c % 2 ? -0.5f : 0.5f;
    hw::testing::WriteFile(path, WavBytes(channels, rate, s));
}

}  // namespace hwtest

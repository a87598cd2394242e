/*
 * Builds clips from sound files or from sample lists and hands their samples out as floats. A clip
 * fills one of two buffers: LoadFile keeps 8-bit and 16-bit PCM in pcm16_ and sends other formats
 * through Create into samples_. samples() hides the difference by converting when asked.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

namespace hw {
namespace {

// Drops the folder and the last extension: "sounds/a.b.wav" gives "a.b". The dot > 0 test keeps
// ".wav" whole instead of leaving an empty name.
std::string Stem(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string s = slash == std::string::npos ? path : path.substr(slash + 1);
    if (auto dot = s.find_last_of('.'); dot != std::string::npos && dot > 0) s.resize(dot);
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    if (channels < 1 || frequency < 1) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Whole-number division drops a partial frame: 7 stereo samples make 3 frames, and the resize
    // cuts the list to 6.
    clip->frames_ = static_cast<long long>(samples.size() / static_cast<size_t>(channels));
    samples.resize(static_cast<size_t>(clip->frames_) * static_cast<size_t>(channels));
    clip->samples_ = std::move(samples);
    return clip;
}

std::vector<float> AudioClip::samples() const {
    if (!samples_.empty() || pcm16_.empty()) return samples_;
    // The scale the sound-file library reads 16-bit files at.
    std::vector<float> out(pcm16_.size());
    // -32768 becomes exactly -1 and 32767 about 0.99997.
    for (size_t i = 0; i < pcm16_.size(); ++i) out[i] = static_cast<float>(pcm16_[i]) / 32768.0f;
    return out;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(fullPath.c_str(), SFM_READ, &info);
    if (!file) {
        // A failed open leaves no handle to ask, so the error is read with null.
        error = std::string("cannot read sound: ") + sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    // Ten minutes of 8-channel 192 kHz sound is far beyond any game clip: refuse more.
    constexpr sf_count_t kMaxSamples = sf_count_t{10} * 60 * 192000 * 8;
    // Channels must be at least 1 before the next test divides by them. Dividing the limit, not
    // multiplying the frames, avoids overflow.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 1) {
        error = "the sound holds no frames";
    } else if (info.frames > kMaxSamples / info.channels) {
        error = "the sound is too long";
    } else if (const int bits = info.format & SF_FORMAT_SUBMASK;
               bits == SF_FORMAT_PCM_16 || bits == SF_FORMAT_PCM_S8 || bits == SF_FORMAT_PCM_U8) {
        std::vector<std::int16_t> pcm(static_cast<size_t>(info.frames * info.channels));
        sf_count_t got = sf_readf_short(file, pcm.data(), info.frames);
        if (got <= 0) {
            error = std::string("cannot decode sound: ") + sf_strerror(file);
        } else {
            clip = std::make_shared<AudioClip>();
            clip->name_ = Stem(fullPath);
            clip->channels_ = info.channels;
            clip->frequency_ = info.samplerate;
            clip->frames_ = got;
            // Decoding may yield fewer frames than the header promised; cutting to what arrived
            // keeps the length in step with frames_.
            pcm.resize(static_cast<size_t>(got * info.channels));
            pcm.shrink_to_fit();
            clip->pcm16_ = std::move(pcm);
        }
    } else {
        std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
        sf_count_t got = sf_readf_float(file, samples.data(), info.frames);
        if (got <= 0) {
            error = std::string("cannot decode sound: ") + sf_strerror(file);
        } else {
            samples.resize(static_cast<size_t>(got * info.channels));
            clip = Create(Stem(fullPath), info.channels, info.samplerate, std::move(samples));
        }
    }
    sf_close(file);
    return clip;
}

}  // namespace hw

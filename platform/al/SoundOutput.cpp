/*
 * Mirrors the audio model into OpenAL: each Sync reads the AudioSystem's active voices, creates,
 * updates or removes the source kept under each voice id, then frees sample buffers that are no
 * longer needed. The constructor opens a device and context through Impl::Open, and everything
 * later depends on that context; if it is null, Sync returns at once. EndFrame and Sync run the
 * same code. Voices playing the same clip share one buffer, while each has a source of its own.
 */
#include "platform/al/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/al/AlApi.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Application.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/Camera.h"

namespace hw {

namespace {

// The engine's frame is left-handed (+Z forward), OpenAL's right-handed (-Z forward).
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Only z changes sign: a point 5 ahead, (0, 0, 5), becomes (0, 0, -5). Directions go through
    // the same flip, so position and orientation stay in one frame.
    out[2] = -v.z;
}

// The game sends nothing to effect slots; each of its voices would otherwise hold
// mixing state for the device's default two sends.
const ALCint kNoSends[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

}  // namespace

struct SoundOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    // True only when SoundDevice::Loopback was asked for. The silent output also runs on a
    // loopback device but leaves this false, so RenderSamples refuses it.
    bool loopback = false;
    float master = 1;  // the player's volume setting, under the game's own listener volume
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool floatFormat = false;

    struct Buffer {
        // Shared ownership keeps the clip alive as long as its buffer. The map is keyed by the
        // clip's address, which another clip could otherwise come to reuse.
        std::shared_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    struct Source {
        ALuint id = 0;
        // Not owning: the entry in buffers keeps the clip alive, and Sync keeps that entry while a
        // source names the clip.
        const AudioClip* clip = nullptr;
        // The state last sent to OpenAL, so that play and pause are sent only when the voice
        // changes.
        bool paused = false;
    };
    std::map<std::uint64_t, Source> sources;

    // A loopback device nobody renders is the silent output: it takes every
    // call and plays nothing, and unlike OpenAL's own null driver it does not
    // depend on how the process's first device was opened.
    bool OpenLoopback() {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !renderSamples) return false;
        device = open(nullptr);
        if (!device) return false;
        // A zero-ended list of name and value pairs. A loopback context must be told its channel
        // layout, sample type and rate; stereo float is what RenderSamples sizes its output for.
        ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, kLoopbackRate, ALC_MAX_AUXILIARY_SENDS, 0, 0};
        // The context may be null here; Open checks it for both kinds of device and closes the
        // device then.
        context = alcCreateContext(device, attrs);
        return true;
    }

    // Tries the system's device only for Auto outside a headless run; the other cases, and an Auto
    // whose device did not open, go on to a loopback device. After a false return, device and
    // context are both null.
    bool Open(SoundDevice kind) {
        bool silent = kind == SoundDevice::Null || (kind == SoundDevice::Auto && Application::isHeadless());
        if (kind == SoundDevice::Auto && !silent) {
            device = alcOpenDevice(nullptr);
            if (device) {
                context = alcCreateContext(device, kNoSends);
                const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER);
                name = n ? n : "unknown";
            } else {
                Debug::LogWarning("No sound device could be opened; the game runs silent");
                silent = true;
            }
        }
        if (!device) {
            if (!OpenLoopback()) return false;
            loopback = kind == SoundDevice::Loopback;
            name = loopback ? "loopback" : "null";
        }
        // Device and context are given up together, since a null context is how isOpen and Sync
        // know that nothing is open.
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            context = nullptr;
            device = nullptr;
            return false;
        }
        // Must follow alcMakeContextCurrent: al calls, unlike alc ones, act on the current
        // context.
        floatFormat = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    // Returns the clip's buffer, uploading the samples on first use and reusing them afterwards.
    // The result is 0, which is no buffer in OpenAL, for a clip that is empty or has more than two
    // channels; nothing is stored then, so the next Sync asks again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && it->second.clip == clip) return it->second.id;
        if (it != buffers.end()) {
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        if (clip->sampleCount() == 0 || clip->channels() < 1 || clip->channels() > 2) return 0;
        Buffer b;
        b.clip = clip;
        alGenBuffers(1, &b.id);
        const bool stereo = clip->channels() == 2;
        // The float samples are fetched only when there is no 16-bit data to upload instead.
        const std::vector<float> s = clip->pcm16().empty() ? clip->samples() : std::vector<float>{};
        if (!clip->pcm16().empty()) {
            // The file's own values: the same sound at half a float buffer's size.
            const auto& pcm = clip->pcm16();
            alBufferData(b.id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
        } else if (floatFormat) {
            alBufferData(b.id, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                         static_cast<ALsizei>(s.size() * sizeof(float)), clip->frequency());
        } else {
            std::vector<std::int16_t> pcm(s.size());
            // Clamped before scaling, because a value beyond 1 would not fit 16 bits: 1.5 becomes
            // 32767, 0.5 becomes 16383 and -1 becomes -32767.
            for (size_t i = 0; i < s.size(); ++i)
                pcm[i] = static_cast<std::int16_t>(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f);
            alBufferData(b.id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
        }
        ALuint id = b.id;
        buffers[clip.get()] = std::move(b);
        return id;
    }

    // Sends all of a voice's settings except clip, cursor and pause. It runs for new and existing
    // sources alike, so both branches set relative mode, position and rolloff: a voice whose
    // spatialBlend crosses 0.5 must not keep values from the other branch.
    void Place(ALuint src, const AudioVoice& v) {
        alSourcef(src, AL_GAIN, std::max(0.0f, v.volume));
        // The sign is dropped and the range kept above zero: a pitch of -2 plays forwards at 2,
        // and 0 becomes 0.01.
        alSourcef(src, AL_PITCH, std::clamp(std::fabs(v.pitch), 0.01f, 8.0f));
        alSourcei(src, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        if (v.spatialBlend >= 0.5f) {
            ALfloat p[3];
            ToAl(v.position, p);
            alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(src, AL_POSITION, p);
            // Under the clamped inverse model with rolloff 1, gain is minDistance / distance
            // between the two limits. With 1 and 10, a voice 4 away plays at 0.25, one nearer than
            // 1 at full gain, and one beyond 10 stays at 0.1.
            alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, v.minDistance));
            alSourcef(src, AL_MAX_DISTANCE, std::max(v.minDistance, v.maxDistance));
            alSourcef(src, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // Relative to the listener at zero offset and without rolloff, so the listener's
            // movement changes nothing.
            const ALfloat zero[3] = {0, 0, 0};
            alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcefv(src, AL_POSITION, zero);
            alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }

    void Listener() {
        alListenerf(AL_GAIN, AudioListener::volume() * master);
        const Transform* t = nullptr;
        if (AudioListener* l = AudioListener::Active()) t = l->transform();
        if (!t)
            if (Camera* c = Camera::main()) t = c->transform();
        // With neither a listener nor a camera, the last position and orientation stay in force;
        // the gain above is still updated.
        if (!t) return;
        ALfloat p[3], f[3], u[3];
        ToAl(t->position(), p);
        ToAl(t->forward(), f);
        ToAl(t->up(), u);
        // OpenAL takes orientation as six floats, forward first and then up.
        ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void Sync() {
        if (!context) return;
        // The current context is shared by the whole process, so it is set again before any al
        // call.
        alcMakeContextCurrent(context);
        World* w = World::Current();
        AudioSystem* audio = w ? w->GetSystem<AudioSystem>() : nullptr;
        // Without a world or an AudioSystem the list is empty, and the removal loop below then
        // stops every source.
        std::vector<AudioVoice> voices = audio ? audio->ActiveVoices() : std::vector<AudioVoice>{};
        Listener();
        std::map<std::uint64_t, bool> seen;
        for (const AudioVoice& v : voices) {
            if (!v.clip) continue;
            // Marked before a source is sure to exist: this only tells the removal loop which ids
            // are still active. A voice without a clip is not marked and so loses its source.
            seen[v.id] = true;
            auto it = sources.find(v.id);
            // The same voice id now plays another clip, so the source is replaced and starts from
            // the voice's cursor.
            if (it != sources.end() && it->second.clip != v.clip.get()) {
                alDeleteSources(1, &it->second.id);
                sources.erase(it);
                it = sources.end();
            }
            if (it == sources.end()) {
                ALuint buffer = BufferFor(v.clip);
                if (!buffer) continue;
                Source s;
                alGenSources(1, &s.id);
                if (alGetError() != AL_NO_ERROR) continue;  // out of sources: this voice stays silent
                s.clip = v.clip.get();
                alSourcei(s.id, AL_BUFFER, static_cast<ALint>(buffer));
                Place(s.id, v);
                // The cursor is used only here, at creation; afterwards the source advances by
                // itself. A voice first seen at 2.5 seconds starts there, and one first seen
                // paused keeps that offset until it is resumed.
                alSourcef(s.id, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, v.cursor)));
                s.paused = v.paused;
                if (!v.paused) alSourcePlay(s.id);
                sources[v.id] = s;
                continue;
            }
            Source& s = it->second;
            Place(s.id, v);
            if (v.paused && !s.paused) alSourcePause(s.id);
            // Sent only on the change from paused, because alSourcePlay on a source already
            // playing starts it over.
            if (!v.paused && s.paused) alSourcePlay(s.id);
            s.paused = v.paused;
        }
        for (auto it = sources.begin(); it != sources.end();) {
            if (seen.count(it->first)) {
                ++it;
                continue;
            }
            alSourceStop(it->second.id);
            alDeleteSources(1, &it->second.id);
            it = sources.erase(it);
        }
        // Clips nobody plays or holds any more.
        for (auto it = buffers.begin(); it != buffers.end();) {
            bool used = false;
            for (auto& [id, s] : sources) used = used || s.clip == it->first;
            // A count of 1 is the buffer's own reference. A clip still held elsewhere keeps its
            // upload, so playing it again costs no new one. This runs after the source removal, as
            // OpenAL refuses to delete a buffer attached to a source.
            if (!used && it->second.clip.use_count() <= 1) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            // The order matters: sources before the buffers attached to them, then the context,
            // which must not be current when destroyed, and the device last.
            for (auto& [id, s] : sources) {
                alSourceStop(s.id);
                alDeleteSources(1, &s.id);
            }
            for (auto& [c, b] : buffers) alDeleteBuffers(1, &b.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

SoundOutput::SoundOutput(SoundDevice device) : impl_(std::make_unique<Impl>()) {
    if (!impl_->Open(device)) {
        Debug::LogWarning("No sound output could be opened, not even a silent one; sounds are skipped");
        return;
    }
    Debug::Log("Sound output: " + impl_->name);
}

SoundOutput::~SoundOutput() = default;

bool SoundOutput::isOpen() const { return impl_->context != nullptr; }
const std::string& SoundOutput::deviceName() const { return impl_->name; }
void SoundOutput::EndFrame() { impl_->Sync(); }
void SoundOutput::Sync() { impl_->Sync(); }
// Only stored here; the listener gain picks it up at the next Sync.
void SoundOutput::SetMasterVolume(float volume) {
    impl_->master = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

int SoundOutput::sourceCount() const { return static_cast<int>(impl_->sources.size()); }

bool SoundOutput::RenderSamples(int frames, std::vector<float>& out) {
    if (!impl_->loopback || !impl_->renderSamples || frames <= 0) return false;
    alcMakeContextCurrent(impl_->context);
    // Two floats a frame, left and right: 100 frames give 200 values. Earlier contents are
    // replaced, while a refused call leaves out untouched.
    out.assign(static_cast<size_t>(frames) * 2, 0.0f);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return true;
}

}  // namespace hw

/*
 * Keeps playback as cursors in seconds and produces no sound itself. Play fills main_ and
 * PlayOneShot appends to oneShots_, each logging the start through Record. Advance then moves the
 * cursors and drops voices that ran out, and CollectVoices copies what is left for the output.
 * paused_ is shared by the own clip and the overlays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/time/Time.h"

namespace hw {
namespace {

// Counting starts at 1, so a voice's default id of 0 is never handed out.
std::uint64_t NextVoiceId() {
    static std::uint64_t next = 0;
    return ++next;
}

std::string ClipName(const AssetRef<AudioClip>& ref) {
    if (!ref.path().empty()) return ref.path();
    return ref ? ref->name() : std::string();
}

}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Overlays keep sounding because each voice holds its own clip pointer. A start time waiting in
// pendingTime_ is kept for the new clip.
void AudioSource::SetClip(AssetRef<AudioClip> c) {
    clip_ = std::move(c);
    main_.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
    SetClip(AssetRef<AudioClip>({}, std::move(c)));
}

AudioSource::Voice AudioSource::NewVoice(std::shared_ptr<const AudioClip> c) const {
    Voice v;
    v.id = NextVoiceId();
    v.clip = std::move(c);
    return v;
}

// Logs the source as it is at this moment, so later changes to volume or pitch do not alter the
// entry. It also stores the scale in the voice, which MakeVoice later multiplies with the current
// volume.
void AudioSource::Record(Voice& v, const std::string& clipName, bool oneShot, bool atPoint,
                        float scale) {
    AudioLogEntry e;
    e.clip = clipName;
    e.source = gameObject() ? gameObject()->name() : std::string();
    e.volume = volume * scale;
    e.pitch = pitch;
    e.position = transform() ? transform()->position() : Vector3{};
    e.spatialBlend = spatialBlend;
    e.oneShot = oneShot;
    e.atPoint = atPoint;
    e.time = Time::timeAsDouble();
    e.unscaledTime = Time::unscaledTimeAsDouble();
    e.frame = Time::frameCount();
    if (const World* w = gameObject() ? gameObject()->world() : World::Current()) e.scene = w->activeSceneHandle();
    e.heard = AudioListener::volume();
    AudioLog::Add(std::move(e));
    v.volumeScale = scale;
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + name() +
                          "': cannot play while disabled or on an inactive object");
        return;
    }
    Voice v = NewVoice(clip_.shared());
    const double length = clip_->length();
    // With a 2 second clip, a waiting time of 5 is clamped to 2; with none waiting, pitch -1
    // starts at 2 and pitch 1 at 0. The waiting time serves one Play only.
    v.cursor = pendingTime_ ? std::clamp<double>(*pendingTime_, 0, length) : (pitch < 0 ? length : 0);
    pendingTime_.reset();
    // The flag is shared, so starting the own clip also resumes paused overlays.
    paused_ = false;
    // A PlayClipAtPoint sound plays as the own clip of its temporary object, yet is logged as a
    // one-shot at a point.
    Record(v, ClipName(clip_), temporary_, temporary_, 1);
    main_ = std::move(v);
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

// With no voice there is nothing to hold, and setting the flag anyway would silence the next
// overlay.
void AudioSource::Pause() {
    if (main_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

// Leaves paused_ alone: an overlay added to a paused source waits for UnPause or Play.
void AudioSource::PlayOneShot(const AssetRef<AudioClip>& c, float volumeScale) {
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + name() +
                          "': cannot play a one-shot while disabled or on an inactive object");
        return;
    }
    Voice v = NewVoice(c.shared());
    v.cursor = pitch < 0 ? c->length() : 0;
    Record(v, ClipName(c), true, false, volumeScale);
    oneShots_.push_back(std::move(v));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    PlayOneShot(AssetRef<AudioClip>({}, std::move(c)), volumeScale);
}

// Settings are filled in before Play because Record copies position, volume and blend into the log
// at the start.
void AudioSource::PlayClipAtPoint(const AssetRef<AudioClip>& c, Vector3 position, float vol) {
    World* w = World::Current();
    if (!c || !w) return;
    SceneObject* o = w->CreateObject("One shot audio");
    o->transform()->SetPosition(position);
    auto* s = o->AddComponent<AudioSource>();
    s->temporary_ = true;
    s->playOnAwake = false;
    s->spatialBlend = 1;
    s->volume = vol;
    s->clip_ = c;
    if (o->activeInHierarchy()) {
        s->Play();
    } else {
        // Made while a scene is under construction: it starts once that ends.
        s->playOnAwake = true;
    }
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> c, Vector3 position, float vol) {
    PlayClipAtPoint(AssetRef<AudioClip>({}, std::move(c)), position, vol);
}

// Looks at the source's own pause only; a source held by the listener's pause still counts as
// playing.
bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->cursor) : 0; }

void AudioSource::SetTime(float seconds) {
    // Clamping lets NaN through, and a NaN cursor would never compare as past the end.
    if (!std::isfinite(seconds)) return;
    if (main_) main_->cursor = std::clamp<double>(seconds, 0, main_->clip->length());
    else pendingTime_ = seconds;
}

void AudioSource::Advance(float dt, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause) || dt <= 0) return;
    // Negative pitch gives a negative step: 0.1 seconds at pitch -2 moves the cursor back by 0.2.
    const double step = static_cast<double>(dt) * pitch;
    // Both ends count as over, so one test serves both directions. It must run after the step: a
    // forward voice starts at 0 and would end at once if tested first.
    auto over = [](const Voice& v) {
        const double length = v.clip->length();
        return length <= 0 || v.cursor >= length || v.cursor <= 0;
    };
    if (main_) {
        main_->cursor += step;
        const double length = main_->clip->length();
        if (loop && length > 0) {
            // fmod keeps the sign of the cursor. In a 2 second loop, 2.1 wraps to 0.1, while -0.1
            // stays -0.1 and needs the length added to reach 1.9.
            main_->cursor = std::fmod(main_->cursor, length);
            if (main_->cursor < 0) main_->cursor += length;
        } else if (step != 0 && over(*main_)) {
            main_.reset();
        }
    }
    for (Voice& v : oneShots_) v.cursor += step;
    // Pitch 0 freezes a voice instead of ending it, even at cursor 0.
    std::erase_if(oneShots_, [&](const Voice& v) { return step != 0 && over(v); });
}

void AudioSource::MakeVoice(AudioVoice& out, const Voice& v, bool oneShot) const {
    out.id = v.id;
    out.clip = v.clip;
    out.source = GetInstanceID();
    // Muting only zeroes the volume; the cursor keeps moving, so unmuting picks the sound up
    // further on.
    out.volume = mute ? 0 : volume * v.volumeScale;
    out.pitch = pitch;
    out.position = transform() ? transform()->position() : Vector3{};
    out.spatialBlend = spatialBlend;
    out.minDistance = minDistance;
    out.maxDistance = maxDistance;
    out.cursor = v.cursor;
    out.loop = !oneShot && loop;
    out.oneShot = oneShot;
    out.paused = paused_ || (AudioListener::pause() && !ignoreListenerPause);
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
    if (main_) MakeVoice(out.emplace_back(), *main_, false);
    for (const Voice& v : oneShots_) MakeVoice(out.emplace_back(), v, true);
}

void AudioSource::Bind(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip_);
    b.Field("volume", &AudioSource::volume);
    b.Field("pitch", &AudioSource::pitch);
    b.Field("loop", &AudioSource::loop);
    b.Field("spatialBlend", &AudioSource::spatialBlend);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Field("mute", &AudioSource::mute);
    b.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    b.Field("minDistance", &AudioSource::minDistance);
    b.Field("maxDistance", &AudioSource::maxDistance);
    b.Property("isPlaying", &AudioSource::isPlaying);
    b.Property("time", &AudioSource::time);
    b.Method("Play", &AudioSource::Play);
    b.Method("Stop", &AudioSource::Stop);
    b.Method("Pause", &AudioSource::Pause);
    b.Method("UnPause", &AudioSource::UnPause);
}

}  // namespace hw

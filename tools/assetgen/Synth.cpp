/*
 * Turns a sound recipe into samples by adding up layers, each built note by note from an
 * oscillator or a noise source. RenderClip allocates the mix, has RenderLayer add each layer to
 * it, then treats the ends of the clip and scales the result to its peak level. RenderLayer works
 * out when each note starts and lets RenderNote add it to a buffer of the layer's own, so that the
 * layer's filters don't touch the others. Times are in seconds and phases in cycles from 0 to 1
 * until they are turned into sample positions.
 */
#include "Synth.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"

namespace hw::assetgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Softens the step of a saw or square so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 up to 0, and just before it from 0 up to 1.
    // A saw minus this value therefore meets at 0 from both sides instead of leaping from 1 to -1.
    // The two windows stay apart only while dt is at most 0.5, which RenderNote ensures.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        // The square rises at phase 0 and falls at 0.5, so the second correction is taken half a
        // cycle on and with the opposite sign.
        case Wave::Square:
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                   PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        // The quarter-cycle shift makes the triangle start at 0 and rise, as the sine does: phase
        // 0.25 gives 1 and phase 0.75 gives -1.
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        default: return 0.0;
    }
}

// The release lies inside the note's duration and scales whatever level the attack or decay has
// reached, so a short note still ends near zero. An attack or decay of 0 skips its branch, which
// also avoids dividing by it.
double EnvelopeAt(const Envelope& e, double t, double dur) {
    double level = e.sustain;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        // The fall is quadratic, quick at first: with a sustain of 0.2, the level halfway through
        // the decay is 0.2 + 0.8 * 0.25 = 0.4.
        const double x = 1.0 - (t - e.attack) / e.decay;
        level = e.sustain + (1.0 - e.sustain) * x * x;
    }
    const double toEnd = dur - t;
    if (e.release > 0.0 && toEnd < e.release) level *= std::max(0.0, toEnd / e.release);
    return level;
}

struct NoteSpan {
    double freq;
    double start;     // seconds
    double duration;  // seconds
};

void RenderNote(const Layer& l, const NoteSpan& n, int rate, Rng& rng, std::vector<double>& buf) {
    const auto first = static_cast<std::int64_t>(std::llround(n.start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(n.duration * rate));
    // A target frequency wins over the bend, which is in semitones, so a bend of 12 gives a ratio
    // of 2.
    const double ratio = l.toFreq > 0.0 ? l.toFreq / n.freq : std::pow(2.0, l.bend / 12.0);
    const double crackleChance = l.density / rate;
    const double crackleDecay = std::exp(-1.0 / (0.002 * rate));
    double phase = 0.0, burst = 0.0;
    for (std::int64_t i = 0; i < count && first + i < static_cast<std::int64_t>(buf.size()); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The glide is even in pitch, not in hertz: from 220 to 880 the ratio is 4, and halfway
        // through the note f is 440.
        double f = n.freq * std::pow(ratio, t / n.duration);
        if (l.vibratoDepth > 0.0)
            f *= std::pow(2.0, l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12.0);
        const double dt = std::min(f / rate, 0.5);
        double v = 0.0;
        if (l.wave == Wave::Noise) {
            v = rng.Signed();
        } else if (l.wave == Wave::Crackle) {
            // The chance is per sample, so density is the average number of bursts per second.
            // Each burst is noise whose level falls to about 37% in 2 ms.
            if (rng.Unit() < crackleChance) burst = rng.Signed();
            v = burst * rng.Signed();
            burst *= crackleDecay;
        } else {
            v = Oscillate(l.wave, phase, dt);
            // Phase is accumulated instead of computed from t, so the wave stays continuous while
            // glide and vibrato change f.
            phase = std::fmod(phase + dt, 1.0);
        }
        const double tremolo =
            1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * l.tremoloRate * t));
        // A note starting before the buffer still runs through its early samples, which keeps
        // phase and random draws in step, but they are not stored.
        if (first + i >= 0)
            buf[static_cast<std::size_t>(first + i)] +=
                v * EnvelopeAt(l.env, t, n.duration) * tremolo * l.gain;
    }
}

void OnePole(std::vector<double>& buf, double cutoff, int rate, bool highpass) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    double low = 0.0;
    for (double& x : buf) {
        low += a * (x - low);
        // The high-pass is the input minus its low-passed copy, so both modes share one running
        // state.
        x = highpass ? x - low : low;
    }
}

void RenderLayer(const ClipRecipe& clip, const Layer& l, std::size_t index, int rate,
                 std::vector<double>& mix) {
    std::vector<double> buf(mix.size(), 0.0);
    // The seed depends on the layer's position, so moving a layer within the recipe changes its
    // noise.
    Rng rng(clip.seed + 0x51ED2701ull * (index + 1));
    const double total = static_cast<double>(mix.size()) / rate;
    const bool sequence = l.notes.size() > 1 || l.step > 0.0;
    // Without a length of its own, a note in a sequence fills one step, and a lone note lasts to
    // the end of the buffer, including a loop's extra tail.
    const double noteLength = l.length > 0.0 ? l.length : (sequence ? l.step : total - l.start);
    const double pattern = sequence ? l.step * static_cast<double>(l.notes.size()) : noteLength;
    // Four notes with a step of 0.25 make a pattern of 1 second, so unless the recipe sets its own
    // interval, the second pass starts 1 second after the first.
    const double every = l.every > 0.0 ? l.every : pattern;
    for (int r = 0; r < l.repeat; ++r) {
        for (std::size_t k = 0; k < l.notes.size(); ++k) {
            if (l.notes[k].freq <= 0.0) continue;  // a rest
            const double start = l.start + r * every + static_cast<double>(k) * l.step;
            if (start < total) RenderNote(l, {l.notes[k].freq, start, noteLength}, rate, rng, buf);
        }
    }
    if (l.lowpass > 0.0) OnePole(buf, l.lowpass, rate, false);
    if (l.highpass > 0.0) OnePole(buf, l.highpass, rate, true);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += buf[i];
}

}  // namespace

bool RenderClip(const ClipRecipe& clip, int sampleRate, std::vector<float>& out,
                std::string& error) {
    const auto length = static_cast<std::size_t>(LengthInSamples(clip, sampleRate));
    // A loop renders a little past its end; that tail is faded into the start,
    // so the last sample is followed by exactly what would have come next.
    const auto fade =
        clip.loop ? static_cast<std::size_t>(std::llround(clip.loopFade * sampleRate)) : 0u;
    std::vector<double> mix(length + fade, 0.0);
    for (std::size_t i = 0; i < clip.layers.size(); ++i)
        RenderLayer(clip, clip.layers[i], i, sampleRate, mix);

    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the first sample is wholly the one rendered right after the
        // end. The clip's own start then takes over linearly.
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        mix[i] = mix[i] * w + mix[length + i] * (1.0 - w);
    }
    mix.resize(length);
    if (!clip.loop) {
        // The fade lasts 3 ms, or a quarter of a very short clip, and sets the last sample to
        // exactly 0. At 48000 Hz that is 144 samples.
        const std::size_t tail =
            std::min<std::size_t>(static_cast<std::size_t>(0.003 * sampleRate), length / 4);
        for (std::size_t i = 0; i < tail; ++i)
            mix[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(tail);
    }

    double peak = 0.0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    // Checked before the division by peak below. On failure out is left as it was.
    if (!(peak > 1e-9) || !std::isfinite(peak)) {
        error = fmt::format(
            "clip '{}' renders to silence (check its layers' start, gain and envelope)", clip.name);
        return false;
    }
    // A peak level of -6 dB becomes a factor of about 0.5, and 0 dB puts the loudest sample at 1.
    const double scale = std::pow(10.0, clip.peakDb / 20.0) / peak;
    out.resize(length);
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<float>(mix[i] * scale);
    return true;
}

}  // namespace hw::assetgen

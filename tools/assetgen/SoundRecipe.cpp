/*
 * Turns the JSON document into a SoundBook, checking values as it reads them. ParseSoundBook takes
 * the sample rate first, because half of it is the upper limit for frequencies further down.
 * ParseClip reads a clip's length before its layers, since ParseLayer limits start, step and every
 * by it. The helpers pass down a `where` text that names the current clip and layer; Fail puts it
 * in front of the message and throws, and ParseSoundBook turns that into a false return.
 */
#include "SoundRecipe.h"

#include <cmath>

#include "Noise.h"
#include "RecipeFields.h"

namespace hw::assetgen {
namespace {

using nlohmann::json;

Wave ParseWave(const std::string& name, const std::string& where) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"crackle", Wave::Crackle}};
    for (const auto& [n, w] : kWaves)
        if (name == n) return w;
    Fail(where, fmt::format("unknown oscillator '{}' (sine, square, saw, triangle, noise, crackle)",
                            name));
}

// Takes a number in Hz, a note name, or "-" for a rest, which returns 0 before the range check.
double ParseFreq(const json& v, const std::string& where, double nyquist) {
    double f = 0.0;
    if (v.is_number())
        f = v.get<double>();
    else if (v.is_string() && v.get<std::string>() == "-")
        return 0.0;  // a rest
    else if (v.is_string())
        f = NoteFrequency(v.get<std::string>());
    // Written as !(f > 0.0) so that NaN is refused along with the 0 that NoteFrequency returns for
    // an unknown name. At 44100 samples a second the limit is 22050, itself excluded.
    if (!(f > 0.0) || f >= nyquist)
        Fail(where,
             fmt::format("'{}' is not a frequency below {} Hz or a note name", v.dump(), nyquist));
    return f;
}

void ParseEnvelope(const json& v, Envelope& env, const std::string& where) {
    if (!v.is_array() || v.size() != 4)
        Fail(where, "env must be [attack, decay, sustain, release]");
    double x[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) Fail(where, "env values must be numbers");
        x[i] = v[i].get<double>();
        // Index 2 is the sustain level, the one entry with an upper limit; the others are times in
        // seconds.
        if (!std::isfinite(x[i]) || x[i] < 0.0 || (i == 2 && x[i] > 1.0))
            Fail(where, "env times must be at least 0 and the sustain level within 0..1");
    }
    env = {x[0], x[1], x[2], x[3]};
}

// Leaves a and b at their defaults when the key is absent.
void ReadPair(const Fields& f, const char* key, double& a, double& b, double maxA, double maxB) {
    if (!f.Has(key)) return;
    const json& v = f.At(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(f.Where(), fmt::format("{} must be [rate, depth]", key));
    a = v[0].get<double>();
    b = v[1].get<double>();
    if (!(a >= 0.0 && a <= maxA && b >= 0.0 && b <= maxB))
        Fail(f.Where(), fmt::format("{} must have a rate within 0..{} and a depth within 0..{}",
                                    key, maxA, maxB));
}

Layer ParseLayer(const json& v, const std::string& where, double clipLength, double nyquist) {
    const Fields f(v, where,
                   {"osc", "freq", "to", "notes", "step", "start", "length", "bend", "density",
                    "gain", "env", "lowpass", "highpass", "tremolo", "vibrato", "repeat", "every"});
    Layer l;
    l.wave = ParseWave(f.Text("osc"), where);
    const bool pitched = l.wave != Wave::Noise && l.wave != Wave::Crackle;
    // A list of notes takes precedence: freq and to are read only in the branch for a single
    // pitched note.
    if (f.Has("notes")) {
        const json& ns = f.At("notes");
        if (!ns.is_array() || ns.empty()) Fail(where, "notes must be a list of note names or Hz");
        for (const json& n : ns) l.notes.push_back({ParseFreq(n, where, nyquist)});
        l.step = f.Required("step", 0.0, clipLength, true);
    } else if (pitched) {
        if (!f.Has("freq")) Fail(where, "freq is missing");
        l.notes.push_back({ParseFreq(f.At("freq"), where, nyquist)});
        if (f.Has("to")) l.toFreq = ParseFreq(f.At("to"), where, nyquist);
    } else {
        // Noise and crackle have no pitch, but they still need one note that is not a rest, and a
        // frequency of 0 would mean a rest.
        l.notes.push_back({1.0});
    }
    l.start = f.Number("start", 0.0, 0.0, clipLength);
    // Number returns the fallback without a range check, so -1 can mean "not given" although a
    // recipe cannot set it.
    l.length = f.Number("length", -1.0, 0.0, 3600.0, true);
    l.bend = f.Number("bend", 0.0, -48.0, 48.0);
    l.density = f.Number("density", 0.0, 0.0, nyquist);
    if (l.wave == Wave::Crackle && !(l.density > 0.0))
        Fail(where, "crackle needs a density above 0");
    l.gain = f.Number("gain", 1.0, 0.0, 100.0);
    if (f.Has("env")) ParseEnvelope(f.At("env"), l.env, where);
    l.lowpass = f.Number("lowpass", 0.0, 0.0, nyquist);
    l.highpass = f.Number("highpass", 0.0, 0.0, nyquist);
    ReadPair(f, "tremolo", l.tremoloRate, l.tremoloDepth, 1000.0, 1.0);
    ReadPair(f, "vibrato", l.vibratoRate, l.vibratoDepth, 1000.0, 24.0);
    l.repeat = static_cast<int>(f.Number("repeat", 1.0, 1.0, 10000.0));
    l.every = f.Number("every", 0.0, 0.0, clipLength);
    // Must follow the read of length above. Notes in a sequence then last one step each, while a
    // single note keeps -1 and runs to the clip's end.
    if (f.Has("length") == false && l.notes.size() > 1) l.length = l.step;
    return l;
}

ClipRecipe ParseClip(const json& v, std::size_t index, double nyquist) {
    std::string where = fmt::format("clip {}", index);
    // Looks for the name before Fields checks the object, so that even an unknown field is
    // reported with the clip's name rather than its index, which counts from 0.
    if (v.is_object() && v.contains("name") && v["name"].is_string())
        where = fmt::format("clip '{}'", v["name"].get<std::string>());
    const Fields f(v, where,
                   {"name", "note", "length", "peak", "loop", "loopFade", "seed", "layers"});
    ClipRecipe c;
    c.name = f.Text("name");
    CheckName(c.name, where);
    c.length = f.Required("length", 0.0, 600.0, true);
    c.peakDb = f.Number("peak", -3.0, -60.0, 0.0);
    c.loop = f.Flag("loop", false);
    c.loopFade = f.Number("loopFade", 0.05, 0.0, c.length / 2.0);
    // Mixing in the name gives clips with equal seed numbers different randomness. Renaming a clip
    // changes its seed; moving it in the list does not.
    c.seed = HashName(c.name) ^ static_cast<std::uint64_t>(f.Number("seed", 0.0, 0.0, 1e9));
    if (!f.Has("layers") || !f.At("layers").is_array() || f.At("layers").empty())
        Fail(where, "layers must be a non-empty list");
    std::size_t i = 0;
    for (const json& l : f.At("layers"))
        c.layers.push_back(
            ParseLayer(l, fmt::format("{} layer {}", where, ++i), c.length, nyquist));
    return c;
}

}  // namespace

std::int64_t LengthInSamples(const ClipRecipe& clip, int sampleRate) {
    // Rounds to the nearest frame: 0.33335 s at 8000 Hz is 2666.8, so 2667 frames.
    return std::llround(clip.length * sampleRate);
}

double NoteFrequency(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0;
    int semis = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        semis += 1, ++i;
    else if (name[i] == 'b')
        semis -= 1, ++i;
    // Exactly one octave digit, 0 to 8, must end the name. The length test comes first and rejects
    // "A#", where no digit is left.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0;
    // Octaves start at C, and A4 gives 12 * 5 + 9 = 69, the 440 Hz reference. C#5 gives 73, four
    // semitones higher, about 554.4 Hz. Cb4 gives 59, the same as B3.
    const int midi = 12 * (name[i] - '0' + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool ParseSoundBook(const nlohmann::json& doc, SoundBook& book, std::string& error) {
    try {
        const Fields f(doc, "", {"sampleRate", "clips"});
        book.sampleRate = static_cast<int>(f.Number("sampleRate", 44100.0, 8000.0, 192000.0));
        if (!f.Has("clips") || !f.At("clips").is_array()) Fail("", "clips must be a list");
        // Drops clips from an earlier call. After a failure the book may hold the clips read so
        // far.
        book.clips.clear();
        std::size_t i = 0;
        for (const json& c : f.At("clips")) {
            book.clips.push_back(ParseClip(c, i++, book.sampleRate / 2.0));
            // Compares the new clip with those before it, as two clips of one name would write the
            // same file.
            for (std::size_t k = 0; k + 1 < book.clips.size(); ++k)
                if (book.clips[k].name == book.clips.back().name)
                    Fail("", fmt::format("clip '{}' is defined twice", book.clips.back().name));
        }
        return true;
    } catch (const BadRecipe& e) {
        error = e.message;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return false;
}

}  // namespace hw::assetgen

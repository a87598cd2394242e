#pragma once
// Sound recipes: what the synthesiser reads from sounds.json.
//
// A clip has an exact length, a target peak level and layers that are summed.
// A layer plays one oscillator as a single note (optionally swept), or as a
// sequence of notes one `step` apart, shaped by an ADSR envelope and one-pole
// filters, optionally repeated. ParseSoundBook checks every value and names
// the first bad one; it never throws.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace hw::assetgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Crackle };

struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.0;     // seconds
    double sustain = 1.0;   // level 0..1
    double release = 0.01;  // seconds, ending with the note
};

struct Note {
    double freq = 0.0;  // Hz; 0 for a rest
};

struct Layer {
    Wave wave = Wave::Sine;
    std::vector<Note> notes;  // one note unless the recipe lists "notes"
    double step = 0.0;        // seconds from one note to the next
    double start = 0.0;       // seconds into the clip
    double length = -1.0;     // each note's length; < 0: to the clip's end, or `step`
    double toFreq = 0.0;      // a single note sweeps to this (Hz) when > 0
    double bend = 0.0;        // every note sweeps by this many semitones
    double density = 0.0;     // crackle: clicks per second
    double gain = 1.0;
    Envelope env;
    double lowpass = 0.0;                          // Hz, 0 = off
    double highpass = 0.0;                         // Hz, 0 = off
    double tremoloRate = 0.0, tremoloDepth = 0.0;  // Hz, 0..1
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
    int repeat = 1;                                // times the whole pattern plays
    double every = 0.0;                            // seconds between repeats; 0 = pattern length
};

struct ClipRecipe {
    std::string name;  // file name without ".wav"
    double length = 0.0;
    double peakDb = -3.0;
    bool loop = false;       // the end runs seamlessly into the start
    double loopFade = 0.05;  // seconds of crossfade that make the seam
    std::uint64_t seed = 0;
    std::vector<Layer> layers;
};

struct SoundBook {
    int sampleRate = 44100;
    std::vector<ClipRecipe> clips;
};

// The exact number of frames a clip has at `sampleRate`.
std::int64_t LengthInSamples(const ClipRecipe& clip, int sampleRate);

// Fills `book` from the recipe document. On the first bad value returns false
// and sets `error` to a message naming the clip, the layer and the field.
bool ParseSoundBook(const nlohmann::json& doc, SoundBook& book, std::string& error);

// "A4" -> 440, "C#5", "Eb3"...; returns 0 for a name that is not a note.
double NoteFrequency(const std::string& name);

}  // namespace hw::assetgen

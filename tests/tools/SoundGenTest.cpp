// The synthesiser: the clips the build made, the tool's refusals, and what
// a recipe's pitch and timing fields do to the samples.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "Synth.h"
#include "ToolRun.h"

namespace {

using hwtools::ReadRecipes;
using hwtools::ScratchTest;
namespace fs = std::filesystem;

// Checks sound synthesis from two sides. Recipes in sounds.json are compared with WAV files in the
// generated assets folder, which must be built beforehand, and the scratch-folder tests run the
// generator program itself, once on the real recipes and then on broken ones. The Synth tests need
// no files or processes: Render parses a recipe held in a string and returns float samples, which
// are judged by counting zero crossings or by peak level within a time window. Times become sample
// positions at 44100 Hz.
const fs::path kSounds = fs::path(HW_GENERATED_ASSETS_DIR) / "sounds";

struct Wav {
    // Has to be zeroed before sf_open reads a file: libsndfile fills it from the header and
    // expects format to be 0 on entry.
    SF_INFO info{};
    std::vector<short> samples;
};

bool ReadWav(const fs::path& path, Wav& wav) {
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &wav.info);
    if (f == nullptr) return false;
    // A frame holds one sample per channel, and sf_read_short counts single samples, so the buffer
    // is sized by frames times channels.
    wav.samples.resize(static_cast<std::size_t>(wav.info.frames * wav.info.channels));
    sf_read_short(f, wav.samples.data(), static_cast<sf_count_t>(wav.samples.size()));
    sf_close(f);
    return true;
}

// Level of the loudest sample against full scale: a peak of 23198 gives 20 * log10(23198 / 32768),
// about -3 dB. Widening to int first lets -32768 become 32768. A clip of zeros gives minus
// infinity, which fails the caller's tolerance.
double PeakDb(const std::vector<short>& s) {
    int peak = 0;
    for (short x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return 20.0 * std::log10(peak / 32768.0);
}

TEST(GeneratedClips, HaveTheLengthAndPeakTheirRecipesAsk) {
    const auto recipes = ReadRecipes("sounds.json");
    // With no clips the loop below would pass without checking anything.
    ASSERT_FALSE(recipes["clips"].empty());
    for (const auto& clip : recipes["clips"]) {
        const std::string name = clip["name"];
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(ReadWav(kSounds / (name + ".wav"), wav));
        EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(wav.info.channels, 1);
        EXPECT_EQ(wav.info.samplerate, 44100);
        // Recipe lengths are in seconds and round to the nearest frame, so 0.25 s must give 11025
        // frames.
        EXPECT_EQ(wav.info.frames, std::llround(clip["length"].get<double>() * 44100));
        // A recipe that names no peak is held to -3 dB.
        EXPECT_NEAR(PeakDb(wav.samples), hwtools::FieldOr(clip, "peak", -3.0), 0.5);
    }
}

// A loop's wrap from last sample to first must be no bigger a step than the
// clip takes anywhere else (or happen at silence); a one-shot starts and stops
// at silence, so neither clicks.
TEST(GeneratedClips, LoopsWrapSmoothlyAndOneShotsStartAndEndSilent) {
    int loops = 0;
    const auto recipes = ReadRecipes("sounds.json");
    for (const auto& clip : recipes["clips"]) {
        const std::string name = clip["name"];
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(ReadWav(kSounds / (name + ".wav"), wav));
        const auto& s = wav.samples;
        // A recipe without a loop field counts as a one-shot, and its end samples must be exactly
        // zero, not merely quiet.
        if (!hwtools::FieldOr(clip, "loop", false)) {
            EXPECT_EQ(s.front(), 0);
            EXPECT_EQ(s.back(), 0);
            continue;
        }
        ++loops;
        std::vector<int> steps;
        // Shorts promote to int before the subtraction, so even a full-scale jump of 65535 fits.
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Only one rank is needed, so a full sort is avoided. A clip of 44100 samples has 44099
        // steps and takes index 43658; the largest 1% of jumps, such as sharp attacks, therefore
        // cannot loosen the limit for the wrap.
        std::nth_element(steps.begin(),
                         steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                         steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        const int wrap = std::abs(s.front() - s.back());
        // 300 out of 32768 is about -41 dB. With both ends that low the wrap passes whatever the
        // clip's typical step is.
        const bool bothQuiet = std::abs(s.front()) < 300 && std::abs(s.back()) < 300;
        EXPECT_TRUE(bothQuiet || wrap <= typical)
            << "wrap step " << wrap << ", 99th percentile step " << typical;
    }
    // Fails when no recipe is marked as a loop, since the wrap check would then never have run.
    EXPECT_GT(loops, 0);
}

using SoundGenRun = ScratchTest;

// Anything that varies between runs, such as a random seed taken from the clock, would show up as
// a difference from the build's files. Comparing inside EXPECT_TRUE keeps binary contents out of
// the failure message.
TEST_F(SoundGenRun, MakesTheSameBytesEveryTime) {
    const auto out = dir / "sounds";
    const auto result = Run(HW_SOUNDGEN, fs::path(HW_ASSETGEN_DIR) / "sounds.json", out);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto recipes = ReadRecipes("sounds.json");
    for (const auto& clip : recipes["clips"]) {
        const std::string file = clip["name"].get<std::string>() + ".wav";
        EXPECT_TRUE(hwtools::ReadText(out / file) == hwtools::ReadText(kSounds / file))
            << file << " differs";
    }
}

// One refusal case: `what` labels the failure trace, and `recipes` is the full text of the input
// file handed to the tool.
struct BadRecipe {
    const char* what;
    const char* recipes;
    const char* message;  // part of the one error line
};

// Messages are matched as substrings, so an entry may pin the clip and layer prefix or just the
// telling words. Layers count from 1 in the expected text.
const BadRecipe kBadRecipes[] = {
    {"negative length",
     R"({"clips":[{"name":"a","length":-1,"layers":[{"osc":"sine","freq":440}]}]})",
     "clip 'a': length must be more than 0"},
    {"zero length", R"({"clips":[{"name":"a","length":0,"layers":[{"osc":"sine","freq":440}]}]})",
     "clip 'a': length must be more than 0"},
    {"unknown oscillator",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"sqare","freq":440}]}]})",
     "clip 'a' layer 1: unknown oscillator 'sqare'"},
    {"misspelt field",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"sine","freq":440,"lowpas":300}]}]})",
     "unknown field 'lowpas'"},
    {"peak above full scale",
     R"({"clips":[{"name":"a","length":1,"peak":3,"layers":[{"osc":"sine","freq":440}]}]})",
     "peak must be at least -60 and at most 0"},
    {"frequency above Nyquist",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"sine","freq":30000}]}]})",
     "is not a frequency below 22050 Hz"},
    {"not a note",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"saw","notes":["C4","H4"],"step":0.1}]}]})",
     "'\"H4\"' is not a frequency"},
    {"short envelope",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"sine","freq":440,"env":[0.1,0.2]}]}]})",
     "env must be [attack, decay, sustain, release]"},
    {"crackle without density",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"crackle"}]}]})",
     "crackle needs a density"},
    {"no layers", R"({"clips":[{"name":"a","length":1,"layers":[]}]})",
     "layers must be a non-empty list"},
    {"same name twice",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"noise"}]},{"name":"a","length":1,"layers":[{"osc":"noise"}]}]})",
     "clip 'a' is defined twice"},
    {"silent",
     R"({"clips":[{"name":"a","length":1,"layers":[{"osc":"sine","freq":440,"gain":0}]}]})",
     "clip 'a' renders to silence"},
    {"file name with a path",
     R"({"clips":[{"name":"../a","length":1,"layers":[{"osc":"noise"}]}]})",
     "name must be lower-case letters"},
    {"not JSON", R"({"clips":[{"name":"a",)", "is not valid JSON"},
};

TEST_F(SoundGenRun, RefusesBadRecipesWithOneClearLine) {
    // The cases share one scratch folder; ExpectRefused deletes its output folder after each, so
    // no case sees what another wrote.
    for (const auto& bad : kBadRecipes) {
        SCOPED_TRACE(bad.what);
        ExpectRefused(HW_SOUNDGEN, bad.recipes, bad.message, "a.wav");
    }
}

// Renders one clip of a recipe written in the file's own language.
std::vector<float> Render(const std::string& clipJson) {
    hw::assetgen::SoundBook book;
    std::string error;
    // ASSERT macros need a void function, so a failed parse is recorded and execution carries on.
    // That is why the clip list is tested before its first element is used; an empty book yields
    // an empty vector.
    EXPECT_TRUE(hw::assetgen::ParseSoundBook(
        nlohmann::json::parse(R"({"clips":[)" + clipJson + "]}"), book, error))
        << error;
    std::vector<float> out;
    if (!book.clips.empty()) {
        EXPECT_TRUE(hw::assetgen::RenderClip(book.clips[0], book.sampleRate, out, error)) << error;
    }
    return out;
}

// Counts upward passes through zero between two times in seconds. A simple wave makes one per
// cycle, so the count is near frequency times window length. Testing below zero, then zero or
// above, counts a sample that lands exactly on zero once.
int RisingCrossings(const std::vector<float>& s, double from, double to) {
    int n = 0;
    const auto a = static_cast<std::size_t>(from * 44100),
               b = std::min(s.size(), static_cast<std::size_t>(to * 44100));
    // Each step looks back one sample, so index 0 can't be a starting point.
    for (std::size_t i = std::max<std::size_t>(a, 1); i < b; ++i)
        n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n;
}

// At 441 Hz a cycle is exactly 100 samples, and one second holds 441 of them. The tolerance of 2
// covers a cycle lost at the edges, for instance the opening rise, which has no negative sample
// before it.
TEST(Synth, EveryPitchedOscillatorPlaysItsFrequency) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        SCOPED_TRACE(wave);
        const auto s = Render(
            fmt::format(R"({{"name":"t","length":1,"layers":[{{"osc":"{}","freq":441}}]}})", wave));
        EXPECT_NEAR(RisingCrossings(s, 0.0, 1.0), 441, 2);
    }
    const auto noise = Render(R"({"name":"t","length":1,"layers":[{"osc":"noise"}]})");
    // Samples with independent random signs would rise through zero about a quarter of the time,
    // near 11025 a second, so 5000 leaves a wide margin.
    EXPECT_GT(RisingCrossings(noise, 0.0, 1.0), 5000);
}

TEST(Synth, SweepsRunFromTheFrequencyToTheTarget) {
    const auto s =
        Render(R"({"name":"t","length":1,"layers":[{"osc":"sine","freq":200,"to":800}]})");
    // 200 Hz for 0.05 s is 10 cycles.
    EXPECT_NEAR(RisingCrossings(s, 0.0, 0.05), 10, 2);
    // A steady 800 Hz would give 40 cycles here, but the pitch is still climbing during the
    // window, hence 39. The tolerance accepts both a linear and an exponential sweep.
    EXPECT_NEAR(RisingCrossings(s, 0.95, 1.0), 39, 2);
}

TEST(Synth, NotesRestsAndRepeatsLandOnTime) {
    // Sounds at 0-0.1, 0.4-0.5 (after a rest), then the same 0.6 s later.
    const auto s = Render(
        R"({"name":"t","length":1.2,"layers":[{"osc":"sine","notes":["A4","-","A4"],"step":0.2,"length":0.1,"repeat":2,"every":0.6}]})");
    // Peak magnitude within a window. It does not clamp to the clip's end, so windows have to stay
    // inside the 1.2 s rendered.
    auto loudest = [&](double from, double to) {
        float m = 0.0f;
        for (auto i = static_cast<std::size_t>(from * 44100);
             i < static_cast<std::size_t>(to * 44100); ++i)
            m = std::max(m, std::abs(s[i]));
        return m;
    };
    // Each window begins 0.02 s into a note and stops 0.02 s before its end, keeping clear of any
    // fade at the edges.
    for (double on : {0.02, 0.42, 0.62, 1.02})
        EXPECT_GT(loudest(on, on + 0.06), 0.3f) << "at " << on;
    // These fall in the gaps after each 0.1 s note and demand exact zeros, so a note that rings
    // past its length fails.
    for (double off : {0.11, 0.51, 0.71, 1.11})
        EXPECT_EQ(loudest(off, off + 0.08), 0.0f) << "at " << off;
}

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
    // Semitones count from A4: C4 is 9 below, 440 * 2^(-9/12) = 261.626, and C#5 is 4 above,
    // 554.365.
    const std::pair<const char*, double> kNotes[] = {{"A4", 440.0},    {"C4", 261.626},
                                                     {"C#5", 554.365}, {"Eb3", 155.563},
                                                     {"B0", 30.868},   {"G8", 6271.93}};
    for (const auto& [name, hz] : kNotes)
        EXPECT_NEAR(hw::assetgen::NoteFrequency(name), hz, 0.01) << name;
    // A name that can't be read yields 0 rather than an error. Case matters, an octave digit is
    // required, and C9 is refused although G8 is accepted.
    for (const char* bad : {"H4", "A", "A#", "a4", "C9", "C#", "Cb45"})
        EXPECT_EQ(hw::assetgen::NoteFrequency(bad), 0.0) << bad;
}

}  // namespace

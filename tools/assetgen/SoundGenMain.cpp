// hw_soundgen RECIPES.json OUT_DIR
// Writes every clip of the recipe file as OUT_DIR/<name>.wav (16-bit PCM mono).
// Exits with 1 and one line on stderr on the first bad recipe or failed write.
#include <sndfile.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "OutputDir.h"
#include "RecipeFile.h"
#include "Synth.h"

namespace {

// Writes the samples as one channel, so the item count libsndfile returns can be compared directly
// with the number of samples.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate,
              std::string& error) {
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float x) {
        // Rounded and clamped before narrowing, so a sample beyond full scale saturates instead of
        // wrapping: 1.0 gives 32767, 1.2 also 32767, and -1.0 gives -32767.
        return static_cast<short>(std::clamp(std::lround(x * 32767.0), -32767L, 32767L));
    });
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // No handle exists after a failed open, so the null argument asks for the library's last
        // open error.
        error = fmt::format("cannot write {}: {}", path.string(), sf_strerror(nullptr));
        return false;
    }
    const auto written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(file);
    if (written != static_cast<sf_count_t>(pcm.size())) {
        error = fmt::format("short write to {}", path.string());
        return false;
    }
    return true;
}

int Fail(const std::string& message) {
    fmt::print(stderr, "hw_soundgen: {}\n", message);
    return 1;
}

}  // namespace

// The whole book is parsed before the output directory is touched, so a bad recipe file changes
// nothing on disk. A clip that fails later leaves the ones before it written.
int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: hw_soundgen RECIPES.json OUT_DIR");
    nlohmann::json doc;
    std::string readError;
    if (!hw::assetgen::ReadRecipeFile(argv[1], doc, readError)) return Fail(readError);

    hw::assetgen::SoundBook book;
    std::string error;
    if (!hw::assetgen::ParseSoundBook(doc, book, error))
        return Fail(fmt::format("{}: {}", argv[1], error));

    const std::filesystem::path outDir = argv[2];
    std::error_code ec;
    // The error_code overload reports failure without throwing; a directory that already exists is
    // no error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) return Fail(fmt::format("cannot create {}: {}", outDir.string(), ec.message()));
    std::set<std::string> written;
    for (const auto& clip : book.clips) {
        std::vector<float> samples;
        if (!hw::assetgen::RenderClip(clip, book.sampleRate, samples, error)) return Fail(error);
        if (!WriteWav(outDir / (clip.name + ".wav"), samples, book.sampleRate, error))
            return Fail(error);
        written.insert(clip.name);
    }
    // Reached only when every clip was written, so a failed run never gets to the clean-up with a
    // partial set of names.
    hw::assetgen::RemoveStale(outDir, ".wav", written);
    return 0;
}

#include "platform/render/Texture2D.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#include <thread>

#include "platform/device/Threads.h"
#include "platform/log/Debug.h"

namespace hw {
namespace {

// Rounds to the nearest byte: 0.5 becomes 127.5, then 128. Values outside 0..1 saturate.
std::uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN reads as 0
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

// The pixels of a file already measured at `width` x `height`: false with the
// fault's words in `error` when its body does not decode to that size.
bool ReadPixels(const std::string& path, int width, int height, std::vector<std::uint8_t>& out,
                std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    // A body that does not decode leaves the size unset: say so, not that the file changed.
    if (!data) {
        const char* why = stbi_failure_reason();
        error = std::string("cannot decode image: ") + (why ? why : "unknown format");
        return false;
    }
    if (w != width || h != height) {
        stbi_image_free(data);
        error = "the file changed since it was read";
        return false;
    }
    // Decoded rows run top-down; ours run bottom-up.
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>(h - 1 - y) * row, row,
                    out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    stbi_image_free(data);
    return true;
}

// A few threads for the decoding started ahead; none in a build without threads,
// where each job runs as it is handed in.
class DecodeWorkers {
public:
    static DecodeWorkers& Get() {
        static DecodeWorkers workers;
        return workers;
    }

    void Run(std::function<void()> job) {
        if constexpr (!kHaveThreads) {
            job();
        } else {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (threads_.empty()) {
                    const unsigned cores = std::thread::hardware_concurrency();
                    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
                    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
                }
                jobs_.push_back(std::move(job));
            }
            wake_.notify_one();
        }
    }

    ~DecodeWorkers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    DecodeWorkers() = default;

    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

std::atomic<bool> decodeAhead{false};

}  // namespace

// One file's decoding handed to the workers. Whoever comes first does it: a worker,
// or the texture itself when its pixels are asked for before a worker got to it.
struct Texture2D::Decoding {
    enum class Stage { Queued, Running, Done };

    Decoding(std::string p, int w, int h) : path(std::move(p)), width(w), height(h) {}

    // Called by a worker: nothing to do when the texture began it (or gave it up).
    void Run() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stage != Stage::Queued) return;
            stage = Stage::Running;
        }
        std::vector<std::uint8_t> px;
        std::string why;
        const bool read = ReadPixels(path, width, height, px, why);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ok = read;
            if (!dropped) {
                pixels = std::move(px);
                error = std::move(why);
            }
            stage = Stage::Done;
        }
        done.notify_all();
    }

    // The pixels, decoded here if no worker has begun (or its work was given back);
    // waits for one that has begun.
    bool Take(std::vector<std::uint8_t>& out, std::string& why) {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return stage != Stage::Running; });
        const bool own = stage == Stage::Queued || taken || dropped;
        stage = Stage::Done;
        taken = true;
        if (own) {
            lock.unlock();
            return ReadPixels(path, width, height, out, why);
        }
        out = std::move(pixels);
        why = std::move(error);
        return ok;
    }

    // Nobody waits for them (the texture's pixels were replaced, or decoding ahead
    // ended): a queued job is skipped, and finished pixels given back.
    void Drop() {
        std::lock_guard<std::mutex> lock(mutex);
        if (stage == Stage::Queued) stage = Stage::Done;
        dropped = true;
        std::vector<std::uint8_t>().swap(pixels);
    }

    const std::string path;
    const int width, height;
    std::mutex mutex;
    std::condition_variable done;
    Stage stage = Stage::Queued;
    bool taken = false;
    bool dropped = false;
    bool ok = false;
    std::vector<std::uint8_t> pixels;
    std::string error;
};

namespace {

// Every decoding started ahead and perhaps not yet taken.
std::mutex startedMutex;
std::vector<std::weak_ptr<void>> started;

}  // namespace

void Texture2D::DecodeAhead(bool on) {
    decodeAhead = on;
    if (on) return;
    std::vector<std::weak_ptr<void>> all;
    {
        std::lock_guard<std::mutex> lock(startedMutex);
        all.swap(started);
    }
    for (const std::weak_ptr<void>& w : all)
        if (auto d = std::static_pointer_cast<Decoding>(w.lock())) d->Drop();
    // The workers' allocations sit in heaps of their own, which the allocator keeps
    // after the pixels are given back (the uploaded ones were, at their upload).
#ifdef __GLIBC__
    if (!all.empty()) malloc_trim(0);
#endif
}

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = px[i % 4];
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& fullPath, std::string& error) {
    int w = 0, h = 0, n = 0;
    if (!stbi_info(fullPath.c_str(), &w, &h, &n) || w < 1 || h < 1 ||
        static_cast<long long>(w) * h > INT_MAX / 4) {
        const char* why = stbi_failure_reason();
        error = why ? std::string("cannot decode image: ") + why : "cannot read " + fullPath;
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>();
    tex->width_ = w;
    tex->height_ = h;
    tex->pending_ = fullPath;
    tex->source_ = fullPath;
    if (decodeAhead) {
        tex->ahead_ = std::make_shared<Decoding>(fullPath, w, h);
        {
            std::lock_guard<std::mutex> lock(startedMutex);
            started.push_back(tex->ahead_);
        }
        DecodeWorkers::Get().Run([job = tex->ahead_] { job->Run(); });
    }
    return tex;
}

void Texture2D::Decode() const {
    if (pending_.empty()) return;
    const std::string path = std::move(pending_);
    pending_.clear();
    const std::shared_ptr<Decoding> ahead = std::move(ahead_);
    ahead_.reset();
    std::string error;
    if (ahead ? ahead->Take(pixels_, error) : ReadPixels(path, width_, height_, pixels_, error))
        return;
    Debug::LogError("Texture '" + path + "': " + error + "; drawn white");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

void Texture2D::ReleasePixels() const {
    if (source_.empty() || !pending_.empty()) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    pending_ = source_;
}

Color Texture2D::GetPixel(int x, int y) const {
    Decode();
    // A default-constructed texture has no pixels, and clamping to width - 1 would give a bad
    // range.
    if (pixels_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                      static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Decode();
    source_.clear();
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

bool Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pending_.clear();
    if (ahead_) ahead_->Drop();
    ahead_.reset();
    source_.clear();
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

}  // namespace hw

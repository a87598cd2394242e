// Fuzz target: any bytes as a sequence of operations on the saved-settings store,
// checked against a model in memory. Every value must read back as the kind and
// value last set, deletes must stick, and a store dropped and reopened from its
// file must hold exactly what the model holds (dropping saves what is pending).

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include "platform/log/Debug.h"
#include "platform/store/PrefsStore.h"

namespace {

using Model = std::map<std::string, std::variant<int, float, std::string>>;

// Hands out the fuzz input piece by piece. Past the end, Byte gives 0 and Bytes gives what is
// left, so an operation cut short still runs with defined values.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint32_t Word() {
        std::uint32_t w = 0;
        // The first byte is the highest: 0, 0, 1, 2 reads as 258.
        for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
        return w;
    }
    std::string Bytes(std::size_t n) {
        // The inner min keeps the subtraction from wrapping around, so n never exceeds the bytes
        // that remain.
        n = std::min(n, size - std::min(size, at));
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
};

const std::string& Path() {
    static const std::string path = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(base) + "/hw-store-fuzz-" + std::to_string(getpid()) + ".sqlite";
    }();
    return path;
}

void RemoveFiles() {
    // SQLite may keep a write-ahead log, shared memory or a journal beside the database, and one
    // left over must not meet a fresh file. Removing a file that isn't there does no harm.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((Path() + suffix).c_str());
}

[[noreturn]] void Fault(const std::string& what, const std::string& key) {
    // Keys may contain NULs and other unprintable bytes, so only the length is printed.
    std::fprintf(stderr, "store fuzz: %s (key of %zu bytes)\n", what.c_str(), key.size());
    std::abort();
}

// Asks for the key as all three kinds, whatever was stored. Only the kind last set may give its
// value and the others must give the default: after SetInt of 5, GetInt returns 5 but GetFloat
// must return 2.5. HasKey covers the case where a stored value happens to equal the default.
void CheckKey(const hw::PrefsStore& store, const Model& model, const std::string& key) {
    auto it = model.find(key);
    if (store.HasKey(key) != (it != model.end())) Fault("HasKey disagrees with the model", key);
    const int* i = it == model.end() ? nullptr : std::get_if<int>(&it->second);
    const float* f = it == model.end() ? nullptr : std::get_if<float>(&it->second);
    const std::string* s = it == model.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (store.GetInt(key, 17) != (i ? *i : 17)) Fault("GetInt gave another value", key);
    float got = store.GetFloat(key, 2.5f);
    if (!(got == (f ? *f : 2.5f))) Fault("GetFloat gave another value", key);
    if (store.GetString(key, "default") != (s ? *s : std::string("default")))
        Fault("GetString gave another value", key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    // The model starts out empty, so the store must too.
    RemoveFiles();
    Reader in{data, size};
    // The explicit length of 7 keeps the NUL and the text after it, where a plain literal would
    // end at "nul".
    const std::string pool[] = {"Money", "", std::string("nul\0key", 7), "x'); DROP TABLE prefs;--",
                                "\"quoted\"", "Chair0_PosX"};
    Model model;
    auto store = hw::PrefsStore::Open(Path());
    if (!store->SavingEnabled()) return 0;  // no writable temp folder: nothing to check
    for (int op = 0; op < 64 && in.more(); ++op) {
        std::uint8_t code = in.Byte();
        // The high bit selects a key of up to 23 bytes from the input, otherwise one of the six
        // fixed keys is used, so operations often meet on the same key. The operation comes from
        // the same byte: 0x85 is 133, which takes a key from the input and, with remainder 3,
        // deletes it.
        std::string key = code & 0x80 ? in.Bytes(in.Byte() % 24) : pool[in.Byte() % 6];
        switch (code % 10) {
            case 0: {
                int v = static_cast<int>(in.Word());
                store->SetInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                std::uint32_t bits = in.Word();
                float v;
                std::memcpy(&v, &bits, sizeof v);
                store->SetFloat(key, v);
                // For a NaN the model keeps what it had, so the later checks expect SetFloat to
                // have left the key unchanged. It also keeps NaN out of the equality test in
                // CheckKey.
                if (!std::isnan(v)) model[key] = v;
                break;
            }
            case 2: {
                std::size_t length = in.Byte();
                // Length 255 stands for a 100000-byte value, so a few input bytes are enough to
                // test a large one.
                std::string v = length == 255 ? std::string(100000, 'L') : in.Bytes(length);
                store->SetString(key, v);
                model[key] = v;
                break;
            }
            case 3:
                store->DeleteKey(key);
                model.erase(key);
                break;
            case 4:
                // Only one byte value in eight clears everything, which gives the store a chance
                // to fill up between clears.
                if (in.Byte() % 8 == 0) {
                    store->DeleteAll();
                    model.clear();
                }
                break;
            case 5:
                if (!store->Save()) Fault("Save failed on a writable file", key);
                if (store->HasPendingChanges()) Fault("changes still pending after a good Save", key);
                break;
            case 6:
            case 7: {
                // The old store has to be gone before the file is opened again, or its pending
                // changes would not be there to read.
                store.reset();  // saves what is pending
                store = hw::PrefsStore::Open(Path());
                if (!store->SavingEnabled()) Fault("the reopened store turned saving off", key);
                for (const auto& [k, v] : model) CheckKey(*store, model, k);
                break;
            }
            default:
                // Codes 8 and 9 check a key that may be absent from the model, which is how a
                // deleted key that came back is noticed.
                CheckKey(*store, model, key);
        }
    }
    for (const auto& [k, v] : model) CheckKey(*store, model, k);
    // Dropping the store still saves to the file, so it comes before the files are removed.
    store.reset();
    RemoveFiles();
    return 0;
}

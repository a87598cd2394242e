// The "settings" block of a scene file.

#include <charconv>

#include "platform/loader/internal/TreeReader.h"
#include "platform/loader/internal/ValueReader.h"
#include "platform/objects/LayerMask.h"

namespace hw::loader {
namespace {

// Lives on the stack of ReadSettings for one block, so its two references must outlive it. A fault
// is only added to the report and reading goes on with the next key, so one pass can name several
// mistakes.
struct SettingsReader {
    const Origin& at;
    LoadReport& report;

    void Fail(const std::string& pointer, std::string text) {
        report.Add(at.file, pointer, std::move(text));
    }
    template <class T>
    bool Get(const Json& j, const std::string& pointer, ValueKind kind, T& out) {
        // The null resolver and the false flag mean no object references and no asset file checks
        // here. The description carries nothing but a kind, so only kinds that need no registered
        // type can be read. When ReadValue fails, out keeps the value it had.
        ValueContext ctx{at.file, &report, nullptr, false};
        Value v;
        if (!ReadValue(j, {kind, {}, {}, {}}, pointer, ctx, v)) return false;
        // ReadValue stores a Float as a double, so As<float>() would not find it; the number is
        // taken through ToNumber and narrowed.
        if constexpr (std::is_same_v<T, float>) {
            double d = 0;
            v.ToNumber(d);
            out = static_cast<float>(d);
        } else if (const T* p = v.As<T>()) {
            out = *p;
        }
        return true;
    }

    // Keys are layer numbers written as text. A bad entry is reported under its own key and the
    // other entries are still read.
    void Layers(const Json& j, const std::string& p, SceneSettings& s) {
        if (!j.is_object()) return Fail(p, "layers map layer numbers to names, got " + KindOf(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string lp = PointerKey(p, it.key());
            int layer = -1;
            const std::string& key = it.key();
            // from_chars stops at the first character that is no digit, so the end must be checked
            // too: "8" gives 8, while "8a" stops at the "a" and is set back to -1, which the range
            // test below refuses.
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
            if (ec != std::errc() || end != key.data() + key.size()) layer = -1;
            // The order of the tests matters: the number is known to be in range before
            // LayerToName sees it, and the value is known to be a string before it is read as one.
            // Layers 0, 1, 2, 4 and 5 may only repeat their built-in name, which stores nothing;
            // layer 3 and those from 6 up are stored.
            if (layer < 0 || layer >= LayerMask::kCount)
                Fail(lp, "'" + it.key() + "' is not a layer number from 0 to 31");
            else if (!it->is_string() || it->get<std::string>().empty())
                Fail(lp, "a layer name is a non-empty string");
            else if (layer <= 5 && layer != 3 &&
                     LayerMask::LayerToName(layer) != it->get<std::string>())
                Fail(lp, "layer " + it.key() + " is built in as '" + LayerMask::LayerToName(layer) +
                             "' and cannot be renamed");
            else if (layer > 5 || layer == 3)
                s.layerNames.emplace_back(layer, it->get<std::string>());
        }
    }

    void Fog(const Json& j, const std::string& p, FogSettings& fog) {
        if (!j.is_object()) return Fail(p, "expected an object, got " + KindOf(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string fp = PointerKey(p, it.key());
            const std::string& k = it.key();
            if (k == "enabled") Get(*it, fp, ValueKind::Bool, fog.enabled);
            else if (k == "color") Get(*it, fp, ValueKind::Color, fog.color);
            else if (k == "density") Get(*it, fp, ValueKind::Float, fog.density);
            else if (k == "start") Get(*it, fp, ValueKind::Float, fog.start);
            else if (k == "end") Get(*it, fp, ValueKind::Float, fog.end);
            else if (k == "mode") {
                // A value that is not a string becomes empty text, matches no mode and ends in the
                // same message as a misspelt one; fog.mode is then unchanged.
                std::string m = it->is_string() ? it->get<std::string>() : "";
                if (m == "Linear") fog.mode = FogMode::Linear;
                else if (m == "Exponential") fog.mode = FogMode::Exponential;
                else if (m == "ExponentialSquared") fog.mode = FogMode::ExponentialSquared;
                else Fail(fp, "fog mode is \"Linear\", \"Exponential\" or \"ExponentialSquared\"");
            } else {
                Fail(fp, "unknown fog setting '" + k + "'");
            }
        }
    }

    void Ambient(const Json& j, const std::string& p, SceneSettings& s) {
        if (!j.is_object()) return Fail(p, "expected an object, got " + KindOf(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string ap = PointerKey(p, it.key());
            if (it.key() == "color") Get(*it, ap, ValueKind::Color, s.ambientColor);
            else if (it.key() == "intensity") Get(*it, ap, ValueKind::Float, s.ambientIntensity);
            else Fail(ap, "unknown ambient setting '" + it.key() + "'");
        }
    }
};

}  // namespace

void TreeReader::ReadSettings(const Json& j, const Origin& at, SceneSettings& s) {
    SettingsReader r{at, report_};
    // This Fail is the reader's own and takes an Origin; r.Fail takes a pointer, so it can name a
    // key inside the block.
    if (!j.is_object()) return Fail(at, "expected an object, got " + KindOf(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string p = PointerKey(at.pointer, it.key());
        const std::string& k = it.key();
        // A key that is absent leaves its setting as the caller passed it in. The sky is read as
        // plain text, so its path is not checked here.
        if (k == "name") r.Get(*it, p, ValueKind::String, s.name);
        else if (k == "layers") r.Layers(*it, p, s);
        else if (k == "ambient") r.Ambient(*it, p, s);
        else if (k == "fog") r.Fog(*it, p, s.fog);
        else if (k == "sky") r.Get(*it, p, ValueKind::String, s.skyMaterial);
        else r.Fail(p, "unknown setting '" + k + "' (name, layers, ambient, fog, sky)");
    }
}

}  // namespace hw::loader

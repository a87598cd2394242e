#pragma once
// Renders sound recipes to samples.
#include <string>
#include <vector>

#include "SoundRecipe.h"

namespace hw::assetgen {

// Renders `clip` to exactly LengthInSamples(clip, sampleRate) mono samples in
// -1..1 whose largest magnitude is the recipe's peak level. A looping clip's
// last sample runs on into its first (the seam is crossfaded); a one-shot ends
// with a short fade so it never stops on a click. Returns false with `error`
// set when the recipe renders to silence.
bool RenderClip(const ClipRecipe& clip, int sampleRate, std::vector<float>& out,
                std::string& error);

}  // namespace hw::assetgen

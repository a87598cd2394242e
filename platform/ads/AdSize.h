#pragma once
// A placement's size in screen pixels (one pixel a density-independent point on
// the desktop). The three sizes the game asks for: the standard 320x50 banner,
// the 300x250 medium rectangle, and the anchored adaptive banner, whose height
// follows the screen of the current orientation.

namespace hw {

struct AdSize {
    int width = 320;
    int height = 50;

    // The standard banner's width, the width adaptive banners are usually asked for.
    static constexpr int kStandardWidth = 320;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    // An anchored adaptive banner `width` wide (clamped to 50..screen width) for the
    // orientation the screen has now: a tenth of the screen's height, at least 50
    // and at most 90 pixels (the range adaptive banners keep to).
    static AdSize CurrentOrientationAnchoredAdaptive(int width);

    constexpr bool operator==(const AdSize&) const = default;
};

}  // namespace hw

#pragma once
// The size of what is drawn to, in pixels. Headless runs use a fixed 1280x720
// unless told otherwise; the window keeps it in step with the drawable size.

namespace hw {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // Sizes below 1 are refused; the old size stays.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
};

}  // namespace hw

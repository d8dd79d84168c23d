#pragma once

#include "gfx/Rect.h"

namespace ui {

// The device screen: 320 × 480 points unless the tall 320 × 568 form is chosen, at a scale
// of pixels per point. The application frame leaves out the status bar when it shows.
class Screen {
public:
    static Screen& main();

    gfx::Rect bounds() const { return {0, 0, 320, tall_ ? 568.0 : 480.0}; }
    gfx::Rect applicationFrame() const;
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale > 0 ? scale : 1; }
    bool isTall() const { return tall_; }
    void setTall(bool tall) { tall_ = tall; }

    // Back to 320 × 480 at scale 1 (between tests).
    void reset() { *this = Screen(); }

private:
    bool tall_ = false;
    double scale_ = 1;
};

}  // namespace ui

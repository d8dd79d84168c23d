#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"
#include "ui/View.h"

// The page curled up over the page beneath it: the upper part shows the curled page as it
// looked (or a plain face without a look), down to a slanting fold whose turned-up back lies
// over the page beneath. Lets touches through to that page.
class AIMapPageCurlView : public ui::View {
public:
    // Where the fold meets the left and the right edge, as shares of the height; the back
    // reaches kBackDepth of the height below the fold.
    static constexpr double kFoldLeft = 0.36;
    static constexpr double kFoldRight = 0.52;
    static constexpr double kBackDepth = 0.13;

    AIMapPageCurlView(const gfx::Rect& frame, std::shared_ptr<gfx::Image> page);
    std::string className() const override { return "AIMapPageCurlView"; }
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    std::shared_ptr<gfx::Image> page_;
};

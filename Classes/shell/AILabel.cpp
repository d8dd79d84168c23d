/*
 * Clears the shadow colour while highlighted; the first highlight saves it, so repeated highlights
 * cannot overwrite the saved value.
 */
#include "shell/AILabel.h"

void AILabel::setHighlighted(bool highlighted) {
    if (highlighted) {
        if (!originalShadowColor_) originalShadowColor_ = shadowColor();
        setShadowColor(gfx::Color::clear());
    } else if (originalShadowColor_) {
        setShadowColor(*originalShadowColor_);
        originalShadowColor_.reset();
    }
    ui::Label::setHighlighted(highlighted);
}

/*
 * Stores drawing properties, forcing numeric ones into range where needed, and calls
 * DisplayState::noteChange after each store. Negative radii and widths become 0 and shadow opacity
 * is clamped to 0 through 1, so a corner radius of -4 is kept as 0. The change is noted even when
 * the new value equals the old.
 */
#include "ui/Layer.h"

#include <algorithm>

#include "ui/DisplayState.h"

namespace ui {

void Layer::setCornerRadius(double radius) { cornerRadius_ = std::max(0.0, radius); DisplayState::noteChange(); }
void Layer::setBorderWidth(double width) { borderWidth_ = std::max(0.0, width); DisplayState::noteChange(); }
void Layer::setBorderColor(const gfx::Color& color) { borderColor_ = color; DisplayState::noteChange(); }
void Layer::setMasksToBounds(bool masks) { masksToBounds_ = masks; DisplayState::noteChange(); }
void Layer::setShadowColor(const gfx::Color& color) { shadowColor_ = color; DisplayState::noteChange(); }
void Layer::setShadowOpacity(double opacity) { shadowOpacity_ = std::clamp(opacity, 0.0, 1.0); DisplayState::noteChange(); }
void Layer::setShadowOffset(gfx::Size offset) { shadowOffset_ = offset; DisplayState::noteChange(); }
void Layer::setShadowRadius(double radius) { shadowRadius_ = std::max(0.0, radius); DisplayState::noteChange(); }

}  // namespace ui

#pragma once

#include "ui/ImageView.h"

// The framework's image view; a class that interface files can name.
class RMUIImageView : public ui::ImageView {
public:
    RMUIImageView() = default;
    explicit RMUIImageView(const gfx::Rect& frame) : ui::ImageView(frame) {}
    std::string className() const override { return "RMUIImageView"; }
};

#pragma once

#include <memory>
#include <vector>

#include "ui/BarButtonItem.h"
#include "ui/NavigationBar.h"
#include "ui/View.h"

namespace ui {

// A bar of items laid out left to right; flexible spaces share the room left over.
class Toolbar : public View {
public:
    static constexpr double kHeight = 44;

    Toolbar();
    explicit Toolbar(const gfx::Rect& frame);

    std::string className() const override { return "Toolbar"; }

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    const gfx::Color& tintColor() const { return tintColor_; }
    void setTintColor(const gfx::Color& color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    bool setProperty(const std::string& name, const core::Value& value, std::string& error) override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> shown_;
    BarStyle barStyle_ = BarStyle::Default;
    gfx::Color tintColor_ = gfx::Color(0.43, 0.52, 0.64);
    bool translucent_ = false;
};

}  // namespace ui

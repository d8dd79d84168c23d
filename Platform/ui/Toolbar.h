#pragma once

#include <memory>
#include <vector>

#include "ui/BarButtonItem.h"
#include "ui/BarView.h"

namespace ui {

// A bar of items laid out left to right; flexible spaces share the room left over.
class Toolbar : public BarView {
public:
    Toolbar();
    explicit Toolbar(const gfx::Rect& frame);

    std::string className() const override { return "Toolbar"; }

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
};

}  // namespace ui

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Image.h"
#include "ui/Control.h"

namespace ui {

enum class SegmentedControlStyle { Plain = 0, Bordered = 1, Bar = 2, Bezeled = 3 };

// A row of segments with a title or an image each. A tap on an enabled segment selects it and
// sends value changed when the selection changed (every tap when momentary, which shows no
// lasting selection). Selecting in code sends nothing.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;

    SegmentedControl();
    explicit SegmentedControl(const std::vector<std::string>& titles);

    std::string className() const override { return "SegmentedControl"; }

    std::size_t numberOfSegments() const { return segments_.size(); }
    // An index past the end appends.
    void insertSegmentWithTitle(const std::string& title, std::size_t index, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<gfx::Image> image, std::size_t index, bool animated = false);
    void removeSegmentAtIndex(std::size_t index, bool animated = false);
    void removeAllSegments();

    void setTitle(const std::string& title, std::size_t segment);
    std::string titleForSegmentAtIndex(std::size_t segment) const;
    void setImage(std::shared_ptr<gfx::Image> image, std::size_t segment);
    std::shared_ptr<gfx::Image> imageForSegmentAtIndex(std::size_t segment) const;
    void setEnabled(bool enabled, std::size_t segment);
    bool isEnabledForSegmentAtIndex(std::size_t segment) const;
    // 0 sizes the segment automatically.
    void setWidth(double width, std::size_t segment);
    double widthForSegmentAtIndex(std::size_t segment) const;
    using Control::setEnabled;

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    gfx::Color tintColor() const;
    void setTintColor(std::optional<gfx::Color> color);
    SegmentedControlStyle segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(SegmentedControlStyle style);

    // The segment's rectangle in the bounds; segments with width 0 share what is left.
    gfx::Rect segmentRect(std::size_t segment) const;
    // The segment under a point of the bounds, or kNoSegment.
    int segmentAtPoint(gfx::Point point) const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    struct Segment {
        std::string title;
        std::shared_ptr<gfx::Image> image;
        bool enabled = true;
        double width = 0;
    };
    void insert(Segment segment, std::size_t index);

    std::vector<Segment> segments_;
    int selected_ = kNoSegment;
    bool momentary_ = false;
    std::optional<gfx::Color> tint_;
    SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
};

}  // namespace ui

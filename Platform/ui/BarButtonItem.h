#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gfx/Image.h"
#include "ui/InterfaceObject.h"

namespace ui {

class Button;
class View;

enum class BarButtonSystemItem {
    None, Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Compose, Reply, Action, Organize,
    Bookmarks, Search, Refresh, Stop, Camera, Trash, Play, Pause, Rewind, FastForward, Undo, Redo,
};
enum class BarButtonItemStyle { Plain, Bordered, Done };

// An item of a navigation bar or toolbar: a system item, a title, an image or a custom view,
// with an action for taps. Bars show its view(); spaces have none.
class BarButtonItem : public InterfaceObject {
public:
    using Handler = std::function<void(BarButtonItem& sender)>;

    BarButtonItem() = default;
    BarButtonItem(const std::string& title, BarButtonItemStyle style, Handler action);
    BarButtonItem(BarButtonSystemItem item, Handler action);
    BarButtonItem(std::shared_ptr<gfx::Image> image, BarButtonItemStyle style, Handler action);
    explicit BarButtonItem(std::shared_ptr<View> customView);

    std::string className() const override { return "BarButtonItem"; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image);
    BarButtonSystemItem systemItem() const { return systemItem_; }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void setAction(Handler action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // Runs the action, as a tap on the item does.
    void trigger();

    bool isSpace() const {
        return systemItem_ == BarButtonSystemItem::FlexibleSpace || systemItem_ == BarButtonSystemItem::FixedSpace;
    }
    // The custom view, else a button made for the item; nullptr for spaces.
    std::shared_ptr<View> view();
    // The title a system item shows.
    static std::string systemTitle(BarButtonSystemItem item);

    bool sendsEvent(const std::string& event) const override { return event == "action"; }
    bool connectAction(const std::string& event, Action action) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void refreshButton();

    std::string title_;
    std::shared_ptr<gfx::Image> image_;
    BarButtonSystemItem systemItem_ = BarButtonSystemItem::None;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::shared_ptr<View> customView_;
    std::shared_ptr<Button> button_;
    double width_ = 0;
    bool enabled_ = true;
    int tag_ = 0;
    Handler action_;
};

}  // namespace ui

/*
 * Turns a bar item's title, image, style and enabled flag into a view for a bar, and routes taps
 * on it to the item's action. view() picks the custom view, nothing for a space, or a Button made
 * on first request and then kept. Setters for the title, image and enabled flag store their value
 * and call refreshButton(), which copies the item's state onto that button if it exists. A tap
 * reaches trigger(), which checks the enabled flag and runs the handler.
 */
#include "ui/BarButtonItem.h"

#include <map>

#include "ui/Button.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

namespace {
// Names the "systemItem" property accepts. The map is built on the first call and returned by
// reference, so the find() and end() calls in setProperty() compare iterators of the same map.
const std::map<std::string, BarButtonSystemItem>& systemItemNames() {
    static const std::map<std::string, BarButtonSystemItem> names = {
        {"done", BarButtonSystemItem::Done},         {"cancel", BarButtonSystemItem::Cancel},
        {"edit", BarButtonSystemItem::Edit},         {"save", BarButtonSystemItem::Save},
        {"add", BarButtonSystemItem::Add},           {"flexibleSpace", BarButtonSystemItem::FlexibleSpace},
        {"fixedSpace", BarButtonSystemItem::FixedSpace}, {"compose", BarButtonSystemItem::Compose},
        {"reply", BarButtonSystemItem::Reply},       {"action", BarButtonSystemItem::Action},
        {"organize", BarButtonSystemItem::Organize}, {"bookmarks", BarButtonSystemItem::Bookmarks},
        {"search", BarButtonSystemItem::Search},     {"refresh", BarButtonSystemItem::Refresh},
        {"stop", BarButtonSystemItem::Stop},         {"camera", BarButtonSystemItem::Camera},
        {"trash", BarButtonSystemItem::Trash},       {"play", BarButtonSystemItem::Play},
        {"pause", BarButtonSystemItem::Pause},       {"rewind", BarButtonSystemItem::Rewind},
        {"fastForward", BarButtonSystemItem::FastForward}, {"undo", BarButtonSystemItem::Undo},
        {"redo", BarButtonSystemItem::Redo},
    };
    return names;
}
}  // namespace

// No button is made here: view() needs weak_from_this(), which has nothing to give until a
// shared_ptr owns the item.
BarButtonItem::BarButtonItem(const std::string& title, BarButtonItemStyle style, Handler action)
    : title_(title), style_(style), action_(std::move(action)) {}

// Done is the one system item that gets the Done style; the others start as Bordered.
BarButtonItem::BarButtonItem(BarButtonSystemItem item, Handler action)
    : systemItem_(item), style_(item == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered),
      action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<gfx::Image> image, BarButtonItemStyle style, Handler action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

std::string BarButtonItem::systemTitle(BarButtonSystemItem item) {
    switch (item) {
        case BarButtonSystemItem::Done: return "Done";
        case BarButtonSystemItem::Cancel: return "Cancel";
        case BarButtonSystemItem::Edit: return "Edit";
        case BarButtonSystemItem::Save: return "Save";
        case BarButtonSystemItem::Add: return "+";
        case BarButtonSystemItem::Undo: return "Undo";
        case BarButtonSystemItem::Redo: return "Redo";
        case BarButtonSystemItem::Reply: return "Reply";
        case BarButtonSystemItem::Search: return "Search";
        case BarButtonSystemItem::Refresh: return "\u21BB";
        case BarButtonSystemItem::Stop: return "\u2715";
        case BarButtonSystemItem::Trash: return "Delete";
        case BarButtonSystemItem::Play: return "\u25B6";
        case BarButtonSystemItem::Pause: return "\u2016";
        default: return {};
    }
}

void BarButtonItem::setTitle(const std::string& title) {
    title_ = title;
    refreshButton();
}

void BarButtonItem::setImage(std::shared_ptr<gfx::Image> image) {
    image_ = std::move(image);
    refreshButton();
}

// A button made earlier is kept, so view() can return it again once the custom view is set to
// null.
void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
    DisplayState::noteChange();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshButton();
}

void BarButtonItem::trigger() {
    if (!enabled_ || !action_) return;
    // Copied before the call because the handler may replace action_ through setAction(), which
    // would destroy the function while it is running.
    auto action = action_;
    action(*this);
}

std::shared_ptr<View> BarButtonItem::view() {
    if (customView_) return customView_;
    if (isSpace()) return nullptr;
    if (!button_) {
        button_ = std::make_shared<Button>(ButtonType::Custom);
        // The item owns the button and the button owns this closure, so a strong pointer to the
        // item would form a cycle and neither would be freed. Once the item is gone, lock() gives
        // null and a tap does nothing.
        std::weak_ptr<core::Object> weak = weak_from_this();
        button_->addAction(TouchUpInside, [weak](Control&) {
            if (auto self = std::dynamic_pointer_cast<BarButtonItem>(weak.lock())) self->trigger();
        });
        // Earlier setter calls found no button to update, so the new one takes over what is stored
        // so far.
        refreshButton();
    }
    return button_;
}

void BarButtonItem::refreshButton() {
    // Noted before the early return, so a change counts even when no button has been made yet.
    DisplayState::noteChange();
    if (!button_) return;
    std::string text = title_.empty() ? systemTitle(systemItem_) : title_;
    // An image hides the text, which still serves as the accessibility label.
    button_->setTitle(image_ ? std::string() : text);
    button_->setImage(image_);
    button_->setEnabled(enabled_);
    button_->setAccessibilityLabel(text);
    if (style_ != BarButtonItemStyle::Plain) {
        button_->layer().setCornerRadius(5);
        button_->layer().setBorderWidth(1);
        button_->layer().setBorderColor(gfx::Color::fromWhite(0, 0.4));
        button_->setBackgroundColor(style_ == BarButtonItemStyle::Done ? gfx::Color(0.2, 0.4, 0.8)
                                                                       : gfx::Color::fromWhite(1, 0.15));
    }
    gfx::Size fit = button_->sizeThatFits({0, 0});
    // An explicit width wins; otherwise the fitted width plus 4, at least 30. A title 34 points
    // wide fits in 50 with the button's padding and gives 54; one 6 points wide fits in 22 and
    // gives 30.
    double w = width_ > 0 ? width_ : std::max(fit.width + 4, 30.0);
    button_->setBounds(gfx::Rect(0, 0, w, 30));
}

bool BarButtonItem::connectAction(const std::string& event, Action action) {
    if (event != "action" || !action) return false;
    setAction([action = std::move(action)](BarButtonItem& sender) { action(sender); });
    return true;
}

core::Result<void> BarButtonItem::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "title") return V::apply(V::string(value), name, [&](auto t) { setTitle(t); });
    if (name == "image") return V::apply(V::image(value), name, [&](auto i) { setImage(i); });
    if (name == "width") return V::apply(V::number(value), name, [&](auto w) { setWidth(w); });
    if (name == "tag") return V::apply(V::integer(value), name, [&](auto t) { setTag(int(t)); });
    if (name == "enabled") return V::apply(V::boolean(value), name, [&](auto b) { setEnabled(b); });
    if (name == "systemItem") {
        const auto* text = value.asString();
        // A value that is not a string takes the same path as an unknown name: both yield end()
        // and fail without changing the item.
        auto it = text ? systemItemNames().find(*text) : systemItemNames().end();
        if (it == systemItemNames().end()) {
            return V::failure("property 'systemItem' has an unknown value");
        }
        systemItem_ = it->second;
        return {};
    }
    if (name == "style") {
        const auto* text = value.asString();
        if (!text || (*text != "plain" && *text != "bordered" && *text != "done")) {
            return V::failure("property 'style' must be \"plain\", \"bordered\" or \"done\"");
        }
        style_ = *text == "plain" ? BarButtonItemStyle::Plain
                 : *text == "done" ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered;
        return {};
    }
    if (name == "customView") {
        SOLVRA_TRY_ASSIGN(auto v, V::object<View>(value, name));
        setCustomView(v);
        return {};
    }
    return InterfaceObject::setProperty(name, value);
}

}  // namespace ui

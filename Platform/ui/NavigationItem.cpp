/*
 * Stores what a navigation bar shows for one screen and passes changes on. Each setter writes its
 * field first and then calls changed(), so the bar reads the new value when it is told.
 */
#include "ui/NavigationItem.h"

#include "ui/InterfaceValues.h"
#include "ui/NavigationBar.h"

namespace ui {

// The bar is held weakly and may be absent; the value is then just stored, and no one is told.
void NavigationItem::changed() {
    if (auto b = bar()) b->itemChanged(*this);
}

void NavigationItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

// The animated flag is ignored here: the bar gets the same itemChanged call either way.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    left_ = std::move(item);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    right_ = std::move(item);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    changed();
}

// Only records whom to tell; the bar is not notified of the item's present contents by this call.
void NavigationItem::setBar(const std::shared_ptr<NavigationBar>& bar) { bar_ = bar; }

// Properties set by name go through the public setters, so the bar hears of them as well. Names
// not matched here are left to the base class.
core::Result<void> NavigationItem::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "title") return V::apply(V::string(value), name, [&](auto t) { setTitle(t); });
    if (name == "hidesBackButton")
        return V::apply(V::boolean(value), name, [&](auto b) { setHidesBackButton(b); });
    if (name == "titleView") {
        SOLVRA_TRY_ASSIGN(auto v, V::object<View>(value, name));
        setTitleView(v);
        return {};
    }
    if (name == "leftBarButtonItem" || name == "rightBarButtonItem" || name == "backBarButtonItem") {
        SOLVRA_TRY_ASSIGN(auto item, V::object<BarButtonItem>(value, name));
        if (name == "leftBarButtonItem") setLeftBarButtonItem(item);
        else if (name == "rightBarButtonItem") setRightBarButtonItem(item);
        else setBackBarButtonItem(item);
        return {};
    }
    return InterfaceObject::setProperty(name, value);
}

}  // namespace ui

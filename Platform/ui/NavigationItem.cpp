#include "ui/NavigationItem.h"

#include "ui/InterfaceValues.h"
#include "ui/NavigationBar.h"

namespace ui {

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

void NavigationItem::setBar(const std::shared_ptr<NavigationBar>& bar) { bar_ = bar; }

bool NavigationItem::setProperty(const std::string& name, const core::Value& value, std::string& error) {
    using V = InterfaceValues;
    if (name == "title") return V::apply(V::string(value), error, name, [&](auto t) { setTitle(t); });
    if (name == "hidesBackButton")
        return V::apply(V::boolean(value), error, name, [&](auto b) { setHidesBackButton(b); });
    if (name == "titleView") {
        auto v = V::object<View>(value, error, name);
        if (!v) return false;
        setTitleView(v);
        return true;
    }
    if (name == "leftBarButtonItem" || name == "rightBarButtonItem" || name == "backBarButtonItem") {
        auto item = V::object<BarButtonItem>(value, error, name);
        if (!item) return false;
        if (name == "leftBarButtonItem") setLeftBarButtonItem(item);
        else if (name == "rightBarButtonItem") setRightBarButtonItem(item);
        else setBackBarButtonItem(item);
        return true;
    }
    return InterfaceObject::setProperty(name, value, error);
}

}  // namespace ui

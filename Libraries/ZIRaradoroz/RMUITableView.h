#pragma once

#include "ui/TableView.h"

// The framework's table view; a class that interface files can name.
class RMUITableView : public ui::TableView {
public:
    RMUITableView() = default;
    RMUITableView(const gfx::Rect& frame, ui::TableViewStyle style) : ui::TableView(frame, style) {}
    std::string className() const override { return "RMUITableView"; }
};

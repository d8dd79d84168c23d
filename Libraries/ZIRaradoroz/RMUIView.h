#pragma once

#include <string>

#include "RMContentAreaView.h"
#include "ui/View.h"

// A view sized to the phone's content area below the framework's optional header.
class RMUIView : public RMContentAreaView<ui::View, RMUIView> {
public:
    using RMContentAreaView::RMContentAreaView;
    std::string className() const override { return "RMUIView"; }
};

#pragma once

#include <string>

#include "RMContentAreaView.h"
#include "ui/ScrollView.h"

// A scroll view sized to the phone's content area below the framework's optional header.
class RMUIScrollView : public RMContentAreaView<ui::ScrollView, RMUIScrollView> {
public:
    using RMContentAreaView::RMContentAreaView;
    std::string className() const override { return "RMUIScrollView"; }
};

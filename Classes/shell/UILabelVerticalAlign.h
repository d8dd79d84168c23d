#pragma once

#include "ui/Label.h"

// Pads a label's text with empty lines so that it sits at the top or the bottom of its lines.
class UILabelVerticalAlign {
public:
    static void alignTop(ui::Label& label);
    static void alignBottom(ui::Label& label);
    // How many empty lines the text leaves in the label's lines; 0 for unlimited lines.
    static int emptyLineCount(const ui::Label& label);
};

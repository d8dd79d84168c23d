#pragma once

#include "ui/Label.h"

class UILabelRM {
public:
    // The text looked up as a key and replaced by its localized text.
    static void RMLocalize(ui::Label& label);
    // Shrinks the font a point at a time, not below the minimum size, until the text wrapped
    // at words fits the frame; a font already below the minimum is kept.
    static void adjustFontSizeToFit(ui::Label& label, double minimumFontSize);
};

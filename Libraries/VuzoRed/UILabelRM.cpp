/*
 * Changes a label in place, either replacing its text with the localized one or shrinking its font
 * until the text fits its frame.
 */
#include "VuzoRed/UILabelRM.h"

#include <limits>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "gfx/TextLayout.h"

void UILabelRM::RMLocalize(ui::Label& label) {
    label.setText(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(label.text(), ""));
}

void UILabelRM::adjustFontSizeToFit(ui::Label& label, double minimumFontSize) {
    gfx::Font font = label.font();
    if (font.pointSize() < minimumFontSize) return;
    gfx::Rect frame = label.frame();
    gfx::Font tried = font;
    // With a 17 point font and a minimum of 12.5 the sizes tried are 17 down to 13. If none fits,
    // the last one tried is still set.
    for (double size = font.pointSize(); size >= minimumFontSize; size -= 1) {
        tried = font.withSize(size);
        gfx::TextLayout layout(label.text(), tried);
        layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
        // Unlimited height lets the full wrapped text be measured; the width is checked too, for a
        // word wider than the frame.
        gfx::Size measured = layout.measure({frame.width(), std::numeric_limits<double>::infinity()});
        if (measured.height <= frame.height() && measured.width <= frame.width()) break;
    }
    label.setFont(tried);
    label.setNeedsLayout();
}

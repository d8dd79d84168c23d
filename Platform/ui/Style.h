/*
 * Holds the shared look as constants and small functions that build a colour or font afresh at
 * each call, with no state that could change at run time. Controls read these values both for
 * drawing and for layout, so changing a metric here moves geometry as well as appearance. Switch
 * takes its fixed size and default colours from here, and TableView its separator inset, header
 * heights and backgrounds.
 */
#pragma once

#include "gfx/Color.h"
#include "gfx/Font.h"

namespace ui {

// The colours and metrics every standard control draws with: one plain, modern look.
struct Style {
    // Colours.
    static gfx::Color tint() { return gfx::Color::fromRGB255(0, 122, 255); }
    static gfx::Color destructive() { return gfx::Color::fromRGB255(255, 59, 48); }
    static gfx::Color switchOn() { return gfx::Color::fromRGB255(76, 217, 100); }
    static gfx::Color track() { return gfx::Color::fromWhite(0.898); }
    static gfx::Color border() { return gfx::Color::fromWhite(0.78); }
    static gfx::Color separator() { return gfx::Color::fromWhite(0.863); }
    static gfx::Color groupedBackground() { return gfx::Color::fromRGB255(239, 239, 244); }
    static gfx::Color text() { return gfx::Color::black(); }
    static gfx::Color secondaryText() { return gfx::Color::fromWhite(0.5); }
    static gfx::Color placeholder() { return gfx::Color::fromWhite(0.7); }
    static gfx::Color selectedRow() { return gfx::Color::fromWhite(0.85); }
    // The same blue as tint() at a quarter of its opacity, so what lies beneath shows through.
    static gfx::Color blueSelection() { return gfx::Color::fromRGB255(0, 122, 255, 0.25); }
    static gfx::Color indicatorGray() { return gfx::Color::fromWhite(0.45); }
    static gfx::Color panel() { return gfx::Color::fromWhite(0.97, 0.98); }
    // Black at 0.4 opacity, meant to be laid over other content.
    static gfx::Color dimming() { return gfx::Color::fromWhite(0, 0.4); }
    static gfx::Color keyboard() { return gfx::Color::fromRGB255(209, 212, 217); }
    static gfx::Color key() { return gfx::Color::white(); }

    // Fonts.
    static gfx::Font bodyFont() { return gfx::Font::systemFont(17); }
    static gfx::Font detailFont() { return gfx::Font::systemFont(15); }
    static gfx::Font smallFont() { return gfx::Font::systemFont(13); }
    static gfx::Font titleFont() { return gfx::Font::boldSystemFont(17); }

    // Metrics, in points.
    static constexpr double kCornerRadius = 6;
    // Switch fixes its frame to this width and the height below. The knob is 4 points less than
    // the height, 27, and travels from 2 to 22 points across the track.
    static constexpr double kSwitchWidth = 51;
    static constexpr double kSwitchHeight = 31;
    static constexpr double kSegmentHeight = 29;
    static constexpr double kPageDot = 7;
    static constexpr double kPageDotSpacing = 9;
    static constexpr double kProgressHeight = 2;
    static constexpr double kTextFieldHeight = 31;
    static constexpr double kTextInset = 7;
    static constexpr double kRowHeight = 44;
    static constexpr double kSectionHeaderHeight = 22;
    // In a grouped table this replaces the table's own header or footer height when the section
    // has a title or a view, unless the delegate gives a height.
    static constexpr double kGroupedHeaderHeight = 35;
    // Plain tables indent separators and section titles by this much; grouped tables add it to
    // their side margin for titles.
    static constexpr double kCellInset = 15;
    static constexpr double kAccessoryWidth = 20;
    static constexpr double kPickerRowHeight = 32;
    static constexpr double kPickerHeight = 216;
    static constexpr double kKeyboardHeight = 216;
    static constexpr double kKeyboardAnimationDuration = 0.25;
    static constexpr double kAlertWidth = 270;
    static constexpr double kAlertButtonHeight = 44;
    static constexpr double kSheetButtonHeight = 44;
    static constexpr double kPresentDuration = 0.3;
};

}  // namespace ui

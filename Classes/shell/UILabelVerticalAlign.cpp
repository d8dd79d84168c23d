/*
 * Moves a label's text to the top or bottom by measuring how many of its lines stay empty and
 * adding that many blank lines after or before the text.
 */
#include "shell/UILabelVerticalAlign.h"

#include <cmath>

#include "gfx/TextLayout.h"

int UILabelVerticalAlign::emptyLineCount(const ui::Label& label) {
    if (label.numberOfLines() <= 0) return 0;
    double lineHeight = gfx::TextLayout("M", label.font()).measure({0, 0}).height;
    if (lineHeight <= 0) return 0;
    double allLines = lineHeight * label.numberOfLines();
    gfx::TextLayout text(label.text(), label.font());
    text.setLineBreakMode(label.lineBreakMode());
    double used = text.measure({label.bounds().width(), allLines}).height;
    // With a line height of 20, three lines and text 20 high, (60 - 20) / 20 gives 2; text that
    // overflows gives 0.
    return std::max(0, static_cast<int>(std::trunc((allLines - used) / lineHeight)));
}

void UILabelVerticalAlign::alignTop(ui::Label& label) {
    int lines = emptyLineCount(label);
    std::string text = label.text();
    for (int i = 0; i < lines; ++i) text += "\n ";
    if (lines >= 1) label.setText(text);
}

void UILabelVerticalAlign::alignBottom(ui::Label& label) {
    int lines = emptyLineCount(label);
    std::string text = label.text();
    for (int i = 0; i < lines; ++i) text = " \n" + text;
    if (lines >= 1) label.setText(text);
}

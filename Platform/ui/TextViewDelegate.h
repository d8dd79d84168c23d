#pragma once

#include <string>

#include "core/Range.h"
#include "ui/ScrollViewDelegate.h"

namespace ui {

class TextView;

// Told of a text view's editing; the should-calls answer true unless overridden.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // The range is in UTF-16 units; a line break arrives as "\n".
    virtual bool textViewShouldChangeTextInRangeReplacementText(TextView&, core::Range, const std::string&) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
};

}  // namespace ui

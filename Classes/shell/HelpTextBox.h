#pragma once

#include "ui/ImageView.h"
#include "ui/WebView.h"

// The framed text box of the help and terms pages: the box shrinks to the height of the page's
// "page" element when the text is shorter than the box.
class HelpTextBox {
public:
    static constexpr const char* kMeasureScript = "document.getElementById(\"page\").offsetHeight;";
    static constexpr double kBoxMargin = 40;
    static constexpr double kWebViewMargin = 20;

    static void fit(ui::WebView& webView, ui::View& box);
};

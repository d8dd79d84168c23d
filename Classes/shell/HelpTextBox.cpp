/*
 * Measures the loaded page by script and resizes the box and its web view together.
 */
#include "shell/HelpTextBox.h"

#include <charconv>

void HelpTextBox::fit(ui::WebView& webView, ui::View& box) {
    const std::string measured = webView.stringByEvaluatingJavaScriptFromString(kMeasureScript);
    long height = 0;
    std::from_chars(measured.data(), measured.data() + measured.size(), height);
    gfx::Rect boxFrame = box.frame();
    // Text 200 high needs 240: a box of 300 shrinks to that, one of 230 stays.
    if (static_cast<double>(height) + kBoxMargin > boxFrame.height()) return;
    boxFrame.size.height = static_cast<double>(height) + kBoxMargin;
    box.setFrame(boxFrame);
    gfx::Rect webFrame = webView.frame();
    webFrame.size.height = static_cast<double>(height) + kWebViewMargin;
    webView.setFrame(webFrame);
}

#pragma once

#include <memory>
#include <string>

#include "ui/WebEngine.h"

namespace host {

// The full browser engine behind a web view: the page is laid out, drawn and scripted by
// WebKitGTK in an offscreen window, and its surface is drawn where the web view stands in the
// view tree, so that views above the web view stay above the page. Touches become clicks and
// scrolling, typing goes to the focused field. Every navigation is put to the web view first;
// the engine's cookies follow the app's; a certificate the system does not trust passes only
// when the extra authority (SOLVRA_CA_FILE) signed it, for whole pages when they fail and for the
// hosts the connection mapping names before a page loads (MappedHostTrust), so that their frames
// and pictures show too. Needs GtkRuntime started.
class WebKitEngine : public ui::WebEngine {
public:
    WebKitEngine();
    ~WebKitEngine() override;

    // Makes web views use this engine when GTK runs on a display; otherwise says once in the
    // log that they keep the text engine. Answers whether the engine is installed.
    static bool installIfDisplayed();
    // How long a script may run before its caller gives up on it (5 s unless set).
    static void setScriptTimeLimit(double seconds);
    static double scriptTimeLimit();

    void loadDocument(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                      const std::optional<core::URL>& baseURL) override;
    void clear() override;
    gfx::Size layout(double width) override;
    void draw(gfx::Context& context, const gfx::Rect& rect) override;
    std::optional<core::URL> linkAtPoint(gfx::Point) const override { return std::nullopt; }
    std::string evaluateScript(const std::string& script) override;
    std::string documentHTML() const override;
    std::string documentText() const override;

    bool loadsPages() const override { return true; }
    void setClient(std::weak_ptr<ui::WebEngineClient> client) override;
    void loadRequest(const net::URLRequest& request) override;
    void stopLoading() override;
    void setViewportSize(gfx::Size size) override;
    void setDrawsBackground(bool draws) override;
    void touch(ui::TouchPhase phase, gfx::Point point) override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    struct Page;

private:
    std::shared_ptr<Page> page_;
};

}  // namespace host

// Reads arbitrary bytes as a web page with the text engine: lays it out, draws it, probes
// links and runs the two scripts it answers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/BitmapContext.h"
#include "ui/TextWebEngine.h"

// Fontconfig keeps its font cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ui::TextWebEngine engine;
    engine.loadDocument(bytes, size % 2 ? "text/html" : "text/plain", size % 3 ? "" : "UTF-8",
                        core::URL::parse("https://bank.example/help/"));
    gfx::Size content = engine.layout(320);
    gfx::BitmapContext bitmap({320, 200}, 1);
    engine.draw(bitmap.context(), gfx::Rect(0, 0, 320, 200));
    for (double y = 0; y < content.height && y < 400; y += 37) engine.linkAtPoint({40, y});
    engine.evaluateScript("document.getElementById(\"page\").offsetHeight;");
    engine.evaluateScript("var a = document.getElementsByTagName('a'); for (var i = 0; i < a.length; i++) "
                          "if (a[i].target == '_blank') { a[i].removeAttribute('target'); a[i].href += 'M'; }");
    engine.layout(200);
    engine.documentHTML();
    engine.documentText();
    return 0;
}

/*
 * Describes a font by family, weight, slant and size, and measures its lines with Pango. The
 * factories fill those fields, named() after a table lookup, and description() turns them into the
 * Pango object that metrics() lays out a sample with. The line measurements go through metrics(),
 * which shares one cache, guarded by a mutex, among all fonts.
 */
#include "gfx/Font.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "gfx/FontNameTable.h"
#include "gfx/PangoContexts.h"

namespace gfx {

namespace {

using MetricsKey = std::tuple<std::string, bool, bool, double>;

}  // namespace

// A negative size becomes 0.
Font::Font(std::string name, std::string family, bool bold, bool italic, double size)
    : name_(std::move(name)), family_(std::move(family)), bold_(bold), italic_(italic), size_(std::max(size, 0.0)) {}

Font Font::systemFont(double size) { return Font(".SystemFont", FontNameTable::sansFamily(), false, false, size); }

Font Font::boldSystemFont(double size) {
    return Font(".SystemFont-Bold", FontNameTable::sansFamily(), true, false, size);
}

std::optional<Font> Font::named(const std::string& name, double size) {
    auto face = FontNameTable::lookup(name);
    if (!face) return std::nullopt;
    return Font(name, face->family, face->bold, face->italic, size);
}

Font Font::withSize(double size) const { return Font(name_, family_, bold_, italic_, size); }

Font::Description Font::description() const {
    Description d(pango_font_description_new());
    pango_font_description_set_family(d.get(), family_.c_str());
    pango_font_description_set_weight(d.get(), bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d.get(), italic_ ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so the resolution doesn't scale it: size 12 stays 12
    // units high, passed as 12 * 1024.
    pango_font_description_set_absolute_size(d.get(), size_ * PANGO_SCALE);
    return d;
}

Font::Metrics Font::metrics() const {
    static std::mutex mutex;
    static std::map<MetricsKey, Metrics> cache;
    // The name is left out of the key because it doesn't affect measuring: "Arial" and "Helvetica"
    // at one size share an entry.
    MetricsKey key{family_, bold_, italic_, size_};
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    // Measured from a laid-out line, so that it matches what TextLayout stacks.
    PangoLayout* layout = pango_layout_new(PangoContexts::measuring());
    Description d = description();
    pango_layout_set_font_description(layout, d.get());
    pango_layout_set_text(layout, "Ag", -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double baseline = pango_units_to_double(pango_layout_get_baseline(layout));
    Metrics m{baseline, pango_units_to_double(logical.height) - baseline};
    g_object_unref(layout);
    // The lock is not held while measuring, so two threads may measure the same font; emplace then
    // keeps the first entry.
    std::lock_guard lock(mutex);
    cache.emplace(key, m);
    return m;
}

double Font::ascender() const { return metrics().ascent; }
double Font::descender() const { return -metrics().descent; }
double Font::lineHeight() const {
    Metrics m = metrics();
    return m.ascent + m.descent;
}

}  // namespace gfx

/*
 * Translates a fixed set of font names into a family list plus bold and italic flags. A table
 * entry records only serif or sans and the two flags; lookup() joins them with one of the two
 * family lists.
 */
#include "gfx/FontNameTable.h"

#include <map>

namespace gfx {

// Liberation Sans and Serif share their widths with the faces the names refer to, so text
// measures the same; DejaVu is the fallback installed with them.
const std::string& FontNameTable::sansFamily() {
    // Pango takes a comma-separated list and tries the families in order, so the generic name
    // comes last.
    static const std::string family = "Liberation Sans,DejaVu Sans,sans-serif";
    return family;
}

const std::string& FontNameTable::serifFamily() {
    static const std::string family = "Liberation Serif,DejaVu Serif,serif";
    return family;
}

std::optional<FontNameTable::Face> FontNameTable::lookup(const std::string& name) {
    struct Entry {
        bool serif, bold, italic;
    };
    // Built once, on the first call. Keys must match exactly, including case: "arial" finds
    // nothing.
    static const std::map<std::string, Entry> table = {
        {"Arial", {false, false, false}},
        {"ArialMT", {false, false, false}},
        {"Arial-BoldMT", {false, true, false}},
        {"Arial-ItalicMT", {false, false, true}},
        {"Arial-BoldItalicMT", {false, true, true}},
        {"Helvetica", {false, false, false}},
        {"Helvetica-Bold", {false, true, false}},
        {"Helvetica-Oblique", {false, false, true}},
        {"Helvetica-BoldOblique", {false, true, true}},
        {"HelveticaNeue", {false, false, false}},
        {"HelveticaNeue-Bold", {false, true, false}},
        {"Georgia", {true, false, false}},
        {"Georgia-Bold", {true, true, false}},
        {"Georgia-Italic", {true, false, true}},
        {"TimesNewRomanPSMT", {true, false, false}},
        {"TimesNewRomanPS-BoldMT", {true, true, false}},
    };
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    // "Georgia-Bold" gives the serif list with bold set and italic clear. Face holds its own copy
    // of the family string.
    return Face{it->second.serif ? serifFamily() : sansFamily(), it->second.bold, it->second.italic};
}

}  // namespace gfx

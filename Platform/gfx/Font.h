#pragma once

#include <memory>
#include <optional>
#include <string>

#include <pango/pango.h>

namespace gfx {

// A font face at a size in points. Named fonts resolve through FontNameTable; the system fonts
// are the installed sans family. Metrics are measured once per face and size and shared by
// all threads.
class Font {
public:
    struct DescriptionDeleter {
        void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
    };
    using Description = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    // nullopt for a name the table does not know.
    static std::optional<Font> named(const std::string& name, double size);

    const std::string& name() const { return name_; }
    const std::string& family() const { return family_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    double pointSize() const { return size_; }
    Font withSize(double size) const;

    // Distance from the baseline up to the top of a line (positive).
    double ascender() const;
    // Distance from the baseline down to the bottom of a line (negative, as the platform reports it).
    double descender() const;
    // The height one line of text takes: ascender − descender.
    double lineHeight() const;

    Description description() const;

    bool operator==(const Font& other) const = default;

private:
    Font(std::string name, std::string family, bool bold, bool italic, double size);

    struct Metrics {
        double ascent;
        double descent;
    };
    Metrics metrics() const;

    std::string name_;
    std::string family_;
    bool bold_;
    bool italic_;
    double size_;
};

}  // namespace gfx

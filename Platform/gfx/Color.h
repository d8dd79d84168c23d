/*
 * Holds a colour as a small value that is copied freely and changed by making a new one. A plain
 * colour is just its four components; a pattern also shares an image, and the presence of that
 * image is what tells the two kinds apart. Code that paints has to look at patternImage() first,
 * since the components of a pattern say nothing about its look.
 */
#pragma once

#include <array>
#include <memory>

namespace gfx {

class Image;

// A colour as red, green, blue and alpha in 0...1 (device RGB, not premultiplied),
// or a pattern that tiles an image.
class Color {
public:
    // Transparent black.
    Color() = default;
    // Values outside 0...1 are clamped, not rejected.
    Color(double red, double green, double blue, double alpha = 1.0);

    static Color fromWhite(double white, double alpha = 1.0);
    // Components in 0...255.
    static Color fromRGB255(double red, double green, double blue, double alpha = 1.0);
    static Color pattern(std::shared_ptr<const Image> image);

    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color gray() { return fromWhite(0.5); }
    static Color darkGray() { return fromWhite(1.0 / 3.0); }
    static Color lightGray() { return fromWhite(2.0 / 3.0); }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color cyan() { return {0, 1, 1, 1}; }
    static Color yellow() { return {1, 1, 0, 1}; }
    static Color magenta() { return {1, 0, 1, 1}; }
    static Color orange() { return {1, 0.5, 0, 1}; }
    static Color purple() { return {0.5, 0, 0.5, 1}; }
    static Color brown() { return {0.6, 0.4, 0.2, 1}; }

    double r() const { return r_; }
    double g() const { return g_; }
    double b() const { return b_; }
    double a() const { return a_; }
    // Always four: red, green, blue, alpha.
    std::array<double, 4> components() const { return {r_, g_, b_, a_}; }
    // A copy with the alpha clamped to 0...1; a pattern image is carried over.
    Color withAlpha(double alpha) const;

    bool isPattern() const { return patternImage_ != nullptr; }
    const std::shared_ptr<const Image>& patternImage() const { return patternImage_; }

    // Patterns compare by image pointer, so two separate images with the same pixels make unequal
    // colours.
    bool operator==(const Color& other) const = default;

private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    // Null for a plain colour.
    std::shared_ptr<const Image> patternImage_;
};

}  // namespace gfx

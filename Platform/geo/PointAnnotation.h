/*
 * Stores an annotation's place and texts as plain values and serves them through the Annotation
 * interface. The getters return copies, so a later setter does not alter what a caller already
 * holds.
 */
#pragma once

#include "geo/Annotation.h"

namespace geo {

// An annotation that is just a coordinate, a title and a subtitle.
class PointAnnotation : public Annotation {
public:
    PointAnnotation() = default;
    explicit PointAnnotation(Coordinate coordinate, std::string title = {}, std::string subtitle = {})
        : coordinate_(coordinate), title_(std::move(title)), subtitle_(std::move(subtitle)) {}

    Coordinate coordinate() const override { return coordinate_; }
    std::string title() const override { return title_; }
    std::string subtitle() const override { return subtitle_; }
    // This and the other setters just replace the stored value and notify nobody themselves.
    void setCoordinate(Coordinate coordinate) { coordinate_ = coordinate; }
    void setTitle(std::string title) { title_ = std::move(title); }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

private:
    Coordinate coordinate_;
    std::string title_;
    std::string subtitle_;
};

}  // namespace geo

#pragma once

#include <memory>
#include <string>

#include "ServiceLocationAnnotation.h"
#include "geo/AnnotationView.h"

// The pin of one place: the kind's pin image, its level for stacking, and a callout whose
// right-hand button shows the kind's ball.
class AIMapAnnotationView : public geo::AnnotationView {
public:
    static constexpr double kCalloutButtonSize = 29;

    AIMapAnnotationView(std::shared_ptr<ServiceLocationAnnotation> annotation, std::string reuseIdentifier);

    std::string className() const override { return "AIMapAnnotationView"; }

    // Sets the place and, by its kind, the level, the pin image and the callout's button.
    void setLocationAnnotation(const std::shared_ptr<ServiceLocationAnnotation>& annotation);
    std::shared_ptr<ServiceLocationAnnotation> locationAnnotation() const;

    int annotationType() const { return annotationType_; }
    void setAnnotationType(int type) { annotationType_ = type; }

private:
    int annotationType_ = 0;
};

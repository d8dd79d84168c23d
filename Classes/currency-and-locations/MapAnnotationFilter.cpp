/*
 * Builds a test that looks for a name inside a place's class name; the lambda owns its copy of
 * that name.
 */
#include "MapAnnotationFilter.h"

#include "ServiceLocation.h"

MapAnnotationFilter::Predicate MapAnnotationFilter::classNameContains(std::string className) {
    return [className = std::move(className)](const ServiceLocation& location) {
        return location.className().find(className) != std::string::npos;
    };
}

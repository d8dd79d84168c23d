#pragma once

#include <memory>

class ServiceLocation;

// Hears what the user does with the pins of the locator's map.
class AIMapDelegate {
public:
    virtual ~AIMapDelegate() = default;
    // The callout's button was tapped.
    virtual void didSelectAnnotationFromMap(const std::shared_ptr<ServiceLocation>&) {}
    // The pin was selected.
    virtual void didViewAnnotationFromMap(const std::shared_ptr<ServiceLocation>&) {}
};

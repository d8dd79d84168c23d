/*
 * Lets the locator's list tell its owner which place was tapped.
 */
#pragma once

#include <memory>

class ServiceLocation;

class AIMapTableViewDelegate {
public:
    virtual ~AIMapTableViewDelegate() = default;
    virtual void didSelectAnnotationFromList(const std::shared_ptr<ServiceLocation>&) {}
};

#pragma once

#include <functional>
#include <string>

class ServiceLocation;

// One kind of place that the locator can show or hide.
class MapAnnotationFilter {
public:
    using Predicate = std::function<bool(const ServiceLocation&)>;

    MapAnnotationFilter() = default;
    // A selected filter with that name.
    explicit MapAnnotationFilter(std::string title) : name_(std::move(title)), selected_(true) {}

    // Matches the places whose class name contains the given name.
    static Predicate classNameContains(std::string className);

    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool selected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    const Predicate& predicate() const { return predicate_; }
    void setPredicate(Predicate predicate) { predicate_ = std::move(predicate); }

private:
    std::string key_;
    std::string name_;
    bool selected_ = false;
    Predicate predicate_;
};

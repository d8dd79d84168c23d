#pragma once

#include <memory>
#include <vector>

class MapAnnotationFilter;

// For a screen that edits the filters as a list.
class MapAnnotationFilterViewDelegate {
public:
    virtual ~MapAnnotationFilterViewDelegate() = default;
    virtual void didUpdateFilters(const std::vector<std::shared_ptr<MapAnnotationFilter>>& filters) = 0;
};

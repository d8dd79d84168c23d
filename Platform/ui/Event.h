#pragma once

#include <memory>
#include <vector>

#include "core/Clock.h"
#include "ui/Touch.h"

namespace ui {

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// A touch event: the touches that changed, and when.
class Event {
public:
    Event(TouchSet touches, core::TimeInterval timestamp) : touches_(std::move(touches)), timestamp_(timestamp) {}

    const TouchSet& allTouches() const { return touches_; }
    core::TimeInterval timestamp() const { return timestamp_; }

private:
    TouchSet touches_;
    core::TimeInterval timestamp_;
};

}  // namespace ui

#pragma once

namespace analytics {

class Tracker;

// Hears the page-view tracker on the main thread.
class TrackerDelegate {
public:
    virtual ~TrackerDelegate() = default;
    // After each dispatch: how many records the server took and how many stay queued
    // because sending them failed.
    virtual void trackerDispatchDidComplete(Tracker& /*tracker*/, int /*eventsDispatched*/, int /*eventsFailed*/) {}
};

}  // namespace analytics

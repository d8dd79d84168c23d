#pragma once

// The kind of a recorded page view. Only kinds 0 to 6 record anything.
enum TrackingEventKind : int {
    TrackingEventKindAction = 0,
    TrackingEventKindContent = 1,  // carries the applet name
    TrackingEventKindConversion = 2,
    TrackingEventKindActionAndContent = 3,
    TrackingEventKindActionAndConversion = 4,
    TrackingEventKindContentAndConversion = 5,
    TrackingEventKindContentConversionAndAction = 6,
};

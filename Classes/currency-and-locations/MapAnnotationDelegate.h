#pragma once

// Hears from the location model, always on the main thread.
class MapAnnotationDelegate {
public:
    virtual ~MapAnnotationDelegate() = default;
    // The list of places or the filters changed.
    virtual void didUpdateAnnotations() {}
    virtual void didStartUpdatingAnnotations() {}
};

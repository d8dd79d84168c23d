#pragma once

#include "expenses/ReceiptGalleryObject.h"

// Hears the receipt gallery's taps and state: the object of a tapped tile, whether there are
// stored objects (the edit button), whether the gallery has no rows, and that it reloaded.
class AIReceiptGalleryDelegate {
public:
    virtual ~AIReceiptGalleryDelegate() = default;
    virtual void didPressGalleryObject(const ReceiptGalleryObject&) {}
    virtual void didChangeEditButtonStatusTo(bool) {}
    virtual void didChangeEmptyGalleryStatusToShow(bool) {}
    virtual void finishedLoading() {}
};

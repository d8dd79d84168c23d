/*
 * Reads and writes a photo record's attributes by key. The class has no fields of its own, so a
 * getter and its setter must use the same key string.
 */
#include "expenses/APImage.h"

#include "expenses/APReceipt.h"
#include "persons/StoredRecords.h"
#include "store/ManagedObjectClassRegistry.h"

void APImage::registerClass() { store::ManagedObjectClassRegistry::registerClass<APImage>(kEntityName); }

std::optional<core::Data> APImage::imageFull() const { return dataForKey("imageFull"); }
void APImage::setImageFull(const std::optional<core::Data>& value) { setValueForKey("imageFull", storedrecords::value(value)); }
std::optional<core::Data> APImage::imageCropped() const { return dataForKey("imageCropped"); }
void APImage::setImageCropped(const std::optional<core::Data>& value) {
    setValueForKey("imageCropped", storedrecords::value(value));
}
std::optional<core::Data> APImage::imageThumb() const { return dataForKey("imageThumb"); }
void APImage::setImageThumb(const std::optional<core::Data>& value) {
    setValueForKey("imageThumb", storedrecords::value(value));
}
// The cast needs the complete APReceipt type, hence the include above. It yields nullptr for a
// null object or one of another class.
std::shared_ptr<APReceipt> APImage::receipt() const { return std::dynamic_pointer_cast<APReceipt>(objectForKey("receipt")); }

#pragma once

#include <memory>
#include <optional>

#include "core/Value.h"
#include "store/ManagedObject.h"

class APReceipt;

// The photo of one receipt: the PNG scaled to 640 points wide and its centred 320 x 114 strip.
class APImage : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APImage";
    static void registerClass();

    std::optional<core::Data> imageFull() const;
    void setImageFull(const std::optional<core::Data>& value);
    std::optional<core::Data> imageCropped() const;
    void setImageCropped(const std::optional<core::Data>& value);
    std::optional<core::Data> imageThumb() const;
    void setImageThumb(const std::optional<core::Data>& value);
    std::shared_ptr<APReceipt> receipt() const;
};

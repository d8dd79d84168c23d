#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/ManagedObject.h"

class APReceipt;

// A group of receipts in the receipts applet.
class APTag : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APTag";
    static void registerClass();

    std::optional<std::string> title() const;
    void setTitle(const std::optional<std::string>& value);
    std::vector<std::shared_ptr<APReceipt>> receipts() const;

    // A title being edited in the group editor; kept with the object only, never stored.
    const std::optional<std::string>& titleEditing() const { return titleEditing_; }
    void setTitleEditing(std::optional<std::string> value) { titleEditing_ = std::move(value); }

private:
    std::optional<std::string> titleEditing_;
};

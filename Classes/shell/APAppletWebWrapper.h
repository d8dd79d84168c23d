#pragma once

#include <memory>
#include <string>

#include "shell/APAppletWrapper.h"

// An applet that shows a web address: the localization keys of the address and of the title
// given to the web screen.
class APAppletWebWrapper : public APAppletWrapper {
public:
    static constexpr const char* kURLKeyKey = "tuvAppletUrlKey";
    static constexpr const char* kWebTitleKey = "tuvAppletWebTitle";
    // The address key of an archive that names none.
    static constexpr const char* kDefaultURLKey = "MobileBankURLKey";

    APAppletWebWrapper() = default;
    APAppletWebWrapper(std::string title, std::string iconName, std::string nibName, std::string className,
                       std::string urlKey, std::string webTitle, int presentationStyle);

    static std::shared_ptr<APAppletWebWrapper> appletWrapperWithTitle(std::string title, std::string iconName,
                                                                      std::string nibName, std::string className,
                                                                      std::string urlKey, std::string webTitle,
                                                                      int presentationStyle);

    std::string className() const override { return "APAppletWebWrapper"; }

    const std::string& appletURLKey() const { return urlKey_; }
    void setAppletURLKey(std::string key) { urlKey_ = std::move(key); }
    const std::string& appletWebTitle() const { return webTitle_; }
    void setAppletWebTitle(std::string key) { webTitle_ = std::move(key); }

    void encode(core::KeyedArchiver& coder) const override;
    bool decode(core::KeyedUnarchiver& coder) override;

private:
    std::string urlKey_;
    std::string webTitle_;
};

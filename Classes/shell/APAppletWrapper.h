#pragma once

#include <memory>
#include <string>

#include "core/Archivable.h"

// How the menu shows an applet.
enum AppletPresentationStyle : int {
    AppletPresentationModal = 0,
    AppletPresentationInNavigation = 1,
    AppletPresentationWebInNavigation = 2,
    AppletPresentationWebInNavigationNoButtons = 3,
    AppletPresentationNone = 4,
    AppletPresentationSystemBrowser = 5,
    AppletPresentationWebModal = 6,
};

// One applet of the menu: its title key (also its name in command URLs), icon, interface
// file, screen class and presentation style. It can be kept in a keyed archive.
class APAppletWrapper : public core::Archivable {
public:
    static constexpr const char* kTitleKey = "tuvAppletTitle";
    static constexpr const char* kIconNameKey = "tuvAppletIconName";
    static constexpr const char* kNibNameKey = "tuvAppletNibName";
    static constexpr const char* kClassNameKey = "tuvAppletClassName";
    static constexpr const char* kPresentationStyleKey = "tuvAppletPresentationStyle";

    // An empty descriptor, to be filled from an archive.
    APAppletWrapper() = default;
    APAppletWrapper(std::string title, std::string iconName, std::string nibName, std::string className,
                    int presentationStyle);

    // Both classes, for reading archives; called at start-up.
    static void registerArchivableClasses();

    static std::shared_ptr<APAppletWrapper> appletWrapperWithTitle(std::string title, std::string iconName,
                                                                   std::string nibName, std::string className,
                                                                   int presentationStyle);

    std::string className() const override { return "APAppletWrapper"; }

    const std::string& appletTitle() const { return title_; }
    void setAppletTitle(std::string title) { title_ = std::move(title); }
    const std::string& appletIconName() const { return iconName_; }
    void setAppletIconName(std::string name) { iconName_ = std::move(name); }
    const std::string& appletNibName() const { return nibName_; }
    void setAppletNibName(std::string name) { nibName_ = std::move(name); }
    const std::string& appletClassName() const { return className_; }
    void setAppletClassName(std::string name) { className_ = std::move(name); }
    int appletPresentationStyle() const { return style_; }
    void setAppletPresentationStyle(int style) { style_ = style; }

    void encode(core::KeyedArchiver& coder) const override;
    bool decode(core::KeyedUnarchiver& coder) override;

private:
    std::string title_;
    std::string iconName_;
    std::string nibName_;
    std::string className_;
    int style_ = AppletPresentationNone;
};

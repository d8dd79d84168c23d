/*
 * Builds menu applet descriptors and carries their five fields to and from a keyed archive. encode
 * and decode are tied together by the header's key constants: after a key is changed, archives
 * written earlier read as if that field were absent. registerArchivableClasses makes this class
 * and its web subclass known to the shared registry, which has to happen before archives holding
 * them are read.
 */
#include "shell/APAppletWrapper.h"

#include "core/ArchivableRegistry.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "shell/APAppletWebWrapper.h"

APAppletWrapper::APAppletWrapper(std::string title, std::string iconName, std::string nibName, std::string className,
                                 int presentationStyle)
    : title_(std::move(title)),
      iconName_(std::move(iconName)),
      nibName_(std::move(nibName)),
      className_(std::move(className)),
      style_(presentationStyle) {}

std::shared_ptr<APAppletWrapper> APAppletWrapper::appletWrapperWithTitle(std::string title, std::string iconName,
                                                                         std::string nibName, std::string className,
                                                                         int presentationStyle) {
    return std::make_shared<APAppletWrapper>(std::move(title), std::move(iconName), std::move(nibName),
                                             std::move(className), presentationStyle);
}

void APAppletWrapper::registerArchivableClasses() {
    auto& registry = core::ArchivableRegistry::shared();
    // The check lets this run more than once without registering a name twice. Each name equals
    // what the class returns from className().
    if (!registry.isRegistered("APAppletWrapper")) registry.registerClass<APAppletWrapper>("APAppletWrapper");
    if (!registry.isRegistered("APAppletWebWrapper")) registry.registerClass<APAppletWebWrapper>("APAppletWebWrapper");
}

void APAppletWrapper::encode(core::KeyedArchiver& coder) const {
    coder.encode(kTitleKey, core::Value(title_));
    coder.encode(kIconNameKey, core::Value(iconName_));
    coder.encode(kNibNameKey, core::Value(nibName_));
    coder.encode(kClassNameKey, core::Value(className_));
    coder.encode(kPresentationStyleKey, core::Value(static_cast<long long>(style_)));
}

bool APAppletWrapper::decode(core::KeyedUnarchiver& coder) {
    // As a coder answers for keys an archive lacks: empty names, style 0.
    title_ = coder.decodeString(kTitleKey).value_or("");
    iconName_ = coder.decodeString(kIconNameKey).value_or("");
    nibName_ = coder.decodeString(kNibNameKey).value_or("");
    className_ = coder.decodeString(kClassNameKey).value_or("");
    // A missing style gives modal, 0, whereas a default-constructed descriptor starts as
    // AppletPresentationNone, 4.
    style_ = static_cast<int>(coder.decodeInt64(kPresentationStyleKey).value_or(AppletPresentationModal));
    // Absent keys are no failure, so even an archive with none of them decodes.
    return true;
}

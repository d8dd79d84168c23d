/*
 * Adds a URL key and a web title to an applet wrapper and carries both through a keyed archive.
 * The base class reads and writes its own fields first in both directions, and it alone can make
 * decoding fail.
 */
#include "shell/APAppletWebWrapper.h"

#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"

APAppletWebWrapper::APAppletWebWrapper(std::string title, std::string iconName, std::string nibName,
                                       std::string className, std::string urlKey, std::string webTitle,
                                       int presentationStyle)
    : APAppletWrapper(std::move(title), std::move(iconName), std::move(nibName), std::move(className),
                      presentationStyle),
      urlKey_(std::move(urlKey)),
      webTitle_(std::move(webTitle)) {}

std::shared_ptr<APAppletWebWrapper> APAppletWebWrapper::appletWrapperWithTitle(std::string title,
                                                                               std::string iconName,
                                                                               std::string nibName,
                                                                               std::string className,
                                                                               std::string urlKey,
                                                                               std::string webTitle,
                                                                               int presentationStyle) {
    // The first six arguments are all strings, so two in the wrong order would still compile; they
    // must follow the constructor's order.
    return std::make_shared<APAppletWebWrapper>(std::move(title), std::move(iconName), std::move(nibName),
                                                std::move(className), std::move(urlKey), std::move(webTitle),
                                                presentationStyle);
}

// Both strings are written even when empty, under the keys that decode() reads.
void APAppletWebWrapper::encode(core::KeyedArchiver& coder) const {
    APAppletWrapper::encode(coder);
    coder.encode(kURLKeyKey, core::Value(urlKey_));
    coder.encode(kWebTitleKey, core::Value(webTitle_));
}

bool APAppletWebWrapper::decode(core::KeyedUnarchiver& coder) {
    // If the base fails, both fields here keep their earlier values.
    if (!APAppletWrapper::decode(coder)) return false;
    // An archive that yields no string for these keys still decodes: the URL key falls back to
    // kDefaultURLKey and the title becomes empty.
    urlKey_ = coder.decodeString(kURLKeyKey).value_or(kDefaultURLKey);
    webTitle_ = coder.decodeString(kWebTitleKey).value_or("");
    return true;
}

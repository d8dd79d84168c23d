#include "shell/APAppletWebWrapper.h"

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
    return std::make_shared<APAppletWebWrapper>(std::move(title), std::move(iconName), std::move(nibName),
                                                std::move(className), std::move(urlKey), std::move(webTitle),
                                                presentationStyle);
}

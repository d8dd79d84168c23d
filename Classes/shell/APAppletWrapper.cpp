#include "shell/APAppletWrapper.h"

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

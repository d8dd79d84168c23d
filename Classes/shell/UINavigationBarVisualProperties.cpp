/*
 * Sets a navigation bar's background by letting NavigationBarImageUtil turn the given name into
 * the one for the running version, then loading that image.
 */
#include "shell/UINavigationBarVisualProperties.h"

#include "shell/NavigationBarImageUtil.h"
#include "ui/NamedImages.h"

void UINavigationBarVisualProperties::setSystemDependentBackgroundImageNamed(ui::NavigationBar& bar,
                                                                            const std::string& imageName) {
    bar.setBackgroundImage(ui::NamedImages::image(NavigationBarImageUtil::backgroundImageForRunningVersionForImageName(imageName)));
}

#pragma once

namespace ui {

class ClassRegistry;

// Registers the standard controls under their class names.
void registerControlClasses(ClassRegistry& registry);

}  // namespace ui

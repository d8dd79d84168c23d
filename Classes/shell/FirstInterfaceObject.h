#pragma once

#include <memory>
#include <string>

#include "core/Log.h"
#include "ui/InterfaceLoader.h"

// The first object of an interface file loaded without owner (a cell, a navigation controller),
// as the type asked for; nullptr, with the loader's message in the log, when the file fails.
template <class T>
std::shared_ptr<T> firstInterfaceObject(const std::string& name) {
    auto result = ui::InterfaceLoader::load(name);
    if (!result) {
        core::Log::error(result.error().localizedDescription());
        return nullptr;
    }
    return result->template first<T>();
}

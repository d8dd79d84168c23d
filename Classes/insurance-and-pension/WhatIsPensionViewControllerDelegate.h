/*
 * A purely abstract interface through which the tab leaves closing, pushing, popping and
 * presenting a movie player to its host, so the tab needs no knowledge of the host's class.
 */
#pragma once

#include <memory>

#include "media/MoviePlayerViewController.h"
#include "ui/InterfaceObject.h"
#include "ui/ViewController.h"

// What the what-is-pension tab asks of the applet that shows it.
class WhatIsPensionViewControllerDelegate {
public:
    virtual ~WhatIsPensionViewControllerDelegate() = default;
    virtual void closePension(ui::InterfaceObject& sender) = 0;
    virtual void pushViewController(const std::shared_ptr<ui::ViewController>& screen) = 0;
    virtual void popViewController() = 0;
    virtual void presentMoviePlayerController(const std::shared_ptr<media::MoviePlayerViewController>& player) = 0;
};

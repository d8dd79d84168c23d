#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RMUITableViewCell.h"
#include "core/Object.h"
#include "core/Value.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

// The framework's screen base: a loading overlay, the open or closed state of table sections,
// and tasks performed on the screen with up to two objects.
class RMUIViewController : public ui::ViewController {
public:
    // A task performed on the screen, with the objects it was given (none, one or two).
    using Task = std::function<void(const std::vector<std::shared_ptr<core::Object>>& objects)>;

    static constexpr double kLoadingBoxSize = 120;

    RMUIViewController();
    explicit RMUIViewController(bool isRoot);
    explicit RMUIViewController(std::weak_ptr<RMUIViewController> parent, bool isRoot = false);

    std::string className() const override { return "RMUIViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    // Created from an interface file: the section record exists only then.
    void awakeFromInterface() override;

    void setParent(std::weak_ptr<RMUIViewController> parent) { parent_ = std::move(parent); }
    std::shared_ptr<RMUIViewController> parent() const { return parent_.lock(); }
    bool isRoot() const { return isRoot_; }
    const std::optional<core::Value::Dictionary>& defines() const { return defines_; }

    void setTask(const Task& task);
    void setTask(const Task& task, std::shared_ptr<core::Object> object);
    // Both objects when both are given; the first alone without a second; none without either;
    // a missing first with a second passes the empty first and the second.
    void setTask(const Task& task, std::shared_ptr<core::Object> first, std::shared_ptr<core::Object> second);

    // The overlay: a dark box centred in the screen's view with a spinner and "Loading...".
    void showLoadingIndicators();
    void hideLoadingIndicators();
    bool isLoading() const { return isLoading_; }
    const std::shared_ptr<ui::View>& loadingIndicatorBackground() const { return loadingIndicatorBackground_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    const std::shared_ptr<ui::Label>& loadingLabel() const { return loadingLabel_; }

    // A page view for the text, percent-escaped.
    void trackPageviewWithString(const std::string& text);

    // Toggles the section numbered by the sender's tag.
    void headerArrowClicked(const ui::View& sender);
    bool sectionClosed(int section) const;
    void resetSectionsClosed();

    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override { return true; }
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool wasUnloaded() const { return wasUnloaded_; }

    const std::shared_ptr<RMUITableViewCell>& tableViewCell() const { return tableViewCell_; }
    void setTableViewCell(std::shared_ptr<RMUITableViewCell> cell) { tableViewCell_ = std::move(cell); }
    std::shared_ptr<ui::ViewController> navigationBarViewController() const {
        return navigationBarViewController_.lock();
    }
    void setNavigationBarViewController(std::weak_ptr<ui::ViewController> controller) {
        navigationBarViewController_ = std::move(controller);
    }
    std::shared_ptr<ui::Button> backButton() const { return backButton_.lock(); }
    void setBackButton(std::weak_ptr<ui::Button> button) { backButton_ = std::move(button); }

private:
    std::optional<core::Value::Dictionary> defines_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    std::shared_ptr<ui::View> loadingIndicatorBackground_;
    std::shared_ptr<ui::Label> loadingLabel_;
    std::weak_ptr<RMUIViewController> parent_;
    bool isRoot_ = false;
    std::string pagetrackingPrefix_;
    // Section number in decimal to "1" (closed) or "0" (open).
    std::optional<std::map<std::string, std::string>> closedSections_;
    std::weak_ptr<ui::ViewController> navigationBarViewController_;
    std::weak_ptr<ui::Button> backButton_;
    bool isLoading_ = false;
    bool wasUnloaded_ = false;
    std::shared_ptr<RMUITableViewCell> tableViewCell_;
};

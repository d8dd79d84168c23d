/*
 * Supplies screens with a loading overlay, a record of closed table sections, task helpers and
 * page tracking. The overlay is built on show and dropped on hide, and spinner_ doubles as the
 * sign that it exists. The section record is optional: awakeFromInterface() creates it, and
 * without it toggles and resets do nothing and sections read as open.
 */
#include "RMUIViewController.h"

#include "RMDefines.h"
#include "RMLocalizedString.h"
#include "analytics/Tracker.h"
#include "core/PercentEscaping.h"
#include "ui/ClassRegistry.h"
#include "ui/View.h"

static const ui::ClassRegistrar<RMUIViewController> registrar("RMUIViewController");

RMUIViewController::RMUIViewController() : defines_(RMDefines::sharedRMDefines()->getDefines()) {}

RMUIViewController::RMUIViewController(bool isRoot) : RMUIViewController() { isRoot_ = isRoot; }

RMUIViewController::RMUIViewController(std::weak_ptr<RMUIViewController> parent, bool isRoot)
    : RMUIViewController(isRoot) {
    parent_ = std::move(parent);
}

void RMUIViewController::bindInterface(ui::InterfaceBindings& bindings) {
    ui::ViewController::bindInterface(bindings);
    bindings.outlet("tableViewCell", tableViewCell_);
    bindings.weakOutlet("navigationBarViewController", navigationBarViewController_);
    bindings.weakOutlet("backButton", backButton_);
}

void RMUIViewController::awakeFromInterface() {
    // Asks again only when the constructor got no defines.
    if (!defines_) defines_ = RMDefines::sharedRMDefines()->getDefines();
    // An existing record is kept, so a repeated call loses no section state.
    if (!closedSections_) closedSections_.emplace();
}

void RMUIViewController::setTask(const Task& task) { task({}); }

void RMUIViewController::setTask(const Task& task, std::shared_ptr<core::Object> object) {
    task({std::move(object)});
}

void RMUIViewController::setTask(const Task& task, std::shared_ptr<core::Object> first,
                                 std::shared_ptr<core::Object> second) {
    // The second object is tested first so that a null first still takes index 0 and the second
    // stays at index 1.
    if (second) task({std::move(first), std::move(second)});
    else if (first) task({std::move(first)});
    else task({});
}

void RMUIViewController::showLoadingIndicators() {
    isLoading_ = true;
    // Shows are not counted: a repeated show keeps the one overlay, and a single hide ends them
    // all.
    if (spinner_) return;
    const double half = kLoadingBoxSize / 2;

    loadingIndicatorBackground_ = std::make_shared<ui::View>(gfx::Rect(0, 0, kLoadingBoxSize, kLoadingBoxSize));
    loadingIndicatorBackground_->setBackgroundColor(gfx::Color::black());
    loadingIndicatorBackground_->setAlpha(0.8);
    loadingIndicatorBackground_->layer().setCornerRadius(10);

    spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
    spinner_->startAnimating();

    loadingLabel_ = std::make_shared<ui::Label>();
    loadingLabel_->setFont(gfx::Font::boldSystemFont(16));
    loadingLabel_->setBackgroundColor(gfx::Color::clear());
    loadingLabel_->setTextColor(gfx::Color::white());
    loadingLabel_->setText(rmLocalizedString("Loading..."));
    // Text and font must be set before this, because the label's height is read below to place it.
    loadingLabel_->sizeToFit();

    const auto screen = view();
    const gfx::Size size = screen->bounds().size;
    // Centres the box: in a 320 by 460 view it lands at (320/2 - 60, 460/2 - 60) = (100, 170).
    loadingIndicatorBackground_->setFrame(
        gfx::Rect(size.width / 2 - half, size.height / 2 - half, kLoadingBoxSize, kLoadingBoxSize));

    const gfx::Rect spinnerFrame = spinner_->frame();
    // The spinner's bottom edge rests on the box's middle line: one of 20 by 20 goes to (50, 40)
    // and ends at y = 60.
    spinner_->setFrame(gfx::Rect(half - spinnerFrame.width() / 2, half - spinnerFrame.height(), spinnerFrame.width(),
                                 spinnerFrame.height()));
    const gfx::Size labelSize = loadingLabel_->bounds().size;
    // The label's top edge meets the same middle line: with a height of 20 its centre is at y =
    // 70, so it starts at 60.
    loadingLabel_->setCenter(gfx::Point(half, half + labelSize.height / 2));

    loadingIndicatorBackground_->addSubview(spinner_);
    loadingIndicatorBackground_->addSubview(loadingLabel_);
    screen->addSubview(loadingIndicatorBackground_);
}

void RMUIViewController::hideLoadingIndicators() {
    isLoading_ = false;
    // The three overlay parts are created and reset together, so this one test covers the box and
    // the label as well.
    if (!spinner_) return;
    loadingIndicatorBackground_->removeFromSuperview();
    spinner_->stopAnimating();
    spinner_->removeFromSuperview();
    loadingLabel_->removeFromSuperview();
    // Forgotten, so that the next show builds the overlay again.
    loadingIndicatorBackground_.reset();
    spinner_.reset();
    loadingLabel_.reset();
}

// Whatever the tracker returns is dropped, so callers get no word of the outcome.
void RMUIViewController::trackPageviewWithString(const std::string& text) {
    (void)analytics::Tracker::sharedTracker()->trackPageview(core::addPercentEscapes(text));
}

void RMUIViewController::headerArrowClicked(const ui::View& sender) {
    if (!closedSections_) return;
    // A section not seen before gets an empty entry here, which counts as open, so its first tap
    // stores "1" and the next one "0".
    std::string& state = (*closedSections_)[std::to_string(sender.tag())];
    state = state == "1" ? "0" : "1";
}

bool RMUIViewController::sectionClosed(int section) const {
    if (!closedSections_) return false;
    const auto entry = closedSections_->find(std::to_string(section));
    // Looks up without inserting; a section with no entry is open.
    return entry != closedSections_->end() && entry->second == "1";
}

void RMUIViewController::resetSectionsClosed() {
    // Empties the record but keeps it in place, so all sections read as open and later toggles
    // still work.
    if (closedSections_) closedSections_->clear();
}

void RMUIViewController::viewDidLoad() {
    wasUnloaded_ = false;
    ui::ViewController::viewDidLoad();
}

// The flag stays true from an unload until viewDidLoad() clears it, and is false before the first
// unload.
void RMUIViewController::viewDidUnload() { wasUnloaded_ = true; }

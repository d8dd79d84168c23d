/*
 * Implements what screens share: handing on the navigation path, building bar buttons and titles,
 * showing a spinner, laying out amounts and preparing images from the interface file. Bar buttons
 * are built in layers, with the title and image variants ending in one factory that wraps a custom
 * button in a bar item. Binding fills the outlet collections, and loading the view then runs
 * through them, so binding must come first. Button actions hold the screen weakly, and the amount
 * formatter is one process-wide value guarded by a mutex.
 */
#include "shell/AIBaseViewController.h"

#include <cmath>
#include <mutex>

#include "gfx/Font.h"
#include "gfx/TextLayout.h"
#include "shell/UINavigationBarVisualProperties.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

// A function-local static is created on first use and its initialization is thread-safe, so a
// formatter can be installed even while other static objects are still being constructed.
std::mutex& formatterMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold formatterMutex() while they touch the returned reference, since the function
// does no locking itself.
AIBaseViewController::AmountFormatter& storedFormatter() {
    static AIBaseViewController::AmountFormatter formatter;
    return formatter;
}

// Measures the text as a single line cut off at its end, so a long text is not wrapped into a
// taller size. The box gives the room available.
gfx::Size measureOneLine(const std::string& text, const gfx::Font& font, gfx::Size box) {
    gfx::TextLayout layout(text, font);
    layout.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    layout.setLineLimit(1);
    return layout.measure(box);
}

// Falls back to the bold system font at the same size when the named font cannot be had.
gfx::Font titleFont() {
    return gfx::Font::named("Arial-BoldMT", 20).value_or(gfx::Font::boldSystemFont(20));
}

}  // namespace

// The strings are the names the interface file uses, so renaming one here without changing it
// there breaks the connection.
void AIBaseViewController::bindInterface(ui::InterfaceBindings& bindings) {
    ui::ViewController::bindInterface(bindings);
    bindings.outletCollection("stretchButtonImageCollection", stretchButtons_);
    bindings.outletCollection("stretchHighlightedButtonImageCollection", stretchHighlighted_);
    bindings.outletCollection("stretchSelectedButtonImageCollection", stretchSelected_);
    bindings.outletCollection("uiLabelChangeFontCollection", changeFontLabels_);
    bindings.outletCollection("uiImageViewStretchImageCollection", stretchImageViews_);
    bindings.outletCollection("uiButtonLabelSizeToFitCollection", sizeToFitButtons_);
    bindings.action("didPressBackButton", *this, &AIBaseViewController::didPressBackButton);
    bindings.action("didPressCloseButton", *this, &AIBaseViewController::didPressCloseButton);
}

// With path "/Main" and ident "Cards" the result is "/Main/Cards"; without a path it is "/Cards",
// and without an ident "/Main/(null)". Only the ident gets the "(null)" text, as a missing path
// simply adds nothing.
std::string AIBaseViewController::navigationPathFromSource(const AIBaseViewController* source) {
    if (!source) return "/(null)";
    return source->navigationPath_.value_or("") + "/" + source->navigationIdent_.value_or("(null)");
}

std::string AIBaseViewController::navigationPathForNextScreen() const { return navigationPathFromSource(this); }

void AIBaseViewController::presentModalViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                      bool animated) {
    // A navigation controller is not a base screen itself, so the path goes to the screen on top
    // of it. If neither cast succeeds, the controller is presented without a path.
    std::shared_ptr<AIBaseViewController> target = std::dynamic_pointer_cast<AIBaseViewController>(controller);
    if (!target)
        if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller))
            target = std::dynamic_pointer_cast<AIBaseViewController>(navigation->topViewController());
    // The path is set before presenting, so it is already in place when the new screen loads and
    // appears. This screen's ident must be set by then, or "(null)" ends up in the path.
    if (target) target->setNavigationPath(navigationPathForNextScreen());
    ui::ViewController::presentModalViewController(controller, animated);
}

std::shared_ptr<ui::Label> AIBaseViewController::titleLabelWithText(const std::optional<std::string>& text) {
    auto label = std::make_shared<ui::Label>();
    label->setTextColor(gfx::Color(1, 1, 1, 1));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(titleFont());
    label->setShadowColor(gfx::Color::fromWhite(77.0 / 255.0, 1));
    label->setShadowOffset({0, -1});
    label->setText(text.value_or(""));
    // A missing text gives a zero-sized label without measuring. The font must already be set,
    // because the measurement reads it back from the label.
    gfx::Size size = text ? measureOneLine(*text, label->font(), {300, 44}) : gfx::Size{0, 0};
    label->setFrame({0, 0, size.width, size.height});
    return label;
}

// Capturing a weak pointer keeps a button that the screen owns from owning the screen in turn. The
// screen must already be held by a shared pointer when this is called; in a constructor the weak
// pointer would be empty and the action would do nothing.
AIBaseViewController::Action AIBaseViewController::weakAction(void (AIBaseViewController::*method)(ui::InterfaceObject&)) {
    std::weak_ptr<core::Object> weak = weak_from_this();
    return [weak, method] {
        auto strong = weak.lock();
        // The strong pointer keeps the screen alive for the length of the call. The method
        // receives the screen itself as sender, not the button, and an overridden virtual method
        // is reached as usual.
        if (auto* self = dynamic_cast<AIBaseViewController*>(strong.get())) (self->*method)(*self);
    };
}

// Differs from the close button only in its picture: a press runs didPressCloseButton too.
std::shared_ptr<ui::BarButtonItem> AIBaseViewController::homeBarButtonItem() {
    return closeBarButtonItemWithImage(ui::NamedImages::image("btn_home.png"));
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::closeBarButtonItem() {
    return closeBarButtonItemWithImage(ui::NamedImages::image("btn_close.png"));
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::closeBarButtonItemWithImage(std::shared_ptr<gfx::Image> image) {
    return barButtonItemWithImage(std::move(image), nullptr, weakAction(&AIBaseViewController::didPressCloseButton));
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::backBarButtonItem() {
    return backBarButtonItemWithImage(ui::NamedImages::image("btn_back.png"));
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::backBarButtonItemWithImage(std::shared_ptr<gfx::Image> image) {
    return barButtonItemWithImage(std::move(image), nullptr, weakAction(&AIBaseViewController::didPressBackButton));
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::barButtonItemWithTitle(const std::string& title,
                                                                                std::shared_ptr<gfx::Image> backgroundImage,
                                                                                Action action, bool autoAdjustWidth) {
    // Stretching from the middle lets the button change width while the ends of the picture keep
    // their shape. A 31 by 30 image gets the offsets 15 and 15, as the halves are cut to whole
    // numbers.
    if (autoAdjustWidth && backgroundImage) {
        gfx::Size size = backgroundImage->size();
        backgroundImage = backgroundImage->stretchable(static_cast<int>(size.width / 2), static_cast<int>(size.height / 2));
    }
    // The height has to be read before the next statement moves the image away and leaves the
    // pointer null.
    double backgroundHeight = backgroundImage ? backgroundImage->size().height : 0;
    auto item = barButtonItemWithTitle(title, std::move(backgroundImage), std::move(action));
    if (autoAdjustWidth) {
        auto button = buttonOfItem(*item);
        // The button gets the text width cut to a whole number plus 14 points, but at least 45. A
        // text 50.6 wide gives 50 + 14 = 64; one 20 wide gives 34, which is raised to 45, as is
        // the 14 of an empty title.
        double width = 14;
        if (!title.empty())
            width = std::trunc(measureOneLine(title, button->titleLabel()->font(), {100, backgroundHeight}).width) + 14;
        gfx::Rect frame = button->frame();
        button->setFrame({frame.x(), frame.y(), std::max(width, 45.0), frame.height()});
    }
    return item;
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::barButtonItemWithTitle(const std::string& title,
                                                                                std::shared_ptr<gfx::Image> backgroundImage,
                                                                                Action action) {
    // Starts from an item without a foreground image, so the button takes its size from the
    // background when there is one.
    auto item = barButtonItemWithImage(nullptr, std::move(backgroundImage), std::move(action));
    auto button = buttonOfItem(*item);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleShadowColor(gfx::Color(0, 0, 0, 0.5), ui::ControlStateNormal);
    button->titleLabel()->setShadowOffset({0, -1});
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(12));
    return item;
}

std::shared_ptr<ui::BarButtonItem> AIBaseViewController::barButtonItemWithImage(std::shared_ptr<gfx::Image> image,
                                                                                std::shared_ptr<gfx::Image> backgroundImage,
                                                                                Action action) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    if (image) {
        button->setFrame({0, 0, image->size().width, image->size().height});
        button->setImage(image, ui::ControlStateNormal);
    }
    // Runs after the image block, so when both pictures are given the background decides the
    // button's size.
    if (backgroundImage) {
        button->setFrame({0, 0, backgroundImage->size().width, backgroundImage->size().height});
        button->setBackgroundImage(backgroundImage, ui::ControlStateNormal);
    }
    // An empty std::function throws when called, so the handler is attached only if there is an
    // action.
    if (action) button->addAction(ui::TouchUpInside, [action](ui::Control&) { action(); });
    return std::make_shared<ui::BarButtonItem>(button);
}

// Gives null when the item's custom view is not a button, as with the spinner's item.
std::shared_ptr<ui::Button> AIBaseViewController::buttonOfItem(const ui::BarButtonItem& item) {
    return std::dynamic_pointer_cast<ui::Button>(item.customView());
}

// The spinner pointer doubles as the "showing" flag, so repeated calls with the same value change
// nothing. Hiding empties the right side of the bar and does not bring back an item that stood
// there before; pass the same navigation item to both calls.
void AIBaseViewController::showLoadingSpinner(bool show, ui::NavigationItem& navigationItem) {
    if (show) {
        if (baseActivityIndicator_) return;
        baseActivityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
        gfx::Rect frame = baseActivityIndicator_->frame();
        baseActivityIndicator_->setFrame({-frame.width(), 0, frame.width(), frame.height()});
        navigationItem.setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(baseActivityIndicator_));
        baseActivityIndicator_->setHidesWhenStopped(true);
        baseActivityIndicator_->startAnimating();
        return;
    }
    if (!baseActivityIndicator_) return;
    navigationItem.setRightBarButtonItem(nullptr);
    baseActivityIndicator_->stopAnimating();
    baseActivityIndicator_.reset();
}

void AIBaseViewController::setAmountFormatter(AmountFormatter formatter) {
    std::lock_guard lock(formatterMutex());
    storedFormatter() = std::move(formatter);
}

void AIBaseViewController::formatAmountLabel(ui::Label& amountLabel, ui::Label& preLabel,
                                             const std::optional<core::Decimal>& amount, double maxWidth) {
    // Copies the formatter under the lock and calls it after release, so a slow formatter blocks
    // nobody and one that itself calls setAmountFormatter cannot deadlock.
    AmountFormatter formatter;
    {
        std::lock_guard lock(formatterMutex());
        formatter = storedFormatter();
    }
    std::string text = formatter ? formatter(amount) : std::string();
    amountLabel.setText(text.empty() ? "0,00" : text);
    gfx::Rect amountFrame = amountLabel.frame();
    gfx::Rect preFrame = preLabel.frame();
    double a = measureOneLine(amountLabel.text(), amountLabel.font(), {maxWidth, amountFrame.height()}).width;
    double p = measureOneLine(preLabel.text(), preLabel.font(), {200, preFrame.height()}).width;
    double rootWidth = view()->bounds().width();
    // Derives the margin from the current frame: in a 320-point view, an amount at x 200 with
    // width 100 has a margin of 20. A new text 60 wide then starts at 240, and a front label 30
    // wide at 240 - 30 - 6 = 204.
    double rightMargin = std::trunc(rootWidth - (amountFrame.x() + amountFrame.width()));
    // Cutting to whole points does not make the pair drift on repeated calls. A width of 60.4
    // gives x 239 and a right edge of 299.4, from which the next call again computes a margin of
    // 20.
    double amountX = std::trunc(rootWidth - a - rightMargin);
    amountLabel.setFrame({amountX, amountFrame.y(), a, amountFrame.height()});
    preLabel.setFrame({amountX - p - 6, preFrame.y(), p, preFrame.height()});
}

void AIBaseViewController::didPressBackButton(ui::InterfaceObject&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// A live delegate decides alone how the screen closes; the navigation controller dismisses it only
// when there is none. With neither, the press has no effect.
void AIBaseViewController::didPressCloseButton(ui::InterfaceObject&) {
    if (auto delegate = baseDelegate()) {
        delegate->closeView();
        return;
    }
    if (auto navigation = navigationController()) navigation->dismissModalViewControllerAnimated(true);
}

void AIBaseViewController::setSegmentedButton(ui::Button& button, bool selected) {
    button.setSelected(selected);
    button.setUserInteractionEnabled(!selected);
}

void AIBaseViewController::setSegmentedButtonActive(ui::Button& button,
                                                    const std::vector<std::shared_ptr<ui::Button>>& buttons) {
    // All buttons are cleared before the chosen one is selected, so the chosen button may itself
    // be in the list. In the reverse order the loop would deselect it again.
    for (const auto& each : buttons)
        if (each) setSegmentedButton(*each, false);
    setSegmentedButton(button, true);
}

// Entries must not be null, but a button without a background image for the state is skipped. The
// two methods after this one do the same for the highlighted and selected states.
void AIBaseViewController::stretchButtonImages() {
    for (const auto& button : stretchButtons_)
        if (auto image = button->backgroundImageForState(ui::ControlStateNormal))
            button->setBackgroundImage(image->stretchable(25, 25), ui::ControlStateNormal);
}

void AIBaseViewController::stretchHighlightedButtonImages() {
    for (const auto& button : stretchHighlighted_)
        if (auto image = button->backgroundImageForState(ui::ControlStateHighlighted))
            button->setBackgroundImage(image->stretchable(25, 25), ui::ControlStateHighlighted);
}

void AIBaseViewController::stretchSelectedButtonImages() {
    for (const auto& button : stretchSelected_)
        if (auto image = button->backgroundImageForState(ui::ControlStateSelected))
            button->setBackgroundImage(image->stretchable(25, 25), ui::ControlStateSelected);
}

void AIBaseViewController::stretchImages() {
    for (const auto& imageView : stretchImageViews_)
        if (auto image = imageView->image()) imageView->setImage(image->stretchable(30, 20));
}

void AIBaseViewController::sizeToFitButtonLabels() {
    for (const auto& button : sizeToFitButtons_) button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
}

void AIBaseViewController::viewDidLoad() {
    stretchButtonImages();
    stretchHighlightedButtonImages();
    stretchSelectedButtonImages();
    stretchImages();
    ui::ViewController::viewDidLoad();
    // The bar is styled only when the screen sits in a navigation controller at load time.
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setTranslucent(false);
        UINavigationBarVisualProperties::setSystemDependentBackgroundImageNamed(*navigation->navigationBar(), "navigationbar");
    }
}

void AIBaseViewController::viewDidUnload() {
    changeFontLabels_.clear();
    stretchImageViews_.clear();
    sizeToFitButtons_.clear();
    stretchButtons_.clear();
    ui::ViewController::viewDidUnload();
}

void AIBaseViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    setNeedsStatusBarAppearanceUpdate();
}

void AIBaseViewController::viewDidAppear(bool animated) {
    // Runs on each appearance, not just once at load, so buttons added to the collection in
    // between are covered the next time the screen appears.
    sizeToFitButtonLabels();
    ui::ViewController::viewDidAppear(animated);
}

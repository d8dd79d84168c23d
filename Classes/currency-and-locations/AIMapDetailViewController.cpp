/*
 * Shows one office or cash machine: name, address, opening hours, currencies, services and a call
 * button. Each appearance refills the labels from officeAnnotation_ and stacks them from top to
 * bottom, so a block's height must be set before the blocks below it are placed. Pressing the call
 * button only raises an alert; the number is opened from the alert's callback once the user
 * confirms.
 */
#include "AIMapDetailViewController.h"

#include <vector>

#include "Branch.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "MapTracking.h"
#include "ServiceLocation.h"
#include "VuzoRed/NSStringExtension.h"
#include "VuzoRed/NSStringRM.h"
#include "VuzoRed/TrackingEventKind.h"
#include "core/Format.h"
#include "core/Substrings.h"
#include "ui/Application.h"

namespace {

// A height limit far beyond any label here, so that only the width restricts the measured text.
constexpr double kMeasureHeight = 100000;

std::string localized(const std::string& key, const std::string& fallback) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, fallback);
}

// With the key as its own fallback, a missing translation shows the key instead of a blank.
std::string localized(const std::string& key) { return localized(key, key); }

double bottom(const ui::View& view) { return view.frame().origin.y + view.frame().size.height; }

}  // namespace

AIMapDetailViewController::AIMapDetailViewController() : AIBaseViewController(kInterfaceName) {}

void AIMapDetailViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("officeAnnotationName", officeAnnotationName_);
    b.outlet("officeAnnotationSubTitle", officeAnnotationSubTitle_);
    b.outlet("officeAnnotationAddress", officeAnnotationAddress_);
    b.outlet("officeAnnotationPostCode", officeAnnotationPostCode_);
    b.outlet("officeAnnotationOpenTimesHeader", officeAnnotationOpenTimesHeader_);
    b.outlet("officeAnnotationOpenTimes", officeAnnotationOpenTimes_);
    b.outlet("officeAnnotationCurrencyLabel", officeAnnotationCurrencyLabel_);
    b.outlet("officeAnnotationCurrencies", officeAnnotationCurrencies_);
    b.outlet("offAnnotationCurrencies", offAnnotationCurrencies_);
    b.outlet("servicesHeadlineLabel", servicesHeadlineLabel_);
    b.outlet("servicesLabel", servicesLabel_);
    b.outlet("officeAnnotationCallButton", officeAnnotationCallButton_);
    b.action("didPressCallButton", *this, &AIMapDetailViewController::didPressCallButton);
}

void AIMapDetailViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("MapDetailViewController"));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
}

void AIMapDetailViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    fillTextInDetailView();
    setNavigationBarTitle();
    // Without an office or a phone number there is nothing to call, so the button is hidden.
    if (officeAnnotationCallButton_)
        officeAnnotationCallButton_->setHidden(!officeAnnotation_ || !officeAnnotation_->phoneNumber());
}

// These labels are null afterwards, and fillTextInDetailView skips the blocks that need them.
void AIMapDetailViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    officeAnnotationPostCode_.reset();
    officeAnnotationCurrencyLabel_.reset();
    officeAnnotationCurrencies_.reset();
    servicesHeadlineLabel_.reset();
    servicesLabel_.reset();
}

void AIMapDetailViewController::setNavigationBarTitle() {
    // Without an office the navigation bar keeps the title it has.
    if (!officeAnnotation_) return;
    auto title = titleLabelWithText(officeAnnotation_->typeName());
    title->setTextColor(gfx::Color::white());
    navigationItem()->setTitleView(title);
}

// Measures the text wrapped at the label's current width, so set the text and the width before
// calling.
double AIMapDetailViewController::heightOfText(const ui::Label& label) const {
    return label.sizeThatFits({label.frame().size.width, kMeasureHeight}).height;
}

void AIMapDetailViewController::setTop(ui::View& view, double y) {
    gfx::Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

// Turns the services string into lines, with the currencies after a translated caption. With the
// caption "Valuta", "A<br/>B,Valuta:EUR,USD" splits into "A<br/>B," and "EUR,USD"; the first
// becomes "A,B," and then three pieces ending in line breaks, A and B on their own lines, and
// "Valuta:EUR, USD" follows on the next.
std::string AIMapDetailViewController::servicesText(const std::string& services, const std::string& currencyCaption) {
    auto parts = core::split(services, "Valuta:");
    if (parts.empty()) return {};
    // Breaks become commas before the markup is removed, or the services around them would run
    // together. Entities are decoded last, so that an encoded "<" isn't taken for the start of a
    // tag.
    std::string first = core::replaceAll(parts[0], "<br/>", ",");
    first = NSStringRM::stringByDecodingXMLEntities(NSStringExtension::stringByRemovingMarkup(first));
    std::string text = core::replaceAll(first, ",", "\n");
    if (parts.size() > 1) {
        // Adds a space after each comma; the second replacement shrinks the double space left
        // where the source already had one.
        std::string currencies = core::replaceAll(core::replaceAll(parts[1], ",", ", "), "  ", " ");
        text += core::format("%@:%@", currencyCaption, currencies);
    }
    return text;
}

void AIMapDetailViewController::fillTextInDetailView() {
    // Needs both an office and a loaded view; viewWillAppear calls this again, so an early return
    // loses nothing.
    if (!officeAnnotation_ || !isViewLoaded()) return;
    const ServiceLocation& office = *officeAnnotation_;
    if (officeAnnotationName_) {
        officeAnnotationName_->setText(std::string(office.name().value_or("")));
        officeAnnotationName_->setTextColor(office.ServiceLocationColor());
    }
    if (officeAnnotationSubTitle_) officeAnnotationSubTitle_->setText(office.subtitle().value_or(""));
    if (officeAnnotationAddress_) officeAnnotationAddress_->setText(office.address());
    if (officeAnnotationPostCode_) officeAnnotationPostCode_->setText(office.postAddress());

    if (officeAnnotationAddress_ && officeAnnotationOpenTimes_) {
        gfx::Rect frame = officeAnnotationAddress_->frame();
        frame.size.height = officeAnnotationAddress_
                                ->sizeThatFits({officeAnnotationOpenTimes_->frame().size.width, kMeasureHeight})
                                .height;
        officeAnnotationAddress_->setFrame(frame);
    }

    // Opening hours: nil and "00" are none; a text that is a key shows translated.
    auto hours = office.openingHoursText();
    // False for a missing value as well as for "00"; the currency and button positions below
    // depend on it too.
    const bool showsHours = hours && *hours != "00";
    if (officeAnnotationOpenTimesHeader_) {
        officeAnnotationOpenTimesHeader_->setText(localized("MainMenuMapOpeningHours"));
        officeAnnotationOpenTimesHeader_->setHidden(!showsHours);
    }
    if (officeAnnotationOpenTimes_) {
        if (showsHours) {
            // The empty fallback reveals that the text is no key, and the text itself is then
            // shown as it stands.
            std::string translated = localized(*hours, "");
            officeAnnotationOpenTimes_->setText(translated.empty() ? *hours : translated);
        }
        officeAnnotationOpenTimes_->setHidden(!showsHours);
        gfx::Rect frame = officeAnnotationOpenTimes_->frame();
        // Measured after the text is set, because the blocks below are placed from this label's
        // bottom edge.
        frame.size.height = heightOfText(*officeAnnotationOpenTimes_);
        officeAnnotationOpenTimes_->setFrame(frame);
    }

    // A cash machine's currencies, under the hours or in their place.
    auto currencies = office.currencyString();
    if (officeAnnotationCurrencies_ && officeAnnotationCurrencyLabel_ && officeAnnotationOpenTimes_ &&
        officeAnnotationOpenTimesHeader_) {
        officeAnnotationCurrencies_->setText(currencies.value_or(""));
        officeAnnotationCurrencyLabel_->setText(localized("MainMenuCurrencyKey"));
        officeAnnotationCurrencies_->setHidden(!currencies);
        officeAnnotationCurrencyLabel_->setHidden(!currencies);
        // With hours ending at y 240, the caption goes to 254 and the list to 274. Without hours,
        // the two take over the places of the hours' header and text.
        if (showsHours) {
            setTop(*officeAnnotationCurrencyLabel_, bottom(*officeAnnotationOpenTimes_) + 14);
            setTop(*officeAnnotationCurrencies_, bottom(*officeAnnotationOpenTimes_) + 34);
        } else {
            setTop(*officeAnnotationCurrencyLabel_, officeAnnotationOpenTimesHeader_->frame().origin.y);
            setTop(*officeAnnotationCurrencies_, officeAnnotationOpenTimes_->frame().origin.y);
        }
    }

    // A branch's services.
    bool showsServices = false;
    if (servicesHeadlineLabel_ && servicesLabel_ && officeAnnotationOpenTimes_) {
        // Services show only for a Branch, even if another kind of place has a services value.
        const bool isBranch = dynamic_cast<const Branch*>(&office) != nullptr;
        showsServices = isBranch && office.services().has_value();
        servicesHeadlineLabel_->setHidden(!showsServices);
        servicesLabel_->setHidden(!showsServices);
        if (showsServices) {
            servicesHeadlineLabel_->setText(localized("Services"));
            servicesLabel_->setText(servicesText(std::string(*office.services()), localized("MainMenuCurrencyKey")));
            gfx::Rect frame = servicesLabel_->frame();
            frame.size.height = heightOfText(*servicesLabel_);
            // The same offsets as for the currencies under the hours, so the layout counts on only
            // one of the two blocks showing.
            frame.origin.y = bottom(*officeAnnotationOpenTimes_) + 34;
            servicesLabel_->setFrame(frame);
            setTop(*servicesHeadlineLabel_, bottom(*officeAnnotationOpenTimes_) + 14);
        }
    }

    if (officeAnnotationCallButton_ && officeAnnotationPostCode_) {
        // Adds up the heights of the blocks shown. With the post code at y 100 the button goes to
        // 130; hours 40 high move it to 200, and services of 60 with a headline of 20 move it on
        // to 310.
        double y = officeAnnotationPostCode_->frame().origin.y + 30;
        if (showsHours && officeAnnotationOpenTimes_) y += officeAnnotationOpenTimes_->frame().size.height + 30;
        if (showsServices) y += servicesLabel_->frame().size.height + servicesHeadlineLabel_->frame().size.height + 30;
        setTop(*officeAnnotationCallButton_, y);
        // The translated text is itself the format, and the number fills its placeholder.
        officeAnnotationCallButton_->setTitle(core::format(localized("ContactBankCallKey"), office.phoneNumber().value_or("")));
    }
}

void AIMapDetailViewController::didPressCallButton(ui::InterfaceObject&) {
    if (!officeAnnotation_) return;
    std::string title = core::format(localized("CallAlertTextKey"), officeAnnotation_->phoneNumber().value_or(""));
    // Held in a member so that the alert outlives this method. This controller is passed as the
    // delegate and gets the answer in alertViewClickedButtonAtIndex.
    callAlert_ = std::make_shared<ui::AlertView>(title, "", std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()),
                                                 localized("CallAlertAbortKey"),
                                                 std::vector<std::string>{localized("CallAlertConfirmKey")});
    callAlert_->show();
}

void AIMapDetailViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    // The button is recognised by its title, not its index, so this must use the same key as the
    // alert's confirm button. The office is checked again, as it may have been cleared while the
    // alert was up.
    if (alert.buttonTitleAtIndex(buttonIndex) != localized("CallAlertConfirmKey") || !officeAnnotation_) return;
    // Tracked before the URL is looked up, so a confirmed call is counted even when the office
    // gives no URL to open.
    MapTracking::trackEventWithType(TrackingEventKindAction, subPath_, "/Kontor/Ring/", trackTitle_);
    if (auto url = officeAnnotation_->phoneNumberURL()) ui::Application::shared().openURL(*url);
}

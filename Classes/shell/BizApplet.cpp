/*
 * Lists the menu's applets and deals them onto numbered pages. applets() cuts the registry into
 * pages sized by the main screen's height, while pageKey and pageNumberOfKey turn a page number
 * into its map key and back. The map sorts its keys as text, so page 10 would come before page 2;
 * order pages by pageNumberOfKey, not by iteration.
 */
#include "shell/BizApplet.h"

#include <cstdio>

#include "shell/APAppletWebWrapper.h"
#include "ui/Screen.h"

namespace {

std::shared_ptr<APAppletWrapper> native(const char* title, const char* icon, const char* className) {
    // The screen class name doubles as the name of its interface file.
    return APAppletWrapper::appletWrapperWithTitle(title, icon, className, className, AppletPresentationInNavigation);
}

}  // namespace

int appletsPerPage() { return ui::Screen::main().bounds().height() > 480 ? 9 : 6; }

BizApplet::Page BizApplet::registry() {
    return {
        native("MainMenuMapKey", "TuvMapIcon", "AIMapViewController"),
        native("MainMenuCurrencyKey", "TuvCalculatorIcon", "AICurrencyConverterViewController"),
        native("MainMenuSMSKey", "TuvSmsIcon", "AISMSViewController"),
        native("MainMenuContactBankKey", "TuvContactBankIcon", "AIContactBankViewController"),
        native("MainMenuBlockCardKey", "TuvBlockCardIcon", "AIBlockCardViewController"),
        native("InformationTitleKey", "TuvSettingsIcon", "AIInformationViewController"),
        native("MainMenuAssistanceKey", "TuvAssistanceIcon", "AIAssistanceViewController"),
        native("MainMenuTravelInsuranceKey", "TUVTravelInsuranceIcon", "TravelInsuranceMainViewController"),
        APAppletWebWrapper::appletWrapperWithTitle("MainMenuPensionKey", "TuvPensjonIcon",
                                                   "AIMobileBankWebViewController", "AIMobileBankWebViewController",
                                                   "MobileBankPensionKey", "MainMenuPensionKey",
                                                   AppletPresentationSystemBrowser),
        native("MainMenuReceiptsKey", "TuvGalleryIcon", "AIReceiptGalleryViewController"),
        native("MainMenuSettlementKey", "TuvBillsIcon", "AISettlementListViewController"),
    };
}

std::string BizApplet::pageKey(int number) {
    char key[32];
    std::snprintf(key, sizeof key, kPageKeyFormat, number);
    return key;
}

int BizApplet::pageNumberOfKey(const std::string& key) {
    int number = -1;
    int consumed = 0;
    // %n is not counted in the result and is reached only once "Key" has matched: "AppletsPage2"
    // leaves consumed at 0, and "AppletsPage2Keys" gives 15 of 16 characters, so both answer -1.
    if (std::sscanf(key.c_str(), "AppletsPage%dKey%n", &number, &consumed) != 1) return -1;
    return consumed == static_cast<int>(key.size()) ? number : -1;
}

BizApplet::Pages BizApplet::pagesOf(const Page& applets, int perPage) {
    Pages pages;
    // Also keeps the modulo below from dividing by zero.
    if (perPage <= 0) return pages;
    // Starts one below the first page because index 0 already steps it up. With 11 applets and 9
    // to a page, page 2 gets 9 and page 3 gets 2.
    int page = kFirstPageNumber - 1;
    for (size_t i = 0; i < applets.size(); ++i) {
        if (i % static_cast<size_t>(perPage) == 0) ++page;
        pages[pageKey(page)].push_back(applets[i]);
    }
    return pages;
}

BizApplet::Pages BizApplet::applets() { return pagesOf(registry(), appletsPerPage()); }

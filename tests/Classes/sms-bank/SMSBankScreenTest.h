/*
 * Gives the SMS bank's card tests a live screen: a 320 by 480 key window, a presenter as its root
 * and a host that records the messages, screens and keyboard notices a card hands over. A test
 * fetches a card by class name, acts on it, and then reads the recorded calls or the shown rows.
 * settle() ties these steps together, since the results of an action may still be queued or
 * animating.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SMSBankStoreTest.h"
#include "host/Driver.h"
#include "shell/ShellBaseClasses.h"
#include "sms-bank/AISMSBankBaseWallCell.h"
#include "sms-bank/AISMSBankBaseWallCellDelegate.h"
#include "sms-bank/AISMSBankTableViewCellDelegate.h"
#include "sms-bank/SMSBankScreenClasses.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Responder.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace smsbanktest {

// A host of the cards that keeps what they ask for.
class RecordingHost : public AISMSBankBaseWallCellDelegate, public AISMSBankTableViewCellDelegate {
public:
    struct Message {
        std::string text;
        bool holdsSecret;
    };
    void smsBankBaseWallCellDidWantToSendMessage(AISMSBankBaseWallCell&, const std::string& message, bool holdsSecret) override {
        messages.push_back({message, holdsSecret});
    }
    void smsBankBaseWallCellDidWantToPresentViewController(AISMSBankBaseWallCell&,
                                                          const std::shared_ptr<ui::ViewController>& screen) override {
        presented.push_back(screen);
    }
    void bankTableViewCellWillShowKeyboard(AISMSBankTableViewCell&) override { ++shows; }
    void bankTableViewCellWillHideKeyboard(AISMSBankTableViewCell&) override { ++hides; }

    std::vector<Message> messages;
    std::vector<std::shared_ptr<ui::ViewController>> presented;
    int shows = 0;
    int hides = 0;
};

// Launched SMS-bank records, a key window and a recording host for the cards.
class SMSBankScreenTest : public SMSBankStoreTest {
protected:
    // Shared state is cleared and the classes are registered before the window and presenter come
    // into use. launch() is not called here; a test that needs the launch-time records calls it
    // itself.
    void SetUp() override {
        SMSBankStoreTest::SetUp();
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ShellBaseClasses::registerAll();
        SMSBankScreenClasses::registerAll();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        presenter->view();
    }
    // Open alerts are dropped without notifying anyone and running animations are finished before
    // the application is reset and the stores are torn down.
    void TearDown() override {
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        driver.finishAnimations();
        ui::Application::shared().reset();
        SMSBankStoreTest::TearDown();
    }
    // The card of the class, fetched and shown on the screen.
    std::shared_ptr<AISMSBankBaseWallCell> card(const std::string& className) {
        auto made = AISMSBankBaseWallCell::makeCard(className, host);
        if (!made) return nullptr;
        presenter->view()->addSubview(made);
        settle();
        return made;
    }
    // The order matters: queued work can start animations, and finished animations can leave views
    // to lay out, so layout comes last.
    void settle() {
        core::RunLoop::main().runUntilIdle();
        driver.finishAnimations();
        window->layoutIfNeeded();
    }
    // The position is the row's tablePosition(), not its index in rows(). A position that no row
    // has gives null.
    std::shared_ptr<AISMSBankTableViewCell> cellFor(AISMSBankBaseWallCell& card, int position) {
        for (const auto& row : card.rows())
            if (row->tablePosition() == position) return card.visibleCellForRow(row);
        return nullptr;
    }
    std::shared_ptr<APBankTableCell> rowAt(AISMSBankBaseWallCell& card, int position) {
        for (const auto& row : card.rows())
            if (row->tablePosition() == position) return row;
        return nullptr;
    }
    // The pick list's entries as shown, and which of them carries the check mark.
    struct Entry {
        std::string text;
        bool checked;
        bool operator==(const Entry&) const = default;
    };
    // Laying out first brings the visible cells up to date. Only those cells are listed, so an
    // entry scrolled out of view is absent, and a non-null accessory view counts as the check
    // mark.
    std::vector<Entry> entries(AISMSBankBaseWallCell& list) {
        std::vector<Entry> shown;
        list.wallCellTableView()->layoutIfNeeded();
        for (const auto& cell : list.wallCellTableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<AISMSBankTableViewCell>(cell);
            if (row) shown.push_back({row->topic()->text(), row->accessoryView() != nullptr});
        }
        return shown;
    }
    // Calls the table's delegate method directly instead of sending a touch. The section picks the
    // entry; the row within it is 0.
    void tapRow(AISMSBankBaseWallCell& card, int section) {
        card.tableViewDidSelectRowAtIndexPath(*card.wallCellTableView(), ui::IndexPath::forRow(0, static_cast<std::size_t>(section)));
        settle();
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::ViewController> presenter = std::make_shared<ui::ViewController>();
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

}  // namespace smsbanktest

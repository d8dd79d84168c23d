/*
 * Shows a text message with Send and Cancel and reports one result to the delegate. send() builds
 * an sms link and tries the application's opener; when no handler takes the link, it keeps the
 * message as a file instead. The setters and loadView() share refreshLabels(), so the text may be
 * set before or after the view exists. Every ending goes through finishWithResult(), where a flag
 * lets only the first count. The answer of canSendText() is separate state, shared by all
 * composers and guarded by a mutex.
 */
#include "messaging/MessageComposeViewController.h"

#include <algorithm>

#include <cstdlib>
#include <mutex>

#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "messaging/SMSLink.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace messaging {

namespace {

// A static inside the function is built on first use, so the mutex is ready even if another
// static's constructor needs it.
std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty means that no override is set. Hold overrideMutex() for as long as the returned reference
// is used.
std::optional<bool>& canSendOverride() {
    static std::optional<bool> value;
    return value;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

MessageComposeViewController::MessageComposeViewController() : ui::ViewController() {}

bool MessageComposeViewController::canSendText() {
    std::lock_guard lock(overrideMutex());
    // This does not look for an sms handler; send() has the outbox to fall back on.
    return canSendOverride().value_or(true);
}

void MessageComposeViewController::setCanSendTextOverride(std::optional<bool> canSend) {
    std::lock_guard lock(overrideMutex());
    canSendOverride() = canSend;
}

std::string MessageComposeViewController::outboxFolder() {
    // An empty variable counts as unset; used as a folder it would give file names directly under
    // "/".
    if (const char* folder = std::getenv("SOLVRA_OUTBOX"); folder && *folder) return folder;
    return core::FileManager::documentsDirectory() + "/Outbox";
}

void MessageComposeViewController::setRecipients(std::vector<std::string> recipients) {
    recipients_ = std::move(recipients);
    refreshLabels();
}

void MessageComposeViewController::setBody(std::string body) {
    body_ = std::move(body);
    refreshLabels();
}

void MessageComposeViewController::loadView() {
    auto frame = ui::Screen::main().applicationFrame();
    auto root = std::make_shared<ui::View>(frame);
    root->setBackgroundColor(gfx::Color::white());
    const double width = frame.size.width;

    auto cancelButton = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
    cancelButton->setFrame(gfx::Rect(8, 8, 80, 30));
    cancelButton->setTitle("Cancel");
    cancelButton->setAccessibilityIdentifier("cancel");
    auto sendButton = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
    // Placed from the right edge: at a width of 320 it runs from 232 to 312, leaving the same 8
    // points as Cancel on the left.
    sendButton->setFrame(gfx::Rect(width - 88, 8, 80, 30));
    sendButton->setTitle("Send");
    sendButton->setAccessibilityIdentifier("send");
    // The actions hold the composer weakly, because it keeps the view that holds these buttons.
    std::weak_ptr<MessageComposeViewController> weakSelf =
        std::static_pointer_cast<MessageComposeViewController>(sharedController());
    cancelButton->addAction(ui::TouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->cancel();
    });
    sendButton->addAction(ui::TouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->send();
    });

    recipientsLabel_ = std::make_shared<ui::Label>(gfx::Rect(8, 46, width - 16, 24));
    bodyLabel_ = std::make_shared<ui::Label>(gfx::Rect(8, 78, width - 16, 200));
    bodyLabel_->setNumberOfLines(0);
    statusLabel_ = std::make_shared<ui::Label>(gfx::Rect(8, 286, width - 16, 60));
    statusLabel_->setNumberOfLines(0);
    // Buttons and labels give a braced list no common type to deduce, so the element type is
    // spelled out.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{cancelButton, sendButton, recipientsLabel_,
                                                                             bodyLabel_, statusLabel_}) {
        root->addSubview(view);
    }
    setView(root);
    // The labels were just made, so this fills in whatever was set before the view loaded.
    refreshLabels();
}

// The labels are null until loadView() has run; before that a call changes nothing and the values
// wait in their fields.
void MessageComposeViewController::refreshLabels() {
    if (recipientsLabel_) recipientsLabel_->setText("To: " + joined(recipients_));
    if (bodyLabel_) {
        // The text starts under the recipients, as high as its lines (at most 200 points).
        bodyLabel_->setText(body_);
        gfx::Rect frame = bodyLabel_->frame();
        // Text that needs 60 points gets 60, and text that needs 340 is held to 200. The label
        // then ends at 278, 8 points above the status label.
        frame.size.height = std::min(200.0, bodyLabel_->sizeThatFits(gfx::Size(frame.size.width, 0)).height);
        bodyLabel_->setFrame(frame);
    }
}

std::string MessageComposeViewController::statusText() const {
    return statusLabel_ ? statusLabel_->text() : std::string();
}

// Returns false after logging when the folder or the file cannot be written. lastOutboxFile_
// changes only on success, so a failure leaves the earlier path in place.
bool MessageComposeViewController::keepInOutbox(const std::string& link) {
    const std::string folder = outboxFolder();
    if (auto created = core::FileManager::createDirectory(folder, true); !created) {
        core::Log::warning("messaging: cannot create the outbox: " + created.error().localizedDescription());
        return false;
    }
    std::string path = folder + "/" + core::makeUUIDString() + ".sms";
    // The body follows a blank line as typed, while the link above it carries the escaped form.
    std::string text = "To: " + joined(recipients_) + "\nLink: " + link + "\n\n" + body_ + "\n";
    if (auto written = core::FileManager::write(path, text, true); !written) {
        core::Log::warning("messaging: cannot write to the outbox: " + written.error().localizedDescription());
        return false;
    }
    lastOutboxFile_ = path;
    return true;
}

void MessageComposeViewController::send() {
    // finishWithResult() would only hold back a second report; this check also prevents a second
    // opening or outbox file.
    if (finished_) return;
    const std::string link = smsLink(recipients_, body_);
    auto url = core::URL::parse(link);
    auto& application = ui::Application::shared();
    if (url && application.canOpenURL(*url)) {
        // When a handler exists but the opening fails, the result is Failed and no outbox file is
        // written.
        finishWithResult(application.openURL(*url) ? MessageComposeResult::Sent : MessageComposeResult::Failed);
        return;
    }
    if (!keepInOutbox(link)) {
        finishWithResult(MessageComposeResult::Failed);
        return;
    }
    const std::string note = "No program for text messages is set up; the message was kept in the outbox.";
    core::Log::write("messaging: " + note);
    // Set before the result is reported, so the delegate can already read it through statusText()
    // if the view is loaded.
    if (statusLabel_) statusLabel_->setText(note);
    // A message kept in the outbox also counts as Sent.
    finishWithResult(MessageComposeResult::Sent);
}

void MessageComposeViewController::cancel() { finishWithResult(MessageComposeResult::Cancelled); }

void MessageComposeViewController::finishWithResult(MessageComposeResult result) {
    if (finished_) return;
    // Set before the callback, so a delegate that calls send() or cancel() again gets no second
    // report.
    finished_ = true;
    if (auto delegate = delegate_.lock()) delegate->messageComposeViewControllerDidFinishWithResult(*this, result);
}

}  // namespace messaging

/*
 * Shows a mail with Cancel, Save and Send, and reports how the user left it. Save and Send both
 * store the message as a new .eml file through writeMessage(); Send then opens a mailto URL as
 * well. The three ways out meet in finish(), whose flag lets only the first ending count.
 * loadView() copies the fields into labels once, so recipients, subject and body must be set
 * before it runs to be seen.
 */
#include "messaging/MailComposeViewController.h"

#include <algorithm>

#include "core/FileManager.h"
#include "core/Random.h"
#include "core/Substrings.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/TextWebEngine.h"

namespace messaging {
namespace {

// Cuts the last path component: "/data/Documents" gives "/data". A path without a slash is used
// whole.
std::string dataHome() {
    const std::string documents = core::FileManager::documentsDirectory();
    const auto slash = documents.rfind('/');
    return slash == std::string::npos ? documents : documents.substr(0, slash);
}

std::shared_ptr<ui::Label> makeLabel(const std::string& text, const gfx::Rect& frame) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setText(text);
    return label;
}

}  // namespace

MailComposeViewController::MailComposeViewController() = default;

bool MailComposeViewController::canSendMail() {
    // The bare scheme is enough to ask for a handler; nothing is opened here.
    const auto url = core::URL::parse("mailto:");
    return url && ui::Application::shared().canOpenURL(*url);
}

std::string MailComposeViewController::outboxDirectory() { return dataHome() + "/Outbox"; }
std::string MailComposeViewController::draftsDirectory() { return dataHome() + "/Drafts"; }

void MailComposeViewController::setMessageBody(std::string body, bool isHTML) {
    message_.body = std::move(body);
    message_.isHTML = isHTML;
}

// An HTML body is shown as the text a mail program would show, not as its markup.
std::string MailComposeViewController::displayedBody() const {
    // A plain body skips the engine, so a typed "<" shows as it is.
    if (!message_.isHTML) return message_.body;
    ui::TextWebEngine page;
    page.loadDocument(message_.body, "text/html", "utf-8", std::nullopt);
    return page.documentText();
}

// Unlike the setters, each call adds to what is there; attachments are written in the order they
// were added.
void MailComposeViewController::addAttachmentData(core::Data data, std::string mimeType, std::string fileName) {
    message_.attachments.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

void MailComposeViewController::loadView() {
    const gfx::Rect frame = ui::Screen::main().applicationFrame();
    const double width = frame.width();
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(gfx::Color(1, 1, 1));
    std::string to;
    for (const auto& address : message_.toRecipients) to += (to.empty() ? "" : ", ") + address;
    view->addSubview(makeLabel("To: " + to, gfx::Rect(10, 46, width - 20, 24)));
    view->addSubview(makeLabel("Subject: " + message_.subject, gfx::Rect(10, 74, width - 20, 24)));
    // The body starts under the subject, as high as its lines.
    auto body = makeLabel(displayedBody(), gfx::Rect(10, 106, width - 20, 0));
    body->setNumberOfLines(0);
    // The body gets the height it needs, capped to end 10 points above the bottom. In a frame 460
    // high the cap is 344, and 106 + 344 = 450.
    const double bodyHeight = std::min(body->sizeThatFits(gfx::Size(width - 20, 0)).height, frame.height() - 116);
    body->setFrame(gfx::Rect(10, 106, width - 20, bodyHeight));
    view->addSubview(body);
    // Pairing titles with member functions lets one loop build the buttons. With a step of 104
    // they start at 10, 114 and 218, leaving 14 points between them.
    const std::vector<std::pair<std::string, void (MailComposeViewController::*)()>> actions{
        {"Cancel", &MailComposeViewController::cancel},
        {"Save", &MailComposeViewController::save},
        {"Send", &MailComposeViewController::send}};
    double x = 10;
    for (const auto& [title, action] : actions) {
        auto button = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
        button->setTitle(title);
        button->setFrame(gfx::Rect(x, 8, 90, 30));
        // shared_from_this() needs the controller to be owned by a shared_ptr already when the
        // view loads. The action holds it weakly and locks it only while it runs.
        std::weak_ptr<MailComposeViewController> weak =
            std::static_pointer_cast<MailComposeViewController>(shared_from_this());
        // The init-capture copies the structured binding, which C++17 does not let a lambda
        // capture by its name.
        button->addAction(ui::TouchUpInside, [weak, action = action](ui::Control&) {
            if (auto controller = weak.lock()) ((*controller).*action)();
        });
        view->addSubview(button);
        x += 104;
    }
    setView(view);
}

// Each call writes a new file under a fresh UUID, so earlier messages stay, and returns its path
// or the error.
core::Result<std::string> MailComposeViewController::writeMessage(const std::string& folder) {
    SOLVRA_TRY(core::FileManager::createDirectory(folder, true));
    const std::string uuid = core::makeUUIDString();
    const std::string path = folder + "/" + uuid + ".eml";
    // "=_" cannot occur inside Base64 text, so the boundary cannot match a line of an encoded
    // part.
    const std::string text = message_.mimeText(core::Date::now(), "=_" + core::replaceAll(uuid, "-", ""));
    SOLVRA_TRY(core::FileManager::write(path, text, true));
    return path;
}

void MailComposeViewController::cancel() {
    if (finished_) return;
    finish(MailComposeResult::Cancelled, std::nullopt);
}

void MailComposeViewController::save() {
    // finish() would ignore a second result, but without this check a second tap would still write
    // another file.
    if (finished_) return;
    auto written = writeMessage(draftsDirectory());
    if (!written) {
        writtenFile_.reset();
        finish(MailComposeResult::Failed, core::Error::make(kErrorDomain, WriteFailed, written.error().description()));
        return;
    }
    writtenFile_ = std::move(written).value();
    finish(MailComposeResult::Saved, std::nullopt);
}

// The file is written before the handler is opened. If the handler then fails, the result is
// Failed but the file and writtenFile_ remain.
void MailComposeViewController::send() {
    if (finished_) return;
    auto written = writeMessage(outboxDirectory());
    if (!written) {
        writtenFile_.reset();
        finish(MailComposeResult::Failed, core::Error::make(kErrorDomain, WriteFailed, written.error().description()));
        return;
    }
    writtenFile_ = std::move(written).value();
    const auto url = core::URL::parse(message_.mailtoURLString());
    if (!url || !ui::Application::shared().openURL(*url)) {
        finish(MailComposeResult::Failed,
               core::Error::make(kErrorDomain, HandlerUnavailable, "The mail handler could not be opened."));
        return;
    }
    // Sent means that the opener accepted the URL, not that a mail has left.
    finish(MailComposeResult::Sent, std::nullopt);
}

void MailComposeViewController::finish(MailComposeResult result, const std::optional<core::Error>& error) {
    if (finished_) return;
    // Set before the delegate is called, so a call back into cancel(), save() or send() from there
    // does nothing.
    finished_ = true;
    // The delegate may release the last other owner while it dismisses the composer; this
    // reference keeps the object valid until the call returns.
    const auto keepAlive = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->mailComposeControllerDidFinishWithResult(*this, result, error);
}

}  // namespace messaging

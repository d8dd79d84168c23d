/*
 * Checks what a mail composer leaves behind for its ways of finishing: sent, saved, cancelled and
 * failed. The fixture prepares a composer with awkward recipients, subject, body and attachment,
 * and a delegate that records the outcomes. Sending is judged in three places: the result given to
 * the delegate, the message file read back from the outbox, and the mailto link recorded by the
 * opener. The application is shared state, so it is reset before and after a test, and a fresh
 * opener starts out without a mail handler.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Base64.h"
#include "core/FileManager.h"
#include "messaging/MailComposeViewController.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/RecordingURLOpener.h"

namespace {

using messaging::MailComposeResult;
using messaging::MailComposeViewController;

// Results and errors are appended together, so the same index in both vectors belongs to the same
// finish: errors[0] goes with results[0].
class RecordingMailDelegate : public messaging::MailComposeViewControllerDelegate {
public:
    void mailComposeControllerDidFinishWithResult(MailComposeViewController&, MailComposeResult result,
                                                  const std::optional<core::Error>& error) override {
        results.push_back(result);
        errors.push_back(error);
    }
    std::vector<MailComposeResult> results;
    std::vector<std::optional<core::Error>> errors;
};

class MailComposeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        opener = std::make_shared<ui::RecordingURLOpener>();
        ui::Application::shared().setURLOpener(opener);
        delegate = std::make_shared<RecordingMailDelegate>();
        composer = std::make_shared<MailComposeViewController>();
        composer->setMailComposeDelegate(delegate);
        // The second recipient and the subject hold a CR LF followed by text shaped like a header.
        // The send test uses them to check that a value cannot start a header line of its own.
        composer->setToRecipients({"kari@example.org", "ola@example.org\r\nBcc: evil@example.org"});
        composer->setSubject("Oppgjør\r\nX-Injected: 1");
        composer->setMessageBody("<p>Hei &amp; takk</p>", true);
        // The quote in the file name forces the writer to escape it, since the name is itself
        // written between quotes.
        composer->addAttachmentData(core::Data{0x89, 'P', 'N', 'G'}, "image/png", "kvit\"tering.png");
    }
    void TearDown() override { ui::Application::shared().reset(); }

    std::shared_ptr<ui::RecordingURLOpener> opener;
    std::shared_ptr<RecordingMailDelegate> delegate;
    std::shared_ptr<MailComposeViewController> composer;
};

std::string text(const core::Data& data) { return std::string(data.begin(), data.end()); }

TEST_F(MailComposeTest, CanSendMailWhenAMailHandlerIsThere) {
    // The opener made in SetUp has been given no schemes yet, so the first answer is false;
    // registering mailto is what turns it.
    EXPECT_FALSE(MailComposeViewController::canSendMail());
    opener->setCanOpenScheme("mailto", true);
    EXPECT_TRUE(MailComposeViewController::canSendMail());
}

TEST_F(MailComposeTest, SendWritesTheMessageIntoTheOutboxAndOpensTheMailHandler) {
    opener->setCanOpenScheme("mailto", true);
    composer->send();
    composer->send();  // the composer finishes once
    // One entry after two calls: the second send() reports nothing to the delegate.
    ASSERT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::Sent});
    ASSERT_TRUE(composer->writtenFile());
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // path begins with the outbox directory.
    EXPECT_EQ(composer->writtenFile()->rfind(MailComposeViewController::outboxDirectory() + "/", 0), 0u);
    const std::string eml = text(*core::FileManager::read(*composer->writtenFile()));

    // The line break inside the second recipient is dropped and the text on both sides is joined,
    // which gives "orgBcc:" in the middle of the To line.
    EXPECT_NE(eml.find("To: kari@example.org, ola@example.orgBcc: evil@example.org\r\n"), std::string::npos);
    // The word Bcc may occur inside the To line, as just checked, but not at the start of a line,
    // where it would count as a header.
    EXPECT_EQ(eml.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(eml.find("\r\nX-Injected"), std::string::npos);
    // The subject is written as a base64 encoded word. Its CR LF stays inside the encoding, so the
    // header still takes up one line, and "ø" needs no raw byte outside ASCII.
    EXPECT_NE(eml.find("Subject: =?UTF-8?B?" + core::base64Encode(std::string_view("Oppgjør\r\nX-Injected: 1")) + "?=\r\n"),
              std::string::npos);
    EXPECT_NE(eml.find("MIME-Version: 1.0\r\n"), std::string::npos);
    EXPECT_NE(eml.find("Content-Type: multipart/mixed; boundary="), std::string::npos);
    // The expected text includes the empty line that ends the part's headers, so the encoded body
    // has to follow them directly.
    EXPECT_NE(eml.find("Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                       core::base64Encode(std::string_view("<p>Hei &amp; takk</p>")) + "\r\n"),
              std::string::npos);
    // The quote in the name appears as a backslash and a quote in the file. In the literal
    // "\x89PNG" the hex escape ends before P, which is no hex digit, so it is the same four bytes
    // that SetUp attached.
    EXPECT_NE(eml.find("Content-Disposition: attachment; filename=\"kvit\\\"tering.png\"\r\n"
                       "Content-Transfer-Encoding: base64\r\n\r\n" +
                       core::base64Encode(std::string_view("\x89PNG")) + "\r\n"),
              std::string::npos);

    ASSERT_EQ(opener->openedURLs().size(), 1u);
    // Recipients are escaped one by one and joined with a bare comma, so the comma still separates
    // them. The recipient's line break is dropped here too, while the subject's is kept as %0D%0A.
    // The attachment has no place in the link.
    EXPECT_EQ(opener->openedURLs()[0],
              "mailto:kari%40example.org,ola%40example.orgBcc%3A%20evil%40example.org"
              "?subject=Oppgj%C3%B8r%0D%0AX-Injected%3A%201&body=Hei%20%26amp%3B%20takk");
}

TEST_F(MailComposeTest, ResultsOfTheOtherWaysOut) {
    composer->send();  // no mail handler
    ASSERT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::Failed});
    // Stops the test if no error was passed, because the next line dereferences it.
    ASSERT_TRUE(delegate->errors[0]);
    EXPECT_EQ(delegate->errors[0]->code(), MailComposeViewController::HandlerUnavailable);

    // A composer finishes once, so each further way out needs a new one. They share the delegate,
    // which is why the latest outcome is read with back().
    auto saving = std::make_shared<MailComposeViewController>();
    saving->setMailComposeDelegate(delegate);
    saving->setMessageBody("plain", false);
    saving->save();
    EXPECT_EQ(delegate->results.back(), MailComposeResult::Saved);
    const std::string draft = text(*core::FileManager::read(*saving->writtenFile()));
    EXPECT_EQ(saving->writtenFile()->rfind(MailComposeViewController::draftsDirectory() + "/", 0), 0u);
    EXPECT_NE(draft.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    // This message has no attachment, so it is written as a single plain part without the
    // multipart wrapper seen in the send test.
    EXPECT_EQ(draft.find("multipart"), std::string::npos);

    auto cancelling = std::make_shared<MailComposeViewController>();
    cancelling->setMailComposeDelegate(delegate);
    cancelling->cancel();
    EXPECT_EQ(delegate->results.back(), MailComposeResult::Cancelled);
    EXPECT_FALSE(cancelling->writtenFile());

    // An outbox that cannot be made: the send fails and nothing is opened.
    (void)core::FileManager::remove(MailComposeViewController::outboxDirectory());
    (void)core::FileManager::write(MailComposeViewController::outboxDirectory(), std::string_view("file"), true);
    opener->clear();
    // With a mail handler present, the failure below has to come from the blocked outbox, where a
    // regular file now stands in the directory's place, and not from HandlerUnavailable.
    opener->setCanOpenScheme("mailto", true);
    auto blocked = std::make_shared<MailComposeViewController>();
    blocked->setMailComposeDelegate(delegate);
    blocked->send();
    EXPECT_EQ(delegate->results.back(), MailComposeResult::Failed);
    ASSERT_TRUE(delegate->errors.back());
    EXPECT_EQ(delegate->errors.back()->code(), MailComposeViewController::WriteFailed);
    // The file is written before the link is opened, so a failed write leaves the mail handler
    // untouched.
    EXPECT_TRUE(opener->openedURLs().empty());
}

}  // namespace

// The new body replaces the one from SetUp before view() is first asked for. In the label "<br />"
// becomes a line break and "&amp;" a plain "&", so two breaks in a row show as an empty line.
TEST_F(MailComposeTest, TheComposerShowsAnHTMLBodyAsItsText) {
    composer->setMessageBody("Total: 281,71 NOK<br />Paid &amp; sent<br /><br />Sent from the app", true);
    // Gathers the text of the labels directly under the view. Other kinds of view fail the cast
    // and are skipped, and the list is printed if the expected text is missing.
    std::vector<std::string> texts;
    for (const auto& view : composer->view()->subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) texts.push_back(label->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Total: 281,71 NOK\nPaid & sent\n\nSent from the app"), texts.end())
        << testing::PrintToString(texts);
}

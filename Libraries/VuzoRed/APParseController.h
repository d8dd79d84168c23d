#pragma once

#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APParseControllerDelegate.h"
#include "VuzoRed/APParserDelegate.h"
#include "core/Thread.h"
#include "core/Value.h"

// Runs one parse of a body on a thread of its own, named "APParseController", and
// reports the outcome on the main thread without the thread waiting for it. Set the
// delegate and the parser, then start, on the main thread. The thread keeps the
// driver alive while it runs, and a queued report keeps it alive until it has run.
class APParseController : public std::enable_shared_from_this<APParseController> {
public:
    static constexpr const char* kThreadName = "APParseController";

    APParseController() = default;
    ~APParseController();
    APParseController(const APParseController&) = delete;
    APParseController& operator=(const APParseController&) = delete;

    const std::shared_ptr<APParseControllerDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<APParseControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<APParserDelegate>& parser() const { return parser_; }
    void setParser(std::shared_ptr<APParserDelegate> parser) { parser_ = std::move(parser); }
    const std::shared_ptr<core::Thread>& parseThread() const { return parseThread_; }

    // Starts the parse thread; does nothing once a thread has been started.
    void startParsingData(core::Data data);
    // Reads the file and parses its bytes; a file that cannot be read parses as empty.
    void startParsingDataFromFile(const std::string& path);
    // Cancels a still running thread and drops it. The parse runs to its end and is then
    // reported as a failure.
    void stopParsingData();

    // The thread's body.
    void parsingThread(const core::Data& data);
    // The reports, run on the main thread.
    void parsingDidComplete(const std::optional<core::Value>& result);
    void parsingDidFail();

private:
    struct Outcome {
        bool succeeded = false;
        std::optional<core::Value> result;
    };
    Outcome runParser(const core::Data& data) const;

    std::shared_ptr<APParseControllerDelegate> delegate_;
    std::shared_ptr<APParserDelegate> parser_;
    std::shared_ptr<core::Thread> parseThread_;
    bool started_ = false;
};

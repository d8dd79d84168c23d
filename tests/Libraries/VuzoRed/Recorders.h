/*
 * Helpers that let a test observe a download from both ends: the delegate that gets its callbacks
 * and the parser that gets its data. RecordingConnectionDelegate turns callbacks into short
 * strings in the order they arrive, so a whole sequence can be compared at once. ScriptedParser
 * offers a chosen set of parse operations and notes what it was asked, with which body and on
 * which thread. A test can call hold() before a parse starts, wait for entered(), act while the
 * parser is blocked, and then call release().
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "VuzoRed/APParserDelegate.h"
#include "VuzoRed/APURLConnectionDelegate.h"
#include "core/Thread.h"
#include "core/Value.h"
#include "net/URLConnection.h"
#include "support/ClosedPort.h"
#include "support/TestServer.h"

namespace vuzoredtest {

// Copies byte for byte with no check of the encoding; zero bytes inside the data are kept.
inline std::string text(const core::Data& data) { return std::string(data.begin(), data.end()); }
inline core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

// An address on 127.0.0.1 where nothing listens.
inline std::string refusedURL() { return "http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/feed"; }

// One answered request before a test starts its own: the server is known to be serving.
inline void waitUntilServing(const testsupport::TestServer& server) {
    net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(server.url("/ready"), 10));
}

// A string as itself, an array as [a,b]; anything else by its description.
inline std::string show(const core::Value& value) {
    if (const std::string* s = value.asString()) return *s;
    if (const core::Value::Array* array = value.asArray()) {
        std::string out = "[";
        // Calls itself for the elements, so nested arrays keep their brackets: a and [b, c] give
        // "[a,[b,c]]".
        for (size_t i = 0; i < array->size(); ++i) out += (i ? "," : "") + show((*array)[i]);
        return out + "]";
    }
    return value.description();
}

// Writes down every callback of a download, progress apart.
class RecordingConnectionDelegate : public APURLConnectionDelegate {
public:
    void didStartDownloading() override { events.push_back("start"); }
    // Kept out of events because the number of progress calls can vary; the event list can then be
    // compared exactly.
    void didUpdateDownloadProgressToPercentage(float percentage) override { progress.push_back(percentage); }
    bool implementsDownloadProgress() const override { return true; }
    void didFailDownloadingWithError(const std::optional<core::Error>& error) override {
        events.push_back(error ? "fail(error)" : "fail(nil)");
        // Assigned even when no error is given, so a later failure without one clears an earlier
        // value.
        lastError = error;
    }
    void didFinishDownloadingData(const core::Data& data) override {
        events.push_back("data");
        body = text(data);
    }
    void didFinishParsing(const core::Value& result) override {
        events.push_back("parsed(" + show(result) + ")");
    }
    void didFinishParsing() override { events.push_back("parsed"); }

    // These fields have no lock. Read them on the thread that delivers the callbacks, or once the
    // callbacks are known to have ended.
    std::vector<std::string> events;
    std::vector<float> progress;
    std::optional<core::Error> lastError;
    std::string body;
};

// A parser of one chosen kind; it can be held inside its parse until released.
class ScriptedParser : public APParserDelegate {
public:
    // The kind decides what the implements... methods answer, not what the parse methods do. None
    // answers false to all three, and ObjectAndArray says yes to two, which shows the one a caller
    // prefers.
    enum class Kind { None, Object, Array, Bool, ObjectAndArray };

    explicit ScriptedParser(Kind kind, bool succeeds = true) : kind_(kind), succeeds_(succeeds) {}

    std::optional<core::Value> parseData(const core::Data& data) override {
        enter("object", data);
        if (!succeeds_) return std::nullopt;
        return core::Value(text(data));
    }
    std::optional<core::Value::Array> arrayByParsingData(const core::Data& data) override {
        enter("array", data);
        if (!succeeds_) return std::nullopt;
        return core::Value::Array{core::Value(text(data))};
    }
    bool boolByParsingData(const core::Data& data) override {
        enter("bool", data);
        // For this operation succeeds_ is the parsed answer itself; there is no separate way to
        // report failure.
        return succeeds_;
    }
    bool implementsParseData() const override { return kind_ == Kind::Object || kind_ == Kind::ObjectAndArray; }
    bool implementsArrayByParsingData() const override { return kind_ == Kind::Array || kind_ == Kind::ObjectAndArray; }
    bool implementsBoolByParsingData() const override { return kind_ == Kind::Bool; }

    // From now on a parse waits inside the parser until release().
    void hold() {
        // Affects a parse that has yet to reach the wait in enter(). One that has passed it runs
        // on.
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            // The inner scope gives the mutex back before the notification, so a woken parse can
            // take it straight away.
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Whether a parse has entered the parser (and, when held, is waiting there).
    bool entered() const { return calls_ > 0; }

    std::vector<std::string> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    std::string seenBody() const {
        std::lock_guard lock(mutex_);
        return seenBody_;
    }
    std::string threadName() const {
        std::lock_guard lock(mutex_);
        return threadName_;
    }
    int calls() const { return calls_; }

private:
    void enter(const std::string& operation, const core::Data& data) {
        // Everything is noted before the wait, so a test can read the body and thread name while
        // the parse is still held.
        std::unique_lock lock(mutex_);
        asked_.push_back(operation);
        seenBody_ = text(data);
        auto current = core::Thread::current();
        threadName_ = current ? current->name() : "";
        ++calls_;
        // Waiting gives up the mutex, which lets the getters and release() run meanwhile. The
        // condition is tested first, so a parser that is not held returns at once, and it is
        // tested again after a spurious wake-up.
        changed_.wait(lock, [this] { return !held_; });
    }

    Kind kind_;
    bool succeeds_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    std::vector<std::string> asked_;
    std::string seenBody_;
    std::string threadName_;
    // Atomic because entered() and calls() read it without the mutex while a parse may be counting
    // on another thread.
    std::atomic<int> calls_{0};
};

}  // namespace vuzoredtest

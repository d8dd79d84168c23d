/*
 * Takes a body through one parse: the main thread starts a worker, the worker runs the parser and
 * picks success or failure, and a posted block tells the delegate. The parser is read on the
 * worker, so it must be set before the start and left alone afterwards. Stopping only marks the
 * worker as cancelled.
 */
#include "VuzoRed/APParseController.h"

#include <utility>

#include "core/MainThread.h"
#include "core/Assert.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"

APParseController::~APParseController() {
    stopParsingData();
    delegate_.reset();
    parser_.reset();
}

void APParseController::startParsingData(core::Data data) {
    SOLVRA_ASSERT_MAIN_THREAD();
    // started_ stays true after a stop has dropped the thread, so a driver parses once at most;
    // another body needs a new driver.
    if (started_ || parseThread_) return;
    started_ = true;
    // shared_from_this needs a driver that is already owned by a shared_ptr.
    parseThread_ = core::Thread::detach(kThreadName, [self = shared_from_this(), data = std::move(data)]() mutable {
        self->parsingThread(data);
        data = {};
        // The last reference goes on the main thread, after the report, never here.
        core::RunLoop::main().post([last = std::move(self)] {});
    });
}

void APParseController::startParsingDataFromFile(const std::string& path) {
    startParsingData(core::FileManager::read(path).valueOr(core::Data{}));
}

void APParseController::stopParsingData() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!parseThread_) return;
    if (parseThread_->isExecuting()) parseThread_->cancel();
    parseThread_.reset();
}

void APParseController::parsingThread(const core::Data& data) {
    Outcome outcome = runParser(data);
    auto current = core::Thread::current();
    // Read once, after the parser has returned. A stop that comes later no longer changes the
    // report.
    bool cancelled = current && current->isCancelled();
    if (cancelled || !outcome.succeeded) {
        core::RunLoop::main().post([self = shared_from_this()] { self->parsingDidFail(); });
    } else {
        core::RunLoop::main().post(
            [self = shared_from_this(), result = std::move(outcome.result)] { self->parsingDidComplete(result); });
    }
}

APParseController::Outcome APParseController::runParser(const core::Data& data) const {
    Outcome outcome;
    if (parser_ && parser_->implementsArrayByParsingData()) {
        if (auto array = parser_->arrayByParsingData(data)) {
            outcome.succeeded = true;
            outcome.result = core::Value(std::move(*array));
        }
    } else if (parser_ && parser_->implementsBoolByParsingData()) {
        // Success here leaves the result empty, so the delegate gets didFinishParsing without
        // didFinishParsingData.
        outcome.succeeded = parser_->boolByParsingData(data);
    } else if (parser_ && parser_->implementsParseData()) {
        outcome.result = parser_->parseData(data);
        outcome.succeeded = outcome.result.has_value();
    } else {
        // Also reached when no parser is set. If execution goes on past the assertion, the
        // untouched outcome counts as a failure.
        SOLVRA_ASSERT(false, "The id<APParserDelegate>parser is missing a protocol method");
    }
    return outcome;
}

void APParseController::parsingDidComplete(const std::optional<core::Value>& result) {
    // The posted report holds this driver, so both calls reach the same delegate even
    // when it lets the driver go in the first.
    auto delegate = delegate_;
    if (!delegate) return;
    delegate->didFinishParsing();
    if (result) delegate->didFinishParsingData(*result);
}

void APParseController::parsingDidFail() {
    // The local copy keeps the delegate alive through the call even if it is replaced meanwhile.
    if (auto delegate = delegate_) delegate->didFailParsing();
}

#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "core/Assert.h"

namespace core {

template <class Signature>
class CompletionHandler;

// A one-shot completion: move-only, called exactly once. Destroying it uncalled or calling
// it a second time stops in an assertion naming where it was made. drop() is the one way to
// give it up without a call (a cancelled operation whose caller hears nothing more).
template <class... Args>
class CompletionHandler<void(Args...)> {
public:
    CompletionHandler() = default;
    // No completion: nothing waits for a call.
    CompletionHandler(std::nullptr_t) {}
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, CompletionHandler> && !std::same_as<std::remove_cvref_t<F>, std::nullptr_t>)
    // The builtins name the caller's place (std::source_location is not in every compiler we build with).
    CompletionHandler(F&& function, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
        : callable_(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(function))), file_(file), line_(line) {}

    CompletionHandler(CompletionHandler&& other) noexcept
        : callable_(std::move(other.callable_)), file_(other.file_), line_(other.line_), called_(other.called_) {}
    CompletionHandler& operator=(CompletionHandler&& other) noexcept {
        if (this != &other) {
            checkNotPending();
            callable_ = std::move(other.callable_);
            file_ = other.file_;
            line_ = other.line_;
            called_ = other.called_;
        }
        return *this;
    }
    CompletionHandler(const CompletionHandler&) = delete;
    CompletionHandler& operator=(const CompletionHandler&) = delete;
    ~CompletionHandler() { checkNotPending(); }

    // Whether it still waits for its call.
    bool isPending() const { return callable_ != nullptr; }
    explicit operator bool() const { return isPending(); }

    void operator()(Args... args) {
        if (!callable_) {
            SOLVRA_ASSERT(false, std::string(called_ ? "a completion was called twice, made at "
                                                     : "an empty completion was called, made at ") +
                                     where());
            return;
        }
        auto callable = std::move(callable_);
        called_ = true;
        callable->call(std::forward<Args>(args)...);
    }

    void drop() { callable_.reset(); }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void call(Args... args) = 0;
    };
    template <class F>
    struct Holder final : Callable {
        explicit Holder(F function) : function_(std::move(function)) {}
        void call(Args... args) override { function_(std::forward<Args>(args)...); }
        F function_;
    };

    std::string where() const { return std::string(file_) + ":" + std::to_string(line_); }
    void checkNotPending() const {
        SOLVRA_ASSERT(!callable_, "a completion was destroyed without being called, made at " + where());
    }

    std::unique_ptr<Callable> callable_;
    const char* file_ = "";
    unsigned line_ = 0;
    bool called_ = false;
};

}  // namespace core

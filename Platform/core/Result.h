#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/Assert.h"
#include "core/Error.h"

namespace core {

// A value or the error that kept it from being made. Reading the value of a failed result
// (or the error of a good one) is a programming error and stops in an assertion.
template <class T>
class [[nodiscard]] Result {
public:
    using ValueType = T;

    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}
    template <class U = T>
        requires(std::constructible_from<T, U &&> && !std::same_as<std::remove_cvref_t<U>, Error> &&
                 !std::same_as<std::remove_cvref_t<U>, Result>)
    Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return *checkedValue(); }
    const T& value() const& { return *checkedValue(); }
    T&& value() && { return std::move(*checkedValue()); }
    T* operator->() { return checkedValue(); }
    const T* operator->() const { return checkedValue(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }

    template <class U>
    T valueOr(U&& fallback) const& {
        return ok() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T valueOr(U&& fallback) && {
        return ok() ? std::move(std::get<0>(state_)) : static_cast<T>(std::forward<U>(fallback));
    }
    // The value as an optional, for callers that only tell success from failure.
    std::optional<T> take() && { return ok() ? std::optional<T>(std::move(std::get<0>(state_))) : std::nullopt; }

    // A good result's error is an empty one (after the assertion).
    const Error& error() const& {
        checkNotOk();
        return ok() ? emptyError() : std::get<1>(state_);
    }
    Error error() && {
        checkNotOk();
        return ok() ? Error() : std::move(std::get<1>(state_));
    }

    // Equal to a value when good and holding an equal one; two results are equal when both
    // hold equal values or equal errors.
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, Result> && !std::same_as<std::remove_cvref_t<U>, Error>)
    friend bool operator==(const Result& result, const U& value) {
        return result.ok() && std::get<0>(result.state_) == value;
    }
    friend bool operator==(const Result& left, const Result& right) { return left.state_ == right.state_; }

private:
    T* checkedValue() {
        SOLVRA_ASSERT(ok(), "the value of a failed result was read: " + std::get<1>(state_).description());
        return std::get_if<0>(&state_);
    }
    const T* checkedValue() const { return const_cast<Result*>(this)->checkedValue(); }
    void checkNotOk() const { SOLVRA_ASSERT(!ok(), "the error of a good result was read"); }
    static const Error& emptyError() {
        static const Error none;
        return none;
    }

    std::variant<T, Error> state_;
};

// Success without a value, or an error.
template <>
class [[nodiscard]] Result<void> {
public:
    using ValueType = void;

    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    // A good result's error is an empty one (after the assertion).
    const Error& error() const& {
        checkNotOk();
        static const Error none;
        return error_ ? *error_ : none;
    }
    Error error() && {
        checkNotOk();
        return error_ ? std::move(*error_) : Error();
    }

private:
    void checkNotOk() const { SOLVRA_ASSERT(!ok(), "the error of a good result was read"); }

    std::optional<Error> error_;
};

}  // namespace core

#define SOLVRA_RESULT_CONCAT_INNER(a, b) a##b
#define SOLVRA_RESULT_CONCAT(a, b) SOLVRA_RESULT_CONCAT_INNER(a, b)

// Returns the error of a failed result from the enclosing function (which returns a
// Result of any type); a good result's value is dropped.
#define SOLVRA_TRY(expression)                                                              \
    do {                                                                                    \
        auto&& solvraTryResult_ = (expression);                                             \
        if (!solvraTryResult_.ok()) return std::move(solvraTryResult_).error();             \
    } while (0)

// Declares or assigns `target` from a good result's value, or returns its error:
//   SOLVRA_TRY_ASSIGN(auto rows, fetchRows(request));
#define SOLVRA_TRY_ASSIGN(target, expression) \
    SOLVRA_TRY_ASSIGN_IMPL(SOLVRA_RESULT_CONCAT(solvraTryResult_, __LINE__), target, expression)
#define SOLVRA_TRY_ASSIGN_IMPL(result, target, expression)             \
    auto&& result = (expression);                                      \
    if (!result.ok()) return std::move(result).error();                \
    target = std::move(result).value()

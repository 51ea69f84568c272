#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace casevane {

// A value or one error text. Errors in the core are values, never exceptions
// across module boundaries; the text is what the user (or the CLI) finally sees.
// A result is never dropped by accident: code that means to ignore one says so
// with a (void) cast and a reason.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString error) { return Result(std::move(error), Tag{}); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const QString& error() const { return m_error; }

private:
    struct Tag {};
    Result(QString error, Tag) : m_error(std::move(error)) {}
    std::optional<T> m_value;
    QString m_error;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    static Result failure(QString error) {
        Result r;
        r.m_failed = true;
        r.m_error = std::move(error);
        return r;
    }
    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

using Status = Result<void>;

inline Status okStatus() { return {}; }

}  // namespace casevane

// The protected store for secrets, read, written and removed by name. Where
// no protected store answers, nothing is kept (never a clear-text file) and
// reads find nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nz::platform::services {

// What an observer (the run's trace) sees of one call: never the value.
struct SecretCall {
    std::string_view op{};  // "read", "write", "delete"
    std::string_view name{};
};

class SecretStore {
public:
    using Observer = std::function<void(const SecretCall&)>;

    virtual ~SecretStore() = default;

    // The value stored under `name`, or nothing.
    std::optional<std::string> read(std::string_view name) {
        notify("read", name);
        return doRead(name);
    }
    // Stores `value` under `name`; false when nothing could be stored.
    bool write(std::string_view name, std::string_view value) {
        notify("write", name);
        return doWrite(name, value);
    }
    // Removes the value under `name`; true when one was removed.
    bool remove(std::string_view name) {
        notify("delete", name);
        return doRemove(name);
    }

    // False when no protected store answers and every call is a no-op.
    virtual bool available() const = 0;

    void setObserver(Observer observer) { observer_ = std::move(observer); }

protected:
    virtual std::optional<std::string> doRead(std::string_view name) = 0;
    virtual bool doWrite(std::string_view name, std::string_view value) = 0;
    virtual bool doRemove(std::string_view name) = 0;

private:
    void notify(std::string_view op, std::string_view name) const {
        if (observer_) {
            observer_(SecretCall{op, name});
        }
    }
    Observer observer_;
};

}  // namespace nz::platform::services

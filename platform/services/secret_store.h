// The protected store for secrets, read, written and removed by name. A
// keyring may take its time or never answer, so every call returns at once
// and its answer comes later, from pump(). Where no protected store answers,
// nothing is kept (never a clear-text file) and reads find nothing.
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
    using Found = std::function<void(std::optional<std::string> value)>;
    using Done = std::function<void(bool ok)>;

    virtual ~SecretStore() = default;

    // Asks for the value stored under `name`; `found` gets it, or nothing.
    // Answers run from pump(), or at once where the store has nothing to wait
    // for; each call's answer comes exactly once, in the order asked.
    void read(std::string_view name, Found found) {
        notify("read", name);
        doRead(std::string(name), std::move(found));
    }
    // Stores `value` under `name`; `done`, if given, learns whether it was kept.
    void write(std::string_view name, std::string_view value, Done done = {}) {
        notify("write", name);
        doWrite(std::string(name), std::string(value), std::move(done));
    }
    // Removes the value under `name`; `done`, if given, learns whether one was removed.
    void remove(std::string_view name, Done done = {}) {
        notify("delete", name);
        doRemove(std::string(name), std::move(done));
    }

    // Delivers the answers that have come in. Called once a frame.
    virtual void pump() {}

    // True once a protected store has answered; false while none has, and
    // for good when none does.
    virtual bool available() const = 0;

    void setObserver(Observer observer) { observer_ = std::move(observer); }

protected:
    virtual void doRead(std::string name, Found found) = 0;
    virtual void doWrite(std::string name, std::string value, Done done) = 0;
    virtual void doRemove(std::string name, Done done) = 0;

private:
    void notify(std::string_view op, std::string_view name) const {
        if (observer_) {
            observer_(SecretCall{op, name});
        }
    }
    Observer observer_;
};

}  // namespace nz::platform::services

// Secret store for tests: values live in memory only, and every call is kept
// (operation and name) for the test to read. It answers at once, or, while
// held, from the first pump() after it is let go, as a slow keyring would.
#pragma once

#include "platform/services/secret_store.h"

#include <deque>
#include <map>
#include <vector>

namespace nz::platform::services {

class MemorySecretStore final : public SecretStore {
public:
    struct Call {
        std::string op;
        std::string name;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool available() const override { return true; }
    const std::vector<Call>& calls() const { return calls_; }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

    // While held, calls wait; a pump() after it is let go answers them, in order.
    void hold(bool held) { held_ = held; }

    void pump() override {
        while (!held_ && !waiting_.empty()) {
            auto answer = std::move(waiting_.front());
            waiting_.pop_front();
            answer();
        }
    }

protected:
    void doRead(std::string name, Found found) override {
        answer([this, name = std::move(name), found = std::move(found)] {
            calls_.push_back({"read", name});
            const auto it = values_.find(name);
            found(it == values_.end() ? std::nullopt : std::optional<std::string>(it->second));
        });
    }
    void doWrite(std::string name, std::string value, Done done) override {
        answer([this, name = std::move(name), value = std::move(value), done = std::move(done)] {
            calls_.push_back({"write", name});
            values_.insert_or_assign(name, value);
            if (done) done(true);
        });
    }
    void doRemove(std::string name, Done done) override {
        answer([this, name = std::move(name), done = std::move(done)] {
            calls_.push_back({"delete", name});
            const bool removed = values_.erase(name) > 0;
            if (done) done(removed);
        });
    }

private:
    void answer(std::function<void()> answer) {
        if (held_ || !waiting_.empty()) {
            waiting_.push_back(std::move(answer));
        } else {
            answer();
        }
    }

    std::vector<Call> calls_;
    std::map<std::string, std::string, std::less<>> values_;
    bool held_ = false;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace nz::platform::services

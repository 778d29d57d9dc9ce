// Secret store for tests: values live in memory only, and every call is kept
// (operation and name) for the test to read.
#pragma once

#include "platform/services/secret_store.h"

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

protected:
    std::optional<std::string> doRead(std::string_view name) override {
        calls_.push_back({"read", std::string(name)});
        const auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool doWrite(std::string_view name, std::string_view value) override {
        calls_.push_back({"write", std::string(name)});
        values_.insert_or_assign(std::string(name), std::string(value));
        return true;
    }
    bool doRemove(std::string_view name) override {
        calls_.push_back({"delete", std::string(name)});
        const auto it = values_.find(name);
        if (it == values_.end()) {
            return false;
        }
        values_.erase(it);
        return true;
    }

private:
    std::vector<Call> calls_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace nz::platform::services

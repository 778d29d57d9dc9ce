// The registry pattern shared by the level table, the zindle kinds and the
// backdrops: names in registration order plus a map from name to record.
// A name already held, or a registration without properties, is refused with
// one console line and the first record stays.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nz::foundation {

template <class Record>
class Registry {
public:
    using Console = std::function<void(std::string_view)>;

    // `kindWord` starts the refusal lines: "Level", "Zindle", "Background".
    Registry(std::string kindWord, Console console) : kind_(std::move(kindWord)), console_(std::move(console)) {}

    // Registers `properties` (the record's defaults with the given values
    // copied over them) under `name`; returns the record, or nullptr when refused.
    Record* create(const std::string& name, std::optional<Record> properties) {
        if (records_.find(name) != records_.end()) {
            say(kind_ + " " + name + " must be unique.");
            return nullptr;
        }
        if (!properties) {
            say(kind_ + " " + name + " properties required.");
            return nullptr;
        }
        auto record = std::make_unique<Record>(std::move(*properties));
        if constexpr (requires { record->name = name; }) record->name = name;
        Record* raw = record.get();
        records_.emplace(name, std::move(record));
        order_.push_back(name);
        return raw;
    }

    // The record of `name`, or nullptr; changed only through a registry held
    // as changeable.
    Record* get(std::string_view name) { return find(name); }
    const Record* get(std::string_view name) const { return find(name); }

    const std::vector<std::string>& names() const { return order_; }
    std::size_t count() const { return order_.size(); }

private:
    Record* find(std::string_view name) const {
        auto it = records_.find(name);
        return it == records_.end() ? nullptr : it->second.get();
    }
    void say(const std::string& line) const {
        if (console_) console_(line);
    }
    std::string kind_;
    Console console_;
    std::map<std::string, std::unique_ptr<Record>, std::less<>> records_;  // stable addresses
    std::vector<std::string> order_;
};

}  // namespace nz::foundation

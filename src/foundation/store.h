// The small-value store: each saved value is the whole content of one file in
// the documents folder, plain text with no line end. Nothing is cached; every
// call opens and closes its file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nz::foundation {

class ValueStore {
public:
    using Console = std::function<void(std::string_view)>;
    // Told of every file written (with its value) or removed, for the run trace.
    using Report = std::function<void(bool written, std::string_view fileName, std::string_view value)>;

    // No value the game writes comes near this; a bigger file is damaged.
    static constexpr std::uintmax_t kMaxValueBytes = 64 * 1024;

    ValueStore(std::filesystem::path documents, Console console, Report report = {});

    // Replaces the file's content with `value`. A failure prints the error on
    // the console and leaves the old content whole: the value goes to a
    // temporary file in the same folder that is then renamed over the old one.
    // A file over kMaxValueBytes is left as it is.
    void saveValue(std::string_view fileName, std::string_view value) const;

    // The whole content; "" for an empty file; nothing when it cannot be read.
    // A file over kMaxValueBytes is damaged: one console line, and nothing.
    std::optional<std::string> loadValue(std::string_view fileName) const;
    // The same, with `fallback` when the file cannot be read.
    std::string loadValue(std::string_view fileName, std::string_view fallback) const;

    // Deletes the file and says how it went, for the caller to print:
    // "file removed", or "file does not exist" and the error.
    std::string removeFile(std::string_view fileName) const;
    // Deletes the file without a word; true when one was removed.
    bool removeQuietly(std::string_view fileName) const;
    // Deletes the temporaries that saves cut short left behind; how many.
    int removeStaleTemporaries() const;

    const std::filesystem::path& documentsDir() const { return documents_; }

private:
    // The file's path, or nothing for a name that is not one plain file name.
    std::optional<std::filesystem::path> pathOf(std::string_view fileName) const;

    std::filesystem::path documents_;
    Console console_;
    Report report_;
};

}  // namespace nz::foundation

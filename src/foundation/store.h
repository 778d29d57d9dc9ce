// The small-value store: each saved value is the whole content of one file in
// the documents folder, plain text with no line end. Nothing is cached; every
// call opens and closes its file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_lock.h"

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
    // A file over kMaxValueBytes is replaced like any other.
    void saveValue(std::string_view fileName, std::string_view value) const;

    // What `change` makes of the current content (nothing when the file
    // cannot be read) replaces it, as saveValue does; nothing from `change`
    // leaves the file as it is. The documents folder's lock is held from the
    // read to the replace, so another copy of the game on the same folder
    // cannot save in between. `change` must not use the store.
    using Change = std::function<std::optional<std::string>(std::optional<std::string> current)>;
    void updateValue(std::string_view fileName, const Change& change) const;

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

    // What a test may watch of the lock: another process made a change wait
    // for it, or an update has read its file and holds it.
    enum class LockEvent { Waiting, Read };
    using LockWatch = std::function<void(LockEvent, std::string_view fileName)>;
    void setLockWatch(LockWatch watch) { lockWatch_ = std::move(watch); }

    // How long a change waits for another copy to give the lock back before
    // it goes ahead without it.
    static constexpr std::chrono::milliseconds kLockPatience{1000};

private:
    // The file's path, or nothing for a name that is not one plain file name.
    std::optional<std::filesystem::path> pathOf(std::string_view fileName) const;
    // The documents folder's lock for a change of `fileName`, with a line when
    // another copy keeps it too long.
    platform::storage::FileLock lockFor(std::string_view fileName) const;
    void write(std::string_view fileName, std::string_view value) const;

    std::filesystem::path documents_;
    Console console_;
    Report report_;
    LockWatch lockWatch_;
};

}  // namespace nz::foundation

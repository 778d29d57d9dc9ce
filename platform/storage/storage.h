// Where files live: the documents folder (the player's saved values) and the
// resource folder (the built assets, read-only).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace nz::platform::storage {

class Storage {
public:
    Storage(std::filesystem::path documents, std::filesystem::path resources);

    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& resourceDir() const { return resources_; }
    std::filesystem::path documentsPath(std::string_view name) const { return documents_ / name; }
    std::filesystem::path resourcePath(std::string_view name) const { return resources_ / name; }

    // Whoever writes or removes a documents file reports it here (the trace
    // shows it); `value` is the content for the small-value store.
    enum class FileOp { Write, Remove };
    using FileObserver = std::function<void(FileOp, std::string_view name, std::optional<std::string_view> value)>;
    void setFileObserver(FileObserver observer) { observer_ = std::move(observer); }
    void reportWrite(std::string_view name, std::optional<std::string_view> value = std::nullopt) const {
        if (observer_) observer_(FileOp::Write, name, value);
    }
    void reportRemove(std::string_view name) const {
        if (observer_) observer_(FileOp::Remove, name, std::nullopt);
    }

    // $XDG_DATA_HOME/nimbet-zindles, or ~/.local/share/nimbet-zindles when that
    // variable is unset, empty or relative; ./documents when neither is usable,
    // and then `say` is told where the files go.
    using Say = std::function<void(std::string_view line)>;
    static std::filesystem::path defaultDocumentsDir(const Say& say = {});
    static std::filesystem::path defaultDocumentsDirFrom(std::string_view xdgDataHome, std::string_view home,
                                                         const Say& say = {});
    // The player's home: $HOME when it is absolute, else this user's entry in
    // the password database (HOME is unset under some service managers and
    // sandboxes); empty when neither names one.
    static std::filesystem::path homeDir();
    static std::filesystem::path homeDirFrom(std::string_view homeVariable, std::string_view passwordHome);
    // The base folder an XDG_*_HOME variable names, else `home`/`underHome`. Relative values are
    // invalid by the XDG rules and skipped; empty when neither is usable.
    static std::filesystem::path xdgBaseDir(std::string_view value, std::string_view home, std::string_view underHome);
    // The resources beside the binary, else `installed` (relative to the binary's folder, or absolute)
    // when it is a folder, else beside the binary again.
    static std::filesystem::path defaultResourceDir(const std::filesystem::path& executable,
                                                    const std::filesystem::path& installed);

private:
    std::filesystem::path documents_;
    std::filesystem::path resources_;
    FileObserver observer_;
};

}  // namespace nz::platform::storage

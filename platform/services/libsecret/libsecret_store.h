// Secret store on libsecret (the desktop keyring). It first checks, once,
// that a session bus and a secret service answer; where none does (headless,
// CI) it reports one line and keeps nothing.
#pragma once

#include "platform/services/console_sink.h"
#include "platform/services/secret_store.h"

namespace nz::platform::services {

class LibsecretStore final : public SecretStore {
public:
    explicit LibsecretStore(ConsoleSink console);

    bool available() const override;

protected:
    std::optional<std::string> doRead(std::string_view name) override;
    bool doWrite(std::string_view name, std::string_view value) override;
    bool doRemove(std::string_view name) override;

private:
    bool ready();  // probes on first use
    void failed(std::string_view what, std::string_view message);

    ConsoleSink console_;
    int state_ = 0;  // 0 not probed, 1 available, -1 absent
};

}  // namespace nz::platform::services

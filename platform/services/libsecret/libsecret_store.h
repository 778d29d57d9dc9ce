// Secret store on libsecret (the desktop keyring). The session bus and the
// keyring are asked on a worker thread, so a bus that takes a connection and
// never answers stalls no frame; every call has a deadline, and past it, or
// where no keyring answers at all (headless, CI), one line says so and the
// store keeps nothing for the rest of the run.
#pragma once

#include "platform/services/console_sink.h"
#include "platform/services/secret_store.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace nz::platform::services {

struct LibsecretOptions {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long the bus and the keyring have to answer at first, the
    // connection included.
    std::chrono::milliseconds firstAnswer{2000};
    // How long a call may take once the keyring has answered: unlocking the
    // keyring may wait on the player.
    std::chrono::milliseconds call{60000};
    // The clock the deadlines are kept by; empty: the steady clock.
    Clock clock{};
};

class LibsecretStore final : public SecretStore {
public:
    explicit LibsecretStore(ConsoleSink console, LibsecretOptions options = {});
    // Lets a keyring that has answered finish what was asked, for a second at
    // most; then cancels what is under way and waits for the worker, which
    // the cancellation frees at once.
    ~LibsecretStore() override;
    LibsecretStore(const LibsecretStore&) = delete;
    LibsecretStore& operator=(const LibsecretStore&) = delete;

    bool available() const override;
    void pump() override;

    // Waits up to `limit` until the worker has answered every call asked so
    // far (tests); true when it has.
    bool waitIdle(std::chrono::milliseconds limit);

protected:
    void doRead(std::string name, Found found) override;
    void doWrite(std::string name, std::string value, Done done) override;
    void doRemove(std::string name, Done done) override;

private:
    enum class Op;
    struct Worker;  // the thread and what it shares with the game's thread
    struct Pending {
        Found found;  // a read's
        Done done;    // a write's or a removal's
        std::chrono::steady_clock::time_point asked;
    };
    void ask(Op op, std::string name, std::string value, Pending pending);
    void answerNothing(Pending& pending);
    void answerAllNothing();  // and drops what the worker has yet to do
    void noKeyring();

    ConsoleSink console_;
    LibsecretOptions options_;
    std::unique_ptr<Worker> worker_;
    std::map<std::uint64_t, Pending> pending_;  // by call, in the order asked
    std::uint64_t nextId_ = 1;
    bool absent_ = false;  // decided: nothing is kept for the rest of the run
};

}  // namespace nz::platform::services

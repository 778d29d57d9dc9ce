// libsecret calls behind the secret store, made on a worker thread with one
// cancellation for all of them; the game's thread keeps the deadlines and
// delivers the answers. Values pass straight between the caller and the
// keyring; console lines carry names and keyring errors only.
#include "platform/services/libsecret/libsecret_store.h"

#include <libsecret/secret.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace nz::platform::services {
namespace {

// At exit, how long calls to a keyring that has answered may still take: a
// password written just before quitting is kept.
constexpr std::chrono::milliseconds kLastCallsWait{1000};

// The deleters below let unique_ptr release what GLib and libsecret hand over, each with its own
// call; unique_ptr skips the deleter on null, so an unset error needs no check.
struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
struct ObjectUnref {
    void operator()(gpointer o) const { g_object_unref(o); }
};
struct VariantUnref {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
struct PasswordFree {
    void operator()(gchar* p) const { secret_password_free(p); }  // wipes the memory too
};
using Error = std::unique_ptr<GError, ErrorFree>;

constexpr const char* kSecretService = "org.freedesktop.secrets";

// The empty initializer zeroes the remaining attribute slots, and the first null name ends the
// list. The attribute "name" must match the one passed to each libsecret call in perform(). With
// SECRET_SCHEMA_NONE the schema's own name takes part in matching too, so changing it would hide
// passwords already stored.
SecretSchema makeSchema() {
    SecretSchema schema{};
    schema.name = "org.nimbetzindles.Secret";
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0].name = "name";
    schema.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return schema;
}

// Built once, on first use, and kept until exit, so the pointer handed to libsecret stays valid
// for the whole call.
const SecretSchema* schema() {
    static const SecretSchema kSchema = makeSchema();
    return &kSchema;
}

// A session bus is configured: without one GLib would try to launch a bus
// of its own, which is neither quick nor wanted.
bool sessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; it counts as no bus. With
    // XDG_RUNTIME_DIR at /run/user/1000 the path tested is /run/user/1000/bus.
    return runtime != nullptr && *runtime != '\0' && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Asks the bus daemon one question about `name`. With `wantName` the name goes along as the
// argument and the reply is a single boolean; without it nothing is sent and the name is looked
// for in the returned list. An error, a timeout or a cancellation counts as no.
bool busAnswers(GDBusConnection* bus, const char* method, const char* name, bool wantName, gint timeoutMs,
                GCancellable* cancel) {
    GError* raw = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        wantName ? g_variant_new("(s)", name) : nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs, cancel, &raw);
    const Error error(raw);
    if (reply == nullptr) {
        return false;
    }
    const std::unique_ptr<GVariant, VariantUnref> owned(reply);
    if (wantName) {
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        return has != FALSE;
    }
    // ListActivatableNames: (as)
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(as)", &iter);
    bool found = false;
    const gchar* entry = nullptr;
    // "&s" lends a pointer into the reply instead of copying, so entries are not freed and must
    // not be used once `owned` is gone.
    while (g_variant_iter_next(iter, "&s", &entry)) {
        if (g_strcmp0(entry, name) == 0) {
            found = true;
        }
    }
    g_variant_iter_free(iter);
    return found;
}

// Whether a secret service owns its bus name or can be started. The
// cancellation cuts the connection and each call at any step.
bool secretServiceAnswers(gint timeoutMs, GCancellable* cancel) {
    GError* raw = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, cancel, &raw);
    const Error error(raw);
    if (connection == nullptr) {
        return false;
    }
    const std::unique_ptr<GDBusConnection, ObjectUnref> bus(connection);
    // The first question finds a service already running; the second, asked only when the first
    // says no, finds one the bus would start on demand. Each has its own timeout, so the two
    // together may take twice `timeoutMs`.
    return busAnswers(bus.get(), "NameHasOwner", kSecretService, true, timeoutMs, cancel) ||
           busAnswers(bus.get(), "ListActivatableNames", kSecretService, false, timeoutMs, cancel);
}

// Whole seconds read as seconds, anything else as milliseconds: 2000 gives "2 s", 1500 gives "1500
// ms".
std::string seconds(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

// The order matters: perform() uses the value as an index into kVerbs.
enum class LibsecretStore::Op { Read, Write, Remove };

// The worker and its queues. The game's thread asks and takes answers; the
// worker answers in the order asked.
struct LibsecretStore::Worker {
    struct Request {
        std::uint64_t id = 0;
        Op op = Op::Read;
        std::string name;
        std::string value;
    };
    struct Answer {
        std::uint64_t id = 0;
        bool ok = false;
        std::optional<std::string> value;
        std::string failure;  // what failed and the keyring's error, for the console
    };

    explicit Worker(std::chrono::milliseconds probeTimeout)
        : probeMs(static_cast<gint>(probeTimeout.count())), cancellable(g_cancellable_new()) {}

    // The flag stops the loop, the cancellation cuts short a call in progress, and the wake-up
    // reaches a worker asleep on an empty queue. The cancellable is released only after the join,
    // because the thread uses it until then. Requests still queued are dropped.
    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        g_cancellable_cancel(cancellable);
        wake.notify_all();
        if (thread.joinable()) {
            thread.join();
        }
        g_object_unref(cancellable);
    }

    void ask(Request request) {
        {
            const std::lock_guard lock(mutex);
            requests.push_back(std::move(request));
            // Counted under the same lock as the push, so waitIdle() cannot see a queued request
            // as finished.
            ++underWay;
        }
        // The thread starts with the first request. This member is touched outside the mutex, so
        // ask() belongs to one thread only.
        if (!thread.joinable()) {
            thread = std::thread([this] { run(); });
        }
        wake.notify_one();
    }

    std::vector<Answer> takeAnswers() {
        const std::lock_guard lock(mutex);
        return std::exchange(answers, {});
    }

    // Ends the call under way and drops those waiting; nothing is asked after.
    void cancel() {
        g_cancellable_cancel(cancellable);
        const std::lock_guard lock(mutex);
        // Only waiting requests are subtracted; the one being performed is counted down by run()
        // when it returns. With three asked and one in progress, 3 - 2 leaves 1.
        underWay -= requests.size();
        requests.clear();
        idle.notify_all();
    }

    // Returns false when the limit passes first. Idle means the worker has finished, not that
    // callers have heard: the answers still wait for pump().
    bool waitIdle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        return idle.wait_for(lock, limit, [this] { return underWay == 0; });
    }

    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !requests.empty(); });
                if (stopping) {
                    return;
                }
                request = std::move(requests.front());
                requests.pop_front();
            }
            // Runs without the lock, so the game's thread can ask and take answers while the
            // keyring is slow.
            Answer answer = perform(request);
            const std::lock_guard lock(mutex);
            answers.push_back(std::move(answer));
            --underWay;
            idle.notify_all();
        }
    }

    Answer perform(const Request& request) {
        Answer answer{.id = request.id};
        // The probe runs once, before the first request, and its result holds for the worker's
        // lifetime.
        if (keyring.load() == 0) {
            keyring = secretServiceAnswers(probeMs, cancellable) ? 1 : -1;
        }
        if (keyring.load() != 1) {
            // Neither ok nor a failure text: pump() reports the absent keyring once instead of
            // once per request.
            return answer;
        }
        const char* key = request.name.c_str();
        GError* raw = nullptr;
        switch (request.op) {
            case Op::Read: {
                const std::unique_ptr<gchar, PasswordFree> value(
                    secret_password_lookup_sync(schema(), cancellable, &raw, "name", key, nullptr));
                // A lookup returns null both for a missing password and for an error, so the error
                // decides: a missing name is ok with no value.
                answer.ok = raw == nullptr;
                if (value) {
                    answer.value = std::string(value.get());
                }
                break;
            }
            case Op::Write: {
                const std::string label = "Nimbet Zindles " + request.name;
                answer.ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       request.value.c_str(), cancellable, &raw, "name", key,
                                                       nullptr) != FALSE;
                break;
            }
            case Op::Remove:
                // Clearing returns FALSE without an error when nothing matched; that gives `ok`
                // false but no console line.
                answer.ok = secret_password_clear_sync(schema(), cancellable, &raw, "name", key, nullptr) != FALSE;
                break;
        }
        const Error error(raw);
        if (error || (request.op == Op::Write && !answer.ok)) {
            static constexpr const char* kVerbs[] = {"reading ", "storing ", "removing "};
            answer.ok = false;
            answer.failure = kVerbs[static_cast<int>(request.op)] + request.name + " failed (" +
                             (error ? error->message : "refused") + ")";
        }
        return answer;
    }

    const gint probeMs;
    GCancellable* const cancellable;
    // Written by the worker and read by the game's thread without the mutex, hence atomic.
    std::atomic<int> keyring{0};  // 0 not asked yet, 1 answered, -1 none answers
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Request> requests;
    std::vector<Answer> answers;
    std::size_t underWay = 0;  // asked and not answered
    bool stopping = false;
    std::thread thread;
};

LibsecretStore::LibsecretStore(ConsoleSink console, LibsecretOptions options)
    : console_(std::move(console)), options_(std::move(options)) {
    if (!options_.clock) {
        options_.clock = [] { return std::chrono::steady_clock::now(); };
    }
}

LibsecretStore::~LibsecretStore() {
    // Only a keyring that has answered is worth waiting for; otherwise exit goes straight to the
    // worker's destructor, which cancels the rest.
    if (worker_ && worker_->keyring.load() == 1) {
        worker_->waitIdle(kLastCallsWait);
    }
}

// False until a first request has made the worker and its probe has succeeded.
bool LibsecretStore::available() const { return !absent_ && worker_ && worker_->keyring.load() == 1; }

void LibsecretStore::noKeyring() {
    absent_ = true;
    say(console_, "secrets: no desktop keyring answers; nothing is stored");
}

void LibsecretStore::answerNothing(Pending& pending) {
    if (pending.found) {
        pending.found(std::nullopt);
    } else if (pending.done) {
        pending.done(false);
    }
}

// The first request creates the worker, or finds no bus and marks the keyring absent for good.
// Once absent, the callback runs inside this call rather than from pump().
void LibsecretStore::ask(Op op, std::string name, std::string value, Pending pending) {
    if (!absent_ && !worker_) {
        if (sessionBusConfigured()) {
            worker_ = std::make_unique<Worker>(options_.firstAnswer);
        } else {
            noKeyring();
        }
    }
    if (absent_) {
        answerNothing(pending);
        return;
    }
    const std::uint64_t id = nextId_++;
    pending.asked = options_.clock();
    pending_.emplace(id, std::move(pending));
    worker_->ask({.id = id, .op = op, .name = std::move(name), .value = std::move(value)});
}

void LibsecretStore::doRead(std::string name, Found found) {
    ask(Op::Read, std::move(name), {}, {.found = std::move(found)});
}

void LibsecretStore::doWrite(std::string name, std::string value, Done done) {
    ask(Op::Write, std::move(name), std::move(value), {.done = std::move(done)});
}

void LibsecretStore::doRemove(std::string name, Done done) {
    ask(Op::Remove, std::move(name), {}, {.done = std::move(done)});
}

void LibsecretStore::pump() {
    if (!worker_) {
        return;
    }
    if (!absent_ && worker_->keyring.load() < 0) {
        noKeyring();
    }
    for (auto& answer : worker_->takeAnswers()) {
        const auto it = pending_.find(answer.id);
        if (it == pending_.end()) {
            continue;  // given up on already
        }
        // Taken out of the map before its callback runs, since the callback may ask again and
        // change `pending_`.
        Pending pending = std::move(it->second);
        pending_.erase(it);
        if (!answer.failure.empty()) {
            say(console_, "secrets: " + answer.failure);
        }
        if (pending.found) {
            pending.found(std::move(answer.value));
        } else if (pending.done) {
            pending.done(answer.ok);
        }
    }
    if (absent_) {
        answerAllNothing();  // whatever the worker has not answered yet
        return;
    }
    if (pending_.empty()) {
        return;
    }
    // Until the probe succeeds the first-answer limit applies, then the per-call one. Time counts
    // from the asking, so waiting behind other requests is included.
    const auto limit = worker_->keyring.load() == 1 ? options_.call : options_.firstAnswer;
    if (options_.clock() - pending_.begin()->second.asked > limit) {
        absent_ = true;
        say(console_, "secrets: the desktop keyring did not answer within " + seconds(limit) + "; nothing is stored");
        answerAllNothing();
    }
}

// Both callers set `absent_` first, so a callback that asks again is answered at once instead of
// queued on the cancelled worker. The map is emptied before the callbacks run, and late answers
// then find no entry in pump().
void LibsecretStore::answerAllNothing() {
    if (pending_.empty()) {
        return;
    }
    worker_->cancel();
    auto given = std::exchange(pending_, {});
    for (auto& [id, pending] : given) {
        answerNothing(pending);
    }
}

bool LibsecretStore::waitIdle(std::chrono::milliseconds limit) { return !worker_ || worker_->waitIdle(limit); }

}  // namespace nz::platform::services

// HTTP transport on libcurl: one worker thread performs requests in order;
// completions wait in a queue until the event loop calls pump(). Only HTTPS
// is spoken (plain HTTP only when asked, for loopback tests), certificates
// are verified and redirects are not followed.
#pragma once

#include "platform/services/http.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>

namespace nz::platform::services {

struct CurlOptions {
    bool allowPlainHttp = false;               // tests against a loopback peer only
    long timeoutSeconds = 30;                  // whole request
    long connectTimeoutSeconds = 10;
    std::size_t maxBodyBytes = 1024 * 1024;    // a larger answer fails
};

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(CurlOptions options = {});
    // Stops the worker; a request under way is aborted and unfinished
    // completions never run.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void pump() override;
    std::size_t pending() const override;

    // Blocks until every request sent has finished (its completion then waits
    // for pump) or `limit` passes; true when none is under way. For tests and
    // a tidy exit, never for the frame loop.
    bool waitIdle(std::chrono::milliseconds limit);

protected:
    void doSend(HttpRequest request, Completion done) override;

private:
    struct Job {
        std::uint64_t id = 0;
        HttpRequest request;
    };
    struct Finished {
        std::uint64_t id = 0;
        HttpResponse response;
    };

    void run(std::stop_token stop);
    HttpResponse perform(const HttpRequest& request, const std::stop_token& stop) const;

    CurlOptions options_;
    // Completions stay on the event loop's thread; the worker sees ids only.
    std::map<std::uint64_t, Completion> completions_;
    std::uint64_t nextId_ = 1;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::size_t underWay_ = 0;  // sent, not finished
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    std::jthread worker_;  // started by the first request
};

}  // namespace nz::platform::services

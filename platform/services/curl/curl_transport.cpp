// libcurl worker for the HTTP transport. Request bodies and headers may carry
// signatures and tokens, so nothing here prints; failures come back as the
// response's error text for the caller to handle.
#include "platform/services/curl/curl_transport.h"

#include <curl/curl.h>

#include <memory>

namespace nz::platform::services {
namespace {

// Lets unique_ptr free the handle on every return path of perform().
struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What writeBody() gathers for one request. `overflow` lets perform() tell an answer past the
// limit from a network failure.
struct Sink {
    std::string body;
    std::size_t limit = 0;
    bool overflow = false;
};

// libcurl hands over the body in pieces, so the limit is checked against the running total. With a
// limit of 10 and 8 bytes held, a piece of 2 still fits and a piece of 3 ends the transfer.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (sink->body.size() + bytes > sink->limit) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body.append(data, bytes);
    return bytes;
}

// libcurl calls this again and again during a transfer, and a non-zero result aborts it. This is
// how a stop request reaches a request under way.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* stop = static_cast<const std::stop_token*>(user);
    return stop->stop_requested() ? 1 : 0;
}

}  // namespace

CurlTransport::CurlTransport(CurlOptions options) : options_(options) {
    // Reference counted inside libcurl, and thread-safe in the versions we use.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlTransport::~CurlTransport() {
    // The join is done here and not left to the jthread member, whose destructor would run only
    // after curl_global_cleanup(), with the worker perhaps still inside libcurl.
    if (worker_.joinable()) {
        worker_.request_stop();
        wake_.notify_all();
        worker_.join();
    }
    curl_global_cleanup();
}

void CurlTransport::doSend(HttpRequest request, Completion done) {
    // No lock is taken for nextId_ and completions_, because the worker never touches them. That
    // holds only while doSend(), pump() and pending() are called on one thread.
    const std::uint64_t id = nextId_++;
    completions_.emplace(id, std::move(done));
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(request)});
        // Raised under the same lock as the push, so waitIdle() cannot see a queued job and a
        // count of zero.
        ++underWay_;
    }
    if (!worker_.joinable()) {
        worker_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
    }
    wake_.notify_one();
}

void CurlTransport::pump() {
    std::deque<Finished> ready;
    {
        const std::lock_guard lock(mutex_);
        // The swap releases the lock before any completion runs, so a completion may send another
        // request without a deadlock. The answer to that one comes with a later pump().
        ready.swap(finished_);
    }
    for (auto& item : ready) {
        const auto it = completions_.find(item.id);
        if (it == completions_.end()) {
            continue;
        }
        Completion done = std::move(it->second);
        completions_.erase(it);
        if (done) {
            done(item.response);
        }
    }
}

// A finished request still counts here until pump() takes it, while underWay_ drops as soon as the
// worker is done.
std::size_t CurlTransport::pending() const { return completions_.size(); }

bool CurlTransport::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return underWay_ == 0; });
}

void CurlTransport::run(std::stop_token stop) {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The wait gives false only when a stop was asked and the queue is empty. Jobs still
            // queued at a stop are taken in turn, with the stop token already set for progress()
            // to see.
            if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so a slow transfer does not hold up doSend() or pump().
        HttpResponse response = perform(job.request, stop);
        {
            const std::lock_guard lock(mutex_);
            finished_.push_back({job.id, std::move(response)});
            // Lowered in the same locked step that stores the response, so once waitIdle() returns
            // true the next pump() finds every answer.
            --underWay_;
        }
        idle_.notify_all();
    }
}

// Failures of the transfer come back in `error`. An HTTP status such as 404 is not one of them: it
// returns with its status and body and no error text.
HttpResponse CurlTransport::perform(const HttpRequest& request, const std::stop_token& stop) const {
    HttpResponse response;
    const std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl) {
        response.error = "cannot start an HTTP request";
        return response;
    }
    CURL* h = curl.get();
    const char* protocols = options_.allowPlainHttp ? "http,https" : "https";
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{{}, options_.maxBodyBytes, false};

    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    if (options_.allowPlainHttp) {
        // Loopback tests: a proxy from the environment must not intercept them.
        curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    }
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts; they belong to the whole process and do
    // not suit a worker thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "nimbet-zindles");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress function only when this is off.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progress);
    std::stop_token token = stop;
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &token);

    if (request.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST") {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // The explicit size sends a body with zero bytes in it whole. libcurl does not copy the
        // body, so `request` must live until the transfer ends; run() keeps it in its job.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    std::unique_ptr<curl_slist, ListCleanup> headers;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        // A failed append leaves the list built so far as it was, and `headers` still frees it.
        if (grown == nullptr) {
            response.error = "cannot build the request headers";
            return response;
        }
        if (!headers) {
            headers.reset(grown);  // later appends return the same head
        }
    }
    if (headers) {
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        // A refused piece and a stop both reach this point as plain libcurl errors, so the causes
        // known here are checked before libcurl's own text is used.
        if (sink.overflow) {
            response.error = "the answer is larger than allowed";
        } else if (stop.stop_requested()) {
            response.error = "cancelled";
        } else {
            response.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(rc));
        }
        return response;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(sink.body);
    return response;
}

}  // namespace nz::platform::services

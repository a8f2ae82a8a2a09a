/*
 * Runs HTTP requests through one libcurl multi handle. Start prepares a Transfer and puts it in
 * active_, or straight into done_ with an error when it cannot begin. Poll drives libcurl, which
 * fills the response through OnBody and OnHeader; Finish turns libcurl's code into a result, and
 * the transfer moves to done_ and then to delivery_, where its callback runs. A transfer has to
 * leave the multi handle before it is destroyed. The lists have no lock, so sending, cancelling
 * and polling belong on one thread.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http.h"

namespace engine {
namespace {

// The class keeps the handle as void*, so that its header does not need curl's; this restores the
// type.
CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Head:
            return "HEAD";
    }
    return "?";
}

// Logs show where a request went, never what it carried: no query, no user part.
std::string LoggableUrl(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    const auto scheme = out.find("://");
    const auto at = out.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    // The '@' counts only before the first '/' of the path, since a later one belongs to the path
    // itself. With "://" at 5 and '@' at 15, the erase starts at 8 and takes 15 - 5 - 2 = 8
    // characters, the user part with its '@'.
    if (scheme != std::string::npos && at != std::string::npos && at < out.find('/', scheme + 3))
        out.erase(scheme + 3, at - scheme - 2);
    return out;
}

}  // namespace

// One request with all that libcurl points into while it runs: the error buffer, the POST body and
// the object itself as callback data. It is therefore held by unique_ptr, so its address stays the
// same while the pointer moves between lists. The destructor frees the easy handle while those
// members still exist.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback callback;
    Ref<Identifiable> owner;
    bool hasOwner = false;
    bool cancelled = false;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headerList)
            curl_slist_free_all(headerList);
        if (easy)
            curl_easy_cleanup(easy);
    }
    bool OwnerGone() const { return hasOwner && !owner; }

    // Returning less than was given stops the transfer (curl reports a write error).
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A body of exactly the limit is accepted. With a limit of 10 and 8 bytes held, a chunk of
        // 2 fits, while a chunk of 3 makes 11 and stops the transfer. The flag tells Finish that
        // this write error was a size stop.
        if (transfer.response.body.size() + bytes > transfer.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& headers = static_cast<Transfer*>(user)->response.headers;
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            headers.clear();  // a redirect or an interim answer: keep only the final one's
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            // Splits at the first colon, so a value may contain more of them: "Content-Type:
            // text/html" becomes "content-type" and "text/html". The blank line that closes the
            // headers has no colon and is passed over.
            std::string name(line.substr(0, colon));
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            headers.emplace_back(std::move(name), std::string(value));
        }
        return size * count;
    }
};

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Handles leave the multi handle first, then clearing the lists frees them, and the multi
    // handle goes last, which is the order libcurl asks for. No callback is called.
    for (auto& transfer : active_)
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
    active_.clear();
    done_.clear();
    curl_multi_cleanup(Multi(multi_));
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
    return Start(std::move(request), nullptr, false, std::move(callback));
}

HttpRequestId HttpClient::Send(HttpRequest request, Ref<Identifiable> owner, HttpCallback callback) {
    return Start(std::move(request), owner, true, std::move(callback));
}

HttpRequestId HttpClient::Start(HttpRequest request, Ref<Identifiable> owner, bool hasOwner,
                                HttpCallback callback) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    transfer->owner = owner;
    transfer->hasOwner = hasOwner;
    const HttpRequest& r = transfer->request;
    const HttpRequestId id = transfer->id;

    Log(std::string("HTTP ") + MethodName(r.method) + " " + LoggableUrl(r.url) +
        (r.method == HttpMethod::Post ? " (" + std::to_string(r.body.size()) + " bytes)" : ""));

    CURL* easy = transfer->easy = curl_easy_init();
    if (easy == nullptr) {
        // The response starts out as TransportError with status 0, so only the text is needed.
        // Going through done_ keeps the promise that the callback comes from a later Poll and not
        // from inside Send.
        transfer->response.error = "cannot create a transfer";
        done_.push_back(std::move(transfer));
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Poll finds a finished transfer by comparing easy handles, so it does not depend on this
    // pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 or less, redirects are not followed, and the 3xx answer itself is
    // delivered; Finish counts it as a Success because its status is below 400.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, settings_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    transfer->maxBodyBytes = r.maxBodyBytes > 0 ? r.maxBodyBytes : settings_.defaultMaxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // An announced length past the limit stops the transfer before any of the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    const double timeout = r.timeoutSeconds > 0 ? r.timeoutSeconds : settings_.defaultTimeoutSeconds;
    // Rounding up keeps a tiny timeout alive: 0.0004 s is 0.4 ms and becomes 1, while a plain cast
    // would give 0, which libcurl takes as no timeout.
    if (timeout > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeout * 1000)));

    switch (r.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Head:
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            break;
        case HttpMethod::Post:
            // The explicit size lets the body contain zero bytes. libcurl does not copy the data
            // given to POSTFIELDS, so the pointer must be to the transfer's own body, which lives
            // until the easy handle is freed.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->request.body.data());
            break;
    }
    auto addHeader = [&](const std::string& line) {
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    };
    if (r.method == HttpMethod::Post && !r.contentType.empty())
        addHeader("Content-Type: " + r.contentType);
    addHeader("Expect:");  // no 100-continue round trip for small forms
    for (const auto& [name, value] : r.headers)
        addHeader(name + ": " + value);
    // libcurl keeps only the pointer to this list, which is why the transfer owns it until its
    // destructor.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        transfer->response.error = "cannot start the transfer";
        done_.push_back(std::move(transfer));
        return id;
    }
    active_.push_back(std::move(transfer));
    return id;
}

bool HttpClient::Cancel(HttpRequestId id) {
    for (auto it = active_.begin(); it != active_.end(); ++it) {
        if ((*it)->id != id)
            continue;
        curl_multi_remove_handle(Multi(multi_), (*it)->easy);
        active_.erase(it);
        return true;
    }
    for (auto* list : {&done_, &delivery_}) {
        for (auto& transfer : *list) {
            if (transfer->id != id || transfer->cancelled)
                continue;
            // Here the transfer is only flagged, not erased, because a callback may call Cancel
            // while Poll is looping over delivery_. An entry already flagged is skipped, so a
            // second Cancel returns false.
            transfer->cancelled = true;
            return true;
        }
    }
    return false;
}

void HttpClient::Poll() {
    if (delivering_)
        return;  // a callback that polls again must not deliver out of order

    // A request whose owner is gone stops before it costs more.
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->OwnerGone()) {
            curl_multi_remove_handle(Multi(multi_), (*it)->easy);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == active_.end())
            continue;
        // The result is read before the handle is removed, because libcurl's message does not
        // survive the removal.
        Finish(**it, message->data.result);
        curl_multi_remove_handle(Multi(multi_), (*it)->easy);
        done_.push_back(std::move(*it));
        active_.erase(it);
    }

    // Callbacks may send or cancel; what they send is delivered by a later Poll.
    delivering_ = true;
    // The batch is taken out of done_ first, so a request that fails to start inside a callback
    // lands in done_ for the next Poll and does not disturb this loop.
    delivery_ = std::move(done_);
    done_.clear();
    for (auto& transfer : delivery_) {
        if (transfer->cancelled || transfer->OwnerGone() || !transfer->callback)
            continue;
        // Marked before the call, so that from inside its own callback the request is no longer
        // pending and Cancel returns false for it.
        transfer->cancelled = true;
        HttpCallback callback = std::move(transfer->callback);
        const HttpResponse response = std::move(transfer->response);
        callback(response);
    }
    delivery_.clear();
    delivering_ = false;
}

void HttpClient::Finish(Transfer& transfer, int code) {
    HttpResponse& response = transfer.response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    const auto result = static_cast<CURLcode>(code);
    // The size stop is tested before the code, because a body stopped in OnBody arrives as a write
    // error and would otherwise be reported as a TransportError. CURLE_FILESIZE_EXCEEDED covers
    // the case where the announced length was already too large.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResult::TooLarge;
        response.error = "the answer is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        response.body.clear();
        response.body.shrink_to_fit();
        LogError("HTTP " + std::string(MethodName(transfer.request.method)) + " " +
                 LoggableUrl(transfer.request.url) + ": " + response.error + "; stopped");
    } else if (result == CURLE_OK) {
        if (response.status >= 400) {
            response.result = HttpResult::HttpError;
            response.error = "HTTP " + std::to_string(response.status);
        } else {
            response.result = HttpResult::Success;
        }
    } else {
        response.result =
            result == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::TransportError;
        // The buffer holds libcurl's detailed text for this transfer when there is one; the
        // general text for the code is the fallback.
        response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
        if (response.error.empty())
            response.error = "request failed";
    }
    Log("HTTP " + (response.status ? std::to_string(response.status) : std::string("---")) + " " +
        MethodName(transfer.request.method) + " " + LoggableUrl(transfer.request.url) + " (" +
        std::to_string(response.body.size()) + " bytes)" +
        (response.error.empty() ? "" : ": " + response.error));
}

void HttpClient::Wait(int timeoutMs) {
    // Completed requests waiting in done_ also return at once, since the next Poll can deliver
    // them. Waiting delivers nothing, so a headless loop has to alternate Wait and Poll.
    if (active_.empty() || !done_.empty())
        return;
    curl_multi_poll(Multi(multi_), nullptr, 0, timeoutMs, nullptr);
}

size_t HttpClient::Pending() const {
    size_t count = active_.size();
    for (const auto* list : {&done_, &delivery_})
        for (const auto& transfer : *list)
            if (!transfer->cancelled && !transfer->OwnerGone())
                ++count;
    return count;
}

void HttpClient::Log(const std::string& line) const {
    if (settings_.logRequests)
        LogInfo(line);
}

HttpClient& HttpClient::Install(Engine& engine, HttpSettings settings) {
    // This empty type is a marker service: its presence tells a second Install that the polling
    // system was already added, so one frame does not poll twice.
    struct PollInstalled {};
    HttpClient& client = engine.SetService(std::make_unique<HttpClient>(std::move(settings)));
    if (engine.FindService<PollInstalled>() == nullptr) {
        engine.SetService(std::make_unique<PollInstalled>());
        // The client is looked up on each run and not captured, so the same system goes on to poll
        // whichever client is installed at the time.
        engine.AddSystem(FramePhase::Input, [](Engine& e) {
            if (auto* http = e.FindService<HttpClient>())
                http->Poll();
        });
    }
    return client;
}

}  // namespace engine

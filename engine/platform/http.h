#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/image.h"

namespace engine {

class Engine;

enum class HttpMethod { Get, Post, Head };

/// How a request ended. HttpError: an answer with status 400 or above (its body is kept).
/// TooLarge: the body passed the request's size limit (the transfer stopped, no body is kept).
enum class HttpResult { Success, HttpError, TransportError, TimedOut, TooLarge };

/// URL-encoded form fields, sent in the order they were added.
class HttpForm {
public:
    HttpForm& Add(std::string key, std::string value);
    HttpForm& Add(std::string key, int64_t value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    /// "k1=v1&k2=v2": letters, digits and -._~ as they are, space as '+', the rest %XX.
    std::string Encode() const;
    static std::string Escape(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                                           ///< http or https only
    std::vector<std::pair<std::string, std::string>> headers;  ///< sent as given
    std::string body;                                          ///< POST only
    std::string contentType;                                   ///< POST only
    double timeoutSeconds = 0;                                 ///< whole request; 0: the client's default
    size_t maxBodyBytes = 0;                                   ///< answer body limit; 0: the client's default

    static HttpRequest Get(std::string url);
    static HttpRequest Head(std::string url);
    static HttpRequest Post(std::string url, const HttpForm& form);
};

struct HttpResponse {
    HttpResult result = HttpResult::TransportError;
    long status = 0;    ///< 0 when no answer arrived
    std::string error;  ///< empty exactly when result is Success
    std::string body;   ///< the bytes as received (empty for HEAD)
    /// Headers of the final answer, names in lower case, in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;

    bool Ok() const { return result == HttpResult::Success; }
    /// The first header of that name (any letter case).
    std::optional<std::string> Header(std::string_view name) const;
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
    }
    /// The body decoded as PNG or JPEG; nullopt when it is neither.
    std::optional<Image> DecodeImage() const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = uint64_t;

struct HttpSettings {
    double defaultTimeoutSeconds = 0;  ///< for requests that set none; 0: none
    /// Body limit for requests that set none: a misbehaving server cannot fill the memory.
    size_t defaultMaxBodyBytes = size_t{16} << 20;
    bool logRequests = DefaultLogRequests();  ///< method, address without its query, sizes; never bodies
    long maxRedirects = 5;
    std::string userAgent = "lumeko";

    static bool DefaultLogRequests();  ///< true in debug builds
};

/// HTTP through libcurl's multi interface. Transfers progress and complete only in Poll(), so
/// every callback runs on the thread that polls (the main thread, at FramePhase::Input once
/// installed). Each request gets exactly one callback, unless it was cancelled: by Cancel, by
/// its owner handle emptying before delivery, or by the client's destruction. TLS peers are
/// always verified; redirects stay on http and https.
class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request; its callback comes from a later Poll, also for a request that could
    /// not start (a bad address).
    HttpRequestId Send(HttpRequest request, HttpCallback callback);
    /// As Send, but no callback (and the transfer stops) once `owner` is destroyed.
    HttpRequestId Send(HttpRequest request, Ref<Identifiable> owner, HttpCallback callback);
    /// Stops a request without its callback; false when it already completed or is unknown.
    bool Cancel(HttpRequestId id);

    /// Moves transfers on and delivers the completed ones, in completion order.
    void Poll();
    /// Blocks up to `timeoutMs` until a transfer has something to do (headless loops and tests);
    /// returns at once when nothing is in flight.
    void Wait(int timeoutMs);
    /// Requests sent and not yet delivered or cancelled.
    size_t Pending() const;

    const HttpSettings& Settings() const { return settings_; }

    /// Hangs a client on the engine (replacing an earlier one, whose requests are dropped) and
    /// polls it at FramePhase::Input every frame.
    static HttpClient& Install(Engine& engine, HttpSettings settings = {});

private:
    struct Transfer;

    HttpRequestId Start(HttpRequest request, Ref<Identifiable> owner, bool hasOwner, HttpCallback callback);
    void Finish(Transfer& transfer, int code);
    void Log(const std::string& line) const;

    HttpSettings settings_;
    void* multi_ = nullptr;
    HttpRequestId nextId_ = 1;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<std::unique_ptr<Transfer>> done_;      // completed, waiting for the next Poll
    std::vector<std::unique_ptr<Transfer>> delivery_;  // being called back now
    bool delivering_ = false;
};

}  // namespace engine

/*
 * Builds HTTP request values and reads response values, without doing any transfer itself. A form
 * collects key and value pairs, and Post flattens them through Encode and Escape into a
 * URL-encoded body with the matching content type. On the way back, a response is searched for a
 * header or handed to the image decoder.
 */
#include <cctype>

#include "engine/assets/image_codec.h"
#include "engine/platform/http.h"

namespace engine {

HttpForm& HttpForm::Add(std::string key, std::string value) {
    fields_.emplace_back(std::move(key), std::move(value));
    return *this;
}

HttpForm& HttpForm::Add(std::string key, int64_t value) { return Add(std::move(key), std::to_string(value)); }

// Bytes are escaped one at a time, so a multi-byte UTF-8 character becomes several %XX groups; "a
// b&c" gives "a+b%26c".
std::string HttpForm::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A plain char may be negative, which std::isalnum does not accept and which would break
        // the nibble indexing below.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [key, value] : fields_) {
        // Every field adds at least "=", so a non-empty output reliably means a field came before,
        // even one with empty key and value.
        if (!out.empty()) out.push_back('&');
        out += Escape(key);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Head(std::string url) {
    HttpRequest request;
    request.method = HttpMethod::Head;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, const HttpForm& form) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = form.Encode();
    request.contentType = "application/x-www-form-urlencoded";
    return request;
}

// Only `name` is lowered here, so stored header names must already be lower-case to match. The
// first match wins.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same = key[i] == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return value;
    }
    return std::nullopt;
}

std::optional<Image> HttpResponse::DecodeImage() const {
    if (body.empty()) return std::nullopt;
    // The qualification is needed because the member function of the same name hides the free one.
    return engine::DecodeImage(Bytes());
}

bool HttpSettings::DefaultLogRequests() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace engine

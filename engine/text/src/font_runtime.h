#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine::text_detail {

/// Keeps the font engine initialised while any library or font lives (TTF_Init is counted),
/// and remembers which failures were already logged.
class FontRuntime {
public:
    FontRuntime();
    ~FontRuntime();
    FontRuntime(const FontRuntime&) = delete;
    FontRuntime& operator=(const FontRuntime&) = delete;

    bool Ready() const { return ready_; }
    /// Logs `message` the first time `key` is reported.
    void ReportOnce(const std::string& key, std::string_view message);

private:
    bool ready_ = false;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine::text_detail

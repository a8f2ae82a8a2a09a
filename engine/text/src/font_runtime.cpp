/*
 * Starts SDL_ttf and stops it only if that start succeeded, which keeps its init count balanced,
 * and filters repeated failure messages by key.
 */
#include "engine/text/src/font_runtime.h"

#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine::text_detail {

FontRuntime::FontRuntime() {
    ready_ = TTF_Init() == 0;
    if (!ready_) LogError(std::string("text: font engine failed to start: ") + TTF_GetError());
}

FontRuntime::~FontRuntime() {
    if (ready_) TTF_Quit();
}

void FontRuntime::ReportOnce(const std::string& key, std::string_view message) {
    if (reported_.insert(key).second) LogError(message);
}

}  // namespace engine::text_detail

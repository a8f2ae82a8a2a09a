#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_server": the service client's sample. It turns request logging on, sends the init
/// request and logs the answer's "success" (or "init response == null"), shows the init
/// record's promotion icons through the image cache, then walks the more-apps pages of three
/// from last_key "0" until an empty "last_key" and logs "@: " with the number of requests.
/// Needs the HttpClient and Application services (the run command points service_url at the
/// stand-in).
void RegisterDevServerScene(engine::Engine& engine);

}  // namespace tools

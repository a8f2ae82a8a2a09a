/*
 * A sample that talks to the service client and shows the answers as text lines and icons. On
 * start it sends the init request; a usable answer fills the icons with app pictures and starts a
 * routine that walks through the more-apps pages one request at a time. All answers arrive through
 * callbacks, so the code keeps shared or checked references where an answer may come late. Results
 * are collected in a list of lines that the status text repeats and callers can read.
 */
#include "tools/dev_scenes/dev_server_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"
#include "engine/ui/widgets.h"
#include "services/server/server_manager.h"

namespace Norvu::Module::Server {

/// The module's sample for developers; on no product path.
class SampleScene final : public engine::Component {
public:
    int pageSize = 3;
    // Optional: without it the lines are still collected, just not drawn.
    engine::Ref<engine::UiText> status;
    // Slots for downloaded pictures, filled in order; their number limits how many downloads are
    // started.
    std::vector<engine::Ref<engine::UiImage>> icons;

    /// Lines shown on the screen so far.
    const std::vector<std::string>& Lines() const { return lines_; }
    /// More-apps requests made by the paging walk; -1 until it ended.
    int PageRequests() const { return pageRequests_; }

protected:
    void OnStart() override {
        ServerManager& server = ServerManager::Instance();
        // Set on the shared manager before the first request, so that the init call is covered. It
        // is not reset here.
        server.ShowLog = true;
        Show("service: " + server.SERVER());
        server.InitRequest([this](std::shared_ptr<InitResponse> response) { OnInit(std::move(response)); });
    }

private:
    // Handles the init answer. With a null response it reports and stops, so the page walk never
    // starts and PageRequests stays at -1.
    void OnInit(std::shared_ptr<InitResponse> response) {
        if (!response) {
            engine::LogInfo("init response == null");
            Show("init response == null");
            return;
        }
        engine::LogInfo(response->success);
        Show("init success: " + response->success);
        if (response->data) {
            Show("apps: " + std::to_string(response->data->apps.size()) +
                 ", local pushes: " + std::to_string(response->data->localpush.size()) +
                 ", consent asked: " + std::to_string(response->data->personalInfoGet));
            const auto& apps = response->data->apps;
            // Stops at the shorter of the two lists: with six apps and four icons, the first four
            // apps are downloaded; with two apps, two icons keep their grey.
            for (size_t i = 0; i < apps.size() && i < icons.size(); ++i) {
                // Each callback gets its own checked reference, because the icon may be destroyed
                // before the download ends.
                engine::Ref<engine::UiImage> icon = icons[i];
                ServerManager::Instance().DownloadSprite(apps[i].img_url, [icon](std::optional<engine::Sprite> sprite) {
                    if (icon && sprite) {
                        icon->SetSprite(*sprite);
                        // The image was created with a grey tint. White removes it, so the picture
                        // shows in its own colours.
                        icon->SetColor(engine::Color::White());
                    }
                });
            }
        }
        // Runs even when the response holds no data, and does not wait for the icon downloads.
        StartRoutine(WalkMoreAppPages());
    }

    // Asks for page after page, passing on the key from the last answer, until a key comes back
    // empty or a request fails. The results are published after the loop, which is why
    // PageRequests can serve as an end signal.
    engine::Routine WalkMoreAppPages() {
        // Shared with the answers, which may come after this scene (and the routine) ended.
        struct Page {
            bool done = false;
            bool failed = false;
            std::string lastKey = "0";
        };
        auto page = std::make_shared<Page>();
        const Page* waited = page.get();  // a plain pointer: the wait's temporaries may be destroyed twice
        int requests = 0;
        while (true) {
            // Must be cleared before the request goes out. Were it cleared afterwards, an answer
            // delivered during the call itself would be lost and the wait would never end.
            page->done = false;
            ++requests;
            ServerManager::Instance().MoreAppRequest(pageSize, page->lastKey, [page](std::shared_ptr<MoreAppResponse> r) {
                // A missing response and a response without data count alike as failure; lastKey
                // then keeps its old value.
                page->failed = !r || !r->data;
                if (!page->failed) page->lastKey = r->data->last_key;
                // Set last, since it releases the wait, and the loop then reads failed and
                // lastKey.
                page->done = true;
            });
            // The bare pointer holds because this routine keeps its own shared page until it ends.
            co_await engine::WaitUntil([waited] { return waited->done; });
            // Failed requests are counted too: answers with the keys "a", "b" and "" make 3
            // requests, and a failure on the second makes 2.
            if (page->failed || page->lastKey.empty()) break;
        }
        const bool failed = page->failed;
        pageRequests_ = requests;
        engine::LogInfo("@: " + std::to_string(requests));
        Show("more-apps pages of " + std::to_string(pageSize) + ": @: " + std::to_string(requests) +
             (failed ? " (a request failed)" : ""));
    }

    // Adds a line and rebuilds the whole text from the list, so the status always shows the full
    // history. The newline goes in front of a line once there is text before it.
    void Show(std::string line) {
        lines_.push_back(std::move(line));
        if (!status) return;
        std::string text;
        for (const auto& l : lines_) text += (text.empty() ? "" : "\n") + l;
        status->SetText(text);
    }

    std::vector<std::string> lines_;
    int pageRequests_ = -1;
};

}  // namespace Norvu::Module::Server

namespace tools {
namespace {

void Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.SetBackground({0.93f, 0.95f, 0.90f, 1});
    engine::Canvas& canvas = engine::CreateCanvas(engine, "Canvas");
    engine::Object& root = canvas.Owner();

    auto& title = engine::CreateText(root, "Title", {1200, 50}, "<b>dev_server</b>: the service client's sample", 34);
    title.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 310});

    auto& sample = scene.CreateObject("SampleScene").AddComponent<Norvu::Module::Server::SampleScene>();
    auto& status = engine::CreateText(root, "Status", {1100, 260}, "", 26);
    status.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
    status.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 130});
    sample.status = &status;
    for (int i = 0; i < 4; ++i) {
        auto& icon = engine::CreateImage(root, "Icon " + std::to_string(i), {160, 160}, {0.75f, 0.75f, 0.78f, 1});
        // Centres at x = -300, -100, 100 and 300, symmetric about the middle. Icons 160 wide at
        // steps of 200 leave gaps of 40.
        icon.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), -170});
        sample.icons.push_back(&icon);
    }
}

}  // namespace

void RegisterDevServerScene(engine::Engine& engine) { engine.RegisterScene("dev_server", Build); }

}  // namespace tools

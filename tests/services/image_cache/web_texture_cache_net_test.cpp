/*
 * Tests WebTextureCache over real HTTP against a small server on the loopback address, with a
 * separate cache folder for each test. A picture can come from memory, from a file in that folder
 * or from a download, and three signs tell them apart: the used-cache flag, whether the callback
 * ran before GetTexture returned, and the server's count of requests. The server answers on its
 * own threads, so its maps are guarded by a mutex. Downloads need the engine to be stepped before
 * their callback arrives.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/assets/image_codec.h"
#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "services/image_cache/web_texture_cache.h"
#include "tests/support/test_engine.h"

using Norvu::Module::WebTextureCache;
namespace fs = std::filesystem;

namespace {

// PNG is lossless, so tests can compare a decoded pixel with the fill colour exactly.
std::string PngBytes(int width, int height, engine::Rgba8 fill) {
    const auto bytes = engine::EncodePng(engine::Image(width, height, fill));
    return {bytes.begin(), bytes.end()};
}

// A plain grey picture with three bytes per pixel: 6 x 5 needs 90 bytes.
std::string JpegBytes(int width, int height) {
    std::string out;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 128);
    // The writer hands its output over in several pieces, so the callback appends. It is a C
    // function pointer and cannot capture, which is why the string travels through the context
    // argument.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, width, height, 3, rgb.data(), 90);
    return out;
}

/// A picture server on a free loopback port that counts the GETs of each path.
class PictureServer {
public:
    PictureServer() {
        // One pattern takes every path, so requests for unknown pictures are counted as well.
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the test thread calls Serve and Hits.
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            const auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                res.set_content("no such picture", "text/plain");
                return;
            }
            // The same neutral content type is sent for all files, so the kind of picture can be
            // told only from its bytes or its name.
            res.set_content(it->second, "application/octet-stream");
        });
        server_.set_keep_alive_max_count(1);  // an idle kept-alive connection would hold stop() for seconds
        // Binding comes before the thread starts, so the port is known to Url as soon as the
        // constructor has finished. The system picks a free one, which lets several test runs go
        // side by side.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: join would wait forever on a server still listening, and destroying a
    // thread that was not joined ends the program.
    ~PictureServer() {
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path that was never asked for is entered with 0, so the count can be read without a
        // lookup first.
        return hits_[path];
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards files_ and hits_.
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
};

class WebTextureCacheNetTest : public ::testing::Test {
protected:
    struct Result {
        // Tells a callback that delivered no texture from one that never came, since texture is
        // null in both cases.
        bool called = false;
        bool usedCache = false;
        std::shared_ptr<engine::Texture> texture;
    };

    void SetUp() override {
        // The test's name keeps the folders apart. Clearing happens at the start, so files left by
        // an earlier run cannot turn a download into a file hit.
        folder_ = fs::path(::testing::TempDir()) /
                  ("web_texture_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        engine::ApplicationSettings settings;
        settings.persistentDataPath = folder_;
        // Has to be in place before the cache is first used, since it says where the cache files
        // go.
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        client_ = &engine::HttpClient::Install(*engine_);
        icon_ = PngBytes(4, 3, {10, 200, 30, 255});
        server_.Serve("/a/icon.png", icon_);
        // Ends in the same name as the other icon but is 8 x 8 instead of 4 x 3, so the width
        // shows whose picture came back.
        server_.Serve("/b/icon.png", PngBytes(8, 8, {255, 0, 0, 255}));
        server_.Serve("/photo.jpg", JpegBytes(6, 5));
        server_.Serve("/broken.png", "these are not picture bytes");
    }

    /// Asks the cache; the result says whether the callback came before GetTexture returned.
    Result Get(const std::string& url, bool* beforeReturn = nullptr) {
        // Shared with the callback, which may still arrive after the wait below has given up and
        // this function has returned.
        auto result = std::make_shared<Result>();
        WebTextureCache::Instance().GetTexture(url, [result](bool used, std::shared_ptr<engine::Texture> t) {
            result->called = true;
            result->usedCache = used;
            result->texture = std::move(t);
        });
        // Read before any step of the engine, so true means that the answer was given during the
        // call itself.
        if (beforeReturn != nullptr) *beforeReturn = result->called;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result->called && std::chrono::steady_clock::now() < end) {
            // Waits for the network first and then steps the engine, whose frame can deliver what
            // has arrived.
            client_->Wait(20);
            engine_.Step();
        }
        EXPECT_TRUE(result->called) << url;
        return *result;
    }

    // A file that is missing reads as an empty string.
    std::string FileBytes(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// Forgets the memory cache, as a new launch would.
    void Relaunch() {
        // Destroys the object that holds the textures but leaves the folder alone. The step gives
        // the engine a frame to carry that out before Instance() is asked for a new one.
        engine_->Destroy(&WebTextureCache::Instance().Owner());
        engine_.Step();
    }

    lumeko::testing::TestEngine engine_;
    engine::HttpClient* client_ = nullptr;
    PictureServer server_;
    fs::path folder_;
    std::string icon_;
};

TEST_F(WebTextureCacheNetTest, DownloadWritesTheFileWhichLaterCallsAndLaunchesDecodeAtOnce) {
    // Starts as the opposite of what is expected, so the check proves that Get has written it.
    bool beforeReturn = true;
    const Result first = Get(server_.Url("/a/icon.png"), &beforeReturn);
    EXPECT_FALSE(beforeReturn) << "a download takes frames";
    EXPECT_FALSE(first.usedCache);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.texture->Width(), 4);
    EXPECT_EQ(first.texture->GetPixel(1, 1), (engine::Rgba8{10, 200, 30, 255}));
    // The file holds the very bytes that were downloaded, not a picture encoded again.
    EXPECT_EQ(FileBytes("icon.png"), icon_);
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_NE(entry.path().extension(), ".tmp") << "the temporary file was renamed";

    Relaunch();
    const Result second = Get(server_.Url("/a/icon.png"), &beforeReturn);
    EXPECT_TRUE(beforeReturn);
    EXPECT_TRUE(second.usedCache);
    ASSERT_NE(second.texture, nullptr);
    // The first texture is still held here, so its address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(second.texture, first.texture) << "a file hit decodes anew";
    EXPECT_EQ(server_.Hits("/a/icon.png"), 1);
}

// Files are named after the last part of the url alone. The second address therefore finds the
// first one's file and its own server path is never asked.
TEST_F(WebTextureCacheNetTest, TwoUrlsEndingInTheSameNameShareOneFile) {
    ASSERT_NE(Get(server_.Url("/a/icon.png")).texture, nullptr);
    bool beforeReturn = false;
    const Result other = Get(server_.Url("/b/icon.png"), &beforeReturn);
    EXPECT_TRUE(beforeReturn);
    EXPECT_TRUE(other.usedCache);
    ASSERT_NE(other.texture, nullptr);
    EXPECT_EQ(other.texture->Width(), 4) << "the first url's picture";
    EXPECT_EQ(server_.Hits("/b/icon.png"), 0);
}

TEST_F(WebTextureCacheNetTest, JpegWithoutPngInItsNameIsKeptInMemoryOnly) {
    const Result first = Get(server_.Url("/photo.jpg"));
    EXPECT_FALSE(first.usedCache);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.texture->Width(), 6);
    EXPECT_TRUE(fs::is_empty(folder_)) << "no cache file for a name without .png";

    bool beforeReturn = false;
    const Result second = Get(server_.Url("/photo.jpg"), &beforeReturn);
    EXPECT_TRUE(beforeReturn);
    EXPECT_TRUE(second.usedCache);
    // The same object, not an equal copy: a memory hit shares the texture.
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(server_.Hits("/photo.jpg"), 1);

    Relaunch();
    // With neither memory nor a file left, the relaunch has to download, which brings the count to
    // 2.
    EXPECT_FALSE(Get(server_.Url("/photo.jpg")).usedCache);
    EXPECT_EQ(server_.Hits("/photo.jpg"), 2) << "every launch downloads it again";
}

// Storing the file is not a condition for delivering the picture.
TEST_F(WebTextureCacheNetTest, FailedFileWriteStillDeliversAndServesFromMemory) {
    // A directory of that name blocks the write on any system, without depending on file
    // permissions.
    fs::create_directories(folder_ / "icon.png");  // the file cannot take this name
    lumeko::testing::LogCapture log;
    const Result first = Get(server_.Url("/a/icon.png"));
    EXPECT_FALSE(first.usedCache);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_TRUE(log.Contains("cannot write"));

    bool beforeReturn = false;
    const Result second = Get(server_.Url("/a/icon.png"), &beforeReturn);
    EXPECT_TRUE(beforeReturn);
    // The flag covers memory as well as files; here no file could be written.
    EXPECT_TRUE(second.usedCache);
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(server_.Hits("/a/icon.png"), 1);
}

TEST_F(WebTextureCacheNetTest, CorruptCacheFileIsDeletedAndThePictureDownloadedAgain) {
    {
        // The inner block closes the stream, so the bytes are on disk before the cache looks for
        // them.
        std::ofstream out(folder_ / "icon.png", std::ios::binary);
        out << "torn";
    }
    const Result result = Get(server_.Url("/a/icon.png"));
    EXPECT_FALSE(result.usedCache);
    ASSERT_NE(result.texture, nullptr);
    // One request shows that the torn file was given up for a download, and the bytes compared
    // next show that the good picture took its place.
    EXPECT_EQ(server_.Hits("/a/icon.png"), 1);
    EXPECT_EQ(FileBytes("icon.png"), icon_);
}

// Goes through an unknown path, bytes that are no picture and an empty url, none of which delivers
// a texture.
TEST_F(WebTextureCacheNetTest, FailuresDeliverNoneAndEmptyUrlNeedsNoDownload) {
    lumeko::testing::LogCapture log;
    const std::string missing = server_.Url("/gone.png");
    const Result notFound = Get(missing);
    EXPECT_FALSE(notFound.usedCache);
    EXPECT_EQ(notFound.texture, nullptr);
    // The log names the full url, so a failed picture can be traced to its address.
    EXPECT_TRUE(log.Contains(missing + " : "));

    const Result broken = Get(server_.Url("/broken.png"));
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_FALSE(fs::exists(folder_ / "broken.png")) << "bytes that are no picture are not kept";

    bool beforeReturn = false;
    const Result empty = Get("", &beforeReturn);
    EXPECT_TRUE(beforeReturn);
    // The flag can be true with no texture, so callers have to check the texture itself.
    EXPECT_TRUE(empty.usedCache);
    EXPECT_EQ(empty.texture, nullptr);
}

TEST_F(WebTextureCacheNetTest, SpritesCoverTheWholeTextureWithACentrePivot) {
    std::optional<engine::Sprite> sprite;
    int calls = 0;
    // GetSprite has a callback of its own kind, so this test repeats the waiting loop instead of
    // using Get.
    WebTextureCache::Instance().GetSprite(server_.Url("/a/icon.png"), [&](std::optional<engine::Sprite> s) {
        ++calls;
        sprite = std::move(s);
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls == 0 && std::chrono::steady_clock::now() < end) {
        client_->Wait(20);
        engine_.Step();
    }
    // Also catches a wait that ran out, in which case no call was made.
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->RectPx().width, 4);
    EXPECT_EQ(sprite->RectPx().height, 3);
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_EQ(sprite->Pivot().y, 0.5f);
    // At 100 pixels per unit, the 4 x 3 picture measures 0.04 x 0.03 world units.
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
}

TEST_F(WebTextureCacheNetTest, InstanceIsFoundOrMadeOnceAndSurvivesSceneLoads) {
    engine_->RegisterScene("next", [](engine::Scene&) {});
    WebTextureCache& cache = WebTextureCache::Instance();
    EXPECT_EQ(cache.Owner().Name(), "WebTextureCache");
    engine_.LoadNow("next");
    // Compares addresses: had the scene load removed the cache, its textures in memory would be
    // lost with it.
    EXPECT_EQ(&WebTextureCache::Instance(), &cache);
}

}  // namespace

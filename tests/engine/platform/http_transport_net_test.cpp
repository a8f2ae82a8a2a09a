/*
 * Runs the engine's HTTP client against real servers on the loopback address, covering headers,
 * binary bodies, redirects, time limits and certificate checks. A test registers its handlers,
 * starts the server on a background thread, then passes one request to Fetch, which steps engine
 * frames until the answer callback has run. Handlers run on the server's threads while the test
 * thread drives the engine, so state they share needs the fixture's mutex. A server must be
 * stopped and its thread joined before the objects its handlers use go away.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/platform/http.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using lumeko::testing::TempDir;
using lumeko::testing::TestEngine;

// A plain server of the test's own, for what the service stand-in does not do.
class LocalServer {
public:
    // Binds on the calling thread, so the port is known before the listening thread starts. The
    // wait, up to 5000 sleeps of 1 ms, lets the server reach its running state before a test sends
    // to it or the destructor stops it. Register handlers before constructing this.
    explicit LocalServer(httplib::Server& server) : server_(server) {
        server_.set_keep_alive_max_count(1);  // no idle connection holding the stop
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    // Borrowed, so the server must outlive this object. In the tests it is a fixture member, which
    // outlasts the local variable in the test body.
    httplib::Server& server_;
    int port_ = 0;
    std::thread thread_;
};

struct HttpTransportTest : ::testing::Test {
    // One answer, through engine frames; fails the test when none comes within the bound.
    HttpResponse Fetch(HttpRequest request) {
        int calls = 0;
        HttpResponse last;
        client->Send(std::move(request), [&](const HttpResponse& response) {
            ++calls;
            last = response;
        });
        // Each round lets the client wait for network activity and then steps the engine, since
        // the test thread is the one that drives frames. The loop ends at the first callback or
        // after 1500 rounds.
        for (int i = 0; i < 1500 && calls == 0; ++i) {
            client->Wait(20);
            engine.Step();
        }
        // The extra frames give a wrongly repeated callback time to show up, so the count check
        // catches both no answer and a second one.
        for (int i = 0; i < 5; ++i) engine.Step();
        EXPECT_EQ(calls, 1);
        return last;
    }

    // Repoints client at the newly installed one, so call this before Fetch for the settings to
    // apply.
    void Use(engine::HttpSettings settings) { client = &HttpClient::Install(*engine, settings); }

    TestEngine engine;
    // Initialised from engine, which must therefore stay declared above it.
    HttpClient* client = &HttpClient::Install(*engine);
    httplib::Server server;
    std::mutex mutex;
    std::condition_variable release;
    // Guarded by mutex, because a handler thread reads it while the test thread sets it.
    bool released = false;
};

TEST_F(HttpTransportTest, HeadersBothWaysAndBinaryBodies) {
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Seen", req.get_header_value("X-Lumeko-Test"));
        res.set_header("Cache-Control", "no-store");
        // The explicit length of 8 keeps the zero bytes. Built from the literal alone, the string
        // would end after the 4 bytes before the first zero.
        std::string bytes("\x89PNG\0\0\xff\x01", 8);
        res.set_content(bytes, "application/octet-stream");
    });
    LocalServer local(server);
    HttpRequest request = HttpRequest::Get(local.Url("/echo"));
    request.headers.emplace_back("X-Lumeko-Test", "seven");
    const auto response = Fetch(request);
    EXPECT_EQ(response.result, HttpResult::Success);
    // The lookups spell the names in another letter case than the server sent, so they pass only
    // if header names are matched without regard to case.
    EXPECT_EQ(response.Header("x-seen"), "seven");
    EXPECT_EQ(response.Header("CACHE-CONTROL"), "no-store");
    EXPECT_EQ(response.body, std::string("\x89PNG\0\0\xff\x01", 8));
    EXPECT_FALSE(response.DecodeImage().has_value());  // a PNG signature alone is no picture
}

TEST_F(HttpTransportTest, RedirectsAreFollowedOnlyToWebSchemes) {
    server.Get("/old", [](const httplib::Request&, httplib::Response& res) {
        // Set on the redirect answer and not on /new, so finding it later would mean headers of an
        // intermediate answer leaked into the result.
        res.set_header("X-Old", "1");
        res.set_redirect("/new");
    });
    server.Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved here", "text/plain"); });
    server.Get("/away", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    LocalServer local(server);
    const auto moved = Fetch(HttpRequest::Get(local.Url("/old")));
    EXPECT_EQ(moved.result, HttpResult::Success);
    EXPECT_EQ(moved.body, "moved here");
    EXPECT_FALSE(moved.Header("x-old").has_value());  // only the final answer's headers
    const auto away = Fetch(HttpRequest::Get(local.Url("/away")));
    EXPECT_EQ(away.result, HttpResult::TransportError);
}

TEST_F(HttpTransportTest, ClientDefaultTimeOutBoundsAStalledAnswer) {
    // Holds the answer back for up to 30 seconds, far beyond the 0.3 second client limit, unless
    // the test releases it sooner.
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        release.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
        res.set_content("late", "text/plain");
    });
    LocalServer local(server);
    engine::HttpSettings settings;
    // The request carries no limit of its own, so this default is what has to end it.
    settings.defaultTimeoutSeconds = 0.3;
    Use(settings);
    const auto response = Fetch(HttpRequest::Get(local.Url("/stall")));
    EXPECT_EQ(response.result, HttpResult::TimedOut);
    EXPECT_FALSE(response.error.empty());
    {
        // The handler must be let go before local is destroyed, as joining the server thread would
        // otherwise wait for the stalled handler. Setting the flag under the mutex means the
        // waiter cannot miss it between checking the flag and going to sleep.
        std::lock_guard lock(mutex);
        released = true;
    }
    release.notify_all();
}

TEST_F(HttpTransportTest, UntrustedCertificateIsRefused) {
    TempDir dir;
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the openssl program is needed for this test";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    for (int i = 0; i < 5000 && !tls.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto response = Fetch(HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/"));
    // Stops and joins before the checks, because destroying a std::thread that is still joinable
    // ends the whole program.
    tls.stop();
    thread.join();
    EXPECT_EQ(response.result, HttpResult::TransportError);
    EXPECT_TRUE(response.body.empty());
    // Tells a certificate refusal apart from other transport errors, such as a refused connection.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

}  // namespace

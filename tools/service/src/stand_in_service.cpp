/*
 * Runs a local HTTP server that answers a client's calls from canned records, misbehaving on
 * request. A POST or sheet call passes through Serve: it is recorded, held back by HoldBack,
 * answered, and then marked as answered so that a waiting partner can go on. Pictures and the root
 * probe are recorded too but take no part in that numbering. Handlers run on the server's threads
 * and share the scenario, the request log and the picture cache under one mutex. A service starts
 * successfully at most once; Stop wakes held-back handlers before it joins the server thread.
 */
#include "tools/service/stand_in_service.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "tools/service/service_pictures.h"
#include "tools/service/service_records.h"
#include "tools/service/sheet_script.h"

namespace lumeko::service {
namespace {

using nlohmann::json;

int FromHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%20b+c" becomes "a b c". A percent sign without two hex digits after it,
// as in "50%" or "%zz", is kept as it stands.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && FromHex(text[i + 1]) >= 0 &&
                   FromHex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// httplib keeps form fields in a multimap; the order they came in matters to the tests.
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view item = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Empty items are skipped, while a name without an equals sign gets an empty value:
        // "a=1&&b" gives a = "1" and b = "".
        if (item.empty())
            continue;
        const auto equals = item.find('=');
        fields.emplace_back(Decode(item.substr(0, equals)),
                            equals == std::string_view::npos ? "" : Decode(item.substr(equals + 1)));
    }
    return fields;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

enum class Route { Init, MoreApps, Review, Show, Click, Event };

// One POST route with the fields a request must carry; Respond reports the first one absent, in
// this order.
struct RouteInfo {
    const char* path;
    Route route;
    std::vector<const char*> required;
};

const std::vector<RouteInfo>& Routes() {
    // Static because the handlers registered in Start keep references to these elements for as
    // long as the server lives.
    static const std::vector<RouteInfo> routes = {
        {"/rpc/mobile/lumeko/main/init/v2/",
         Route::Init,
         {"package_name", "os", "language", "version", "code"}},
        {"/rpc/mobile/lumeko/main/more_app/v2/",
         Route::MoreApps,
         {"package_name", "os", "language", "version", "code", "count", "last_key"}},
        {"/rpc/mobile/lumeko/main/review",
         Route::Review,
         {"package_name", "os", "language", "version", "code", "rate_count", "text"}},
        {"/rpc/mobile/advertise/show",
         Route::Show,
         {"package", "os", "country", "home", "list", "banner", "popup", "popup_package"}},
        {"/rpc/mobile/advertise/click",
         Route::Click,
         {"package", "os", "country", "home", "list", "banner", "popup", "click_package"}},
        {"/rpc/mobile/advertise/event", Route::Event, {"package", "os", "country", "event_name", "type"}},
    };
    return routes;
}

// Must accept a name before Picture joins it to the images directory. Letters, digits, underscore,
// hyphen and dot are allowed, so no separator gets through; "a..b.png" and ".hidden" are refused
// as well.
bool SafeImageName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

// The first field of that name wins; an absent field and an empty one both give "".
std::string RecordedRequest::Field(const std::string& key) const {
    for (const auto& [k, v] : fields)
        if (k == key)
            return v;
    return "";
}

// The state behind the service. The members above the mutex are set up before the server thread
// runs or, like the sheets, do their own locking; those declared after the mutex are shared
// between handlers and callers and need it held.
struct StandInService::Impl {
    std::filesystem::path dataDir;
    ServiceRecords records;
    SheetScript sheets;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string error;
    bool started = false;

    mutable std::mutex mutex;
    // Signalled when a request has been answered and when the service stops; the waits in HoldBack
    // and HoldBackImage listen to it.
    std::condition_variable changed;
    ServiceScenario scenario;
    std::vector<RecordedRequest> requests;
    std::function<void(const RecordedRequest&)> observer;
    bool stopping = false;
    // The next number HoldBack gives out. Sheet reads go through Serve as well, so GET requests to
    // the script count here too.
    int64_t postCount = 0;
    // Numbers of the requests already answered since the scenario was set, looked up by an
    // out-of-order partner.
    std::set<int64_t> answered;
    // Pictures already drawn, by file name; files found on disk are not kept here.
    std::map<std::string, std::string> drawn;

    void Record(const RecordedRequest& request) {
        std::function<void(const RecordedRequest&)> notify;
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
            notify = observer;
        }
        // Called without the mutex, so the observer may itself ask for Requests or set a scenario;
        // under the lock that would deadlock.
        if (notify)
            notify(request);
    }

    // Holds the answer back as the scenario says; gives the scenario to answer with and the
    // request's number since the scenario was set.
    std::pair<ServiceScenario, int64_t> HoldBack() {
        std::unique_lock lock(mutex);
        // A copy taken before any waiting, so a scenario set meanwhile does not change how this
        // request is answered.
        const ServiceScenario current = scenario;
        const int64_t number = postCount++;
        // Waiting releases the mutex, so other requests go on meanwhile, and a stop cuts the delay
        // short.
        if (current.delaySeconds > 0)
            changed.wait_for(lock, std::chrono::duration<double>(current.delaySeconds),
                             [&] { return stopping; });
        // Requests are paired by number: 0 waits until 1 is answered, 2 until 3, so two sent
        // together come back in reverse. An even request without a partner is answered after ten
        // seconds.
        if (current.outOfOrder && number % 2 == 0) {
            changed.wait_for(lock, std::chrono::seconds(10),
                             [&] { return stopping || answered.count(number + 1) != 0; });
            // The partner's handler has returned; give its bytes time to leave first.
            changed.wait_for(lock, std::chrono::milliseconds(250), [&] { return stopping; });
        }
        return {current, number};
    }

    void Answer(const RouteInfo& route, const httplib::Request& req, httplib::Response& res) {
        Serve({"POST", route.path, ParseForm(req.body)},
              [&](const RecordedRequest& recorded, const ServiceScenario& current) { Respond(route, recorded, current, res); });
    }

    // Records the request, holds it back as the scenario says, answers it and marks it answered.
    template <class Respond>
    void Serve(const RecordedRequest& recorded, Respond&& respond) {
        // Recorded before the hold, so a test sees a request in the log while its answer is still
        // pending.
        Record(recorded);
        const auto [current, number] = HoldBack();
        respond(recorded, current);
        // Locked again only now: respond runs without the mutex, so a slow answer does not block
        // the others.
        std::lock_guard lock(mutex);
        answered.insert(number);
        // All waiters must wake, since each one waits for a different number and checks its own
        // condition.
        changed.notify_all();
    }

    void Respond(const RouteInfo& route, const RecordedRequest& recorded, const ServiceScenario& current,
                 httplib::Response& res) {
        // The two failure modes come before the field check, so they answer even an incomplete
        // request; http500 wins when both are set.
        if (current.http500) {
            res.status = 500;
            res.set_content("internal error (stand-in scenario)", "text/plain");
            return;
        }
        if (current.notJson) {
            res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
            return;
        }
        // A field has to be present but may be empty: "text=" passes. The failure is told in the
        // body, and the status is left alone.
        for (const char* key : route.required) {
            bool present = false;
            for (const auto& field : recorded.fields)
                present = present || field.first == key;
            if (!present) {
                res.set_content(
                    json{{"success", "false"}, {"data", std::string("missing field: ") + key}}.dump(),
                    "application/json");
                return;
            }
        }
        // Replaces "{base}" in the records, so their links lead back to this server. The port was
        // stored before the server thread started.
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        json answer;
        switch (route.route) {
            case Route::Init:
                answer = records.Init(current, NowMs(), base);
                break;
            case Route::MoreApps: {
                int count = 0;
                try {
                    // Text that is no number, or one too large for int, falls back to 20; MoreApps
                    // then limits the count, so "0" still gives one app.
                    count = std::stoi(recorded.Field("count"));
                } catch (...) {
                    count = 20;
                }
                answer = records.MoreApps(current, count, recorded.Field("last_key"), NowMs(), base);
                break;
            }
            case Route::Review:
                answer = records.Simple(current, "review saved");
                break;
            default:
                answer = records.Simple(current, "ok");
                break;
        }
        // Added after the scenario's drop and texts have been applied, so those cannot touch the
        // padding; it makes the body longer by at least that many bytes.
        if (current.oversizeBytes > 0)
            answer["padding"] = std::string(current.oversizeBytes, ' ');
        res.set_content(answer.dump(), "application/json");
    }

    // The sound sheet's script: GET reads a sheet, POST replaces it; the query names the sheet.
    void AnswerSheet(const httplib::Request& req, httplib::Response& res) {
        // The query is parsed from the raw target to keep its fields in the order they were sent;
        // a POST body goes to the sheet and is not recorded as fields.
        const size_t question = req.target.find('?');
        Serve({req.method, req.path, ParseForm(question == std::string::npos ? "" : req.target.substr(question + 1))},
              [&](const RecordedRequest& recorded, const ServiceScenario& current) {
                  RespondSheet(req, recorded, current, res);
              });
    }

    void RespondSheet(const httplib::Request& req, const RecordedRequest& recorded, const ServiceScenario& current,
                      httplib::Response& res) {
        if (current.http500) {
            // A JSON body on purpose: a client must go by the status, not by the body's shape.
            res.status = 500;
            res.set_content(json{{"success", "false"}, {"data", "internal error (stand-in scenario)"}}.dump(),
                            "application/json");
            return;
        }
        if (current.notJson) {
            res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
            return;
        }
        json answer;
        if (req.method == "POST") {
            // The body replaces the sheet before the drop below, so a scenario alters the answer
            // and not the stored rows.
            std::optional<json> saved = sheets.Write(recorded.Field("sheetName"), req.body);
            if (!saved) {
                res.status = 400;
                res.set_content(json{{"success", "false"}, {"data", "the body is no sheet"}}.dump(), "application/json");
                return;
            }
            answer = std::move(*saved);
        } else {
            answer = sheets.Read(recorded.Field("sheetName"), recorded.Field("category1"), recorded.Field("category2"));
        }
        DropMember(answer, current.dropPointer);
        res.set_content(answer.dump(), "application/json");
    }

    // A file under images/ stands in for the picture of its name; the others are drawn once.
    std::optional<std::string> Picture(const std::string& name) {
        // The disk is tried on each call, so a file added or changed while the service runs is
        // used at once, even if that name was drawn before.
        if (std::ifstream in(dataDir / "images" / name, std::ios::binary); in)
            return std::string((std::istreambuf_iterator<char>(in)), {});
        // Held while drawing, so two requests for the same picture do not both draw it.
        std::lock_guard lock(mutex);
        if (auto it = drawn.find(name); it != drawn.end())
            return it->second;
        std::optional<std::string> picture = DrawnPicture(name);
        // Unknown names are not remembered, so asking for them does not grow the cache.
        if (picture)
            drawn.emplace(name, *picture);
        return picture;
    }

    // A picture held back as the scenario says; gives the scenario to answer with.
    ServiceScenario HoldBackImage() {
        std::unique_lock lock(mutex);
        const ServiceScenario current = scenario;
        if (current.imageDelaySeconds > 0)
            changed.wait_for(lock, std::chrono::duration<double>(current.imageDelaySeconds),
                             [&] { return stopping; });
        return current;
    }
};

StandInService::StandInService(std::filesystem::path dataDir) : impl_(std::make_unique<Impl>()) {
    impl_->dataDir = std::move(dataDir);
}

StandInService::~StandInService() {
    // Joins the server thread before Impl is destroyed, as the thread and the handlers hold
    // references into it.
    Stop();
}

// Starts listening on the loopback address; port 0 lets the system choose. Calling it while
// running changes nothing and returns true, even for another port. On failure it returns false and
// Error holds the reason.
bool StandInService::Start(int port) {
    Impl& s = *impl_;
    if (s.thread.joinable())
        return true;
    if (s.started) {
        s.error = "a stopped stand-in does not start again";
        return false;
    }
    if (!s.records.Load(s.dataDir, &s.error))
        return false;
    // Set before the handlers are registered, so they are registered once at most. A failed Load
    // returns earlier and can be tried again.
    s.started = true;

    // One request per connection: an idle kept-alive connection would hold Stop for seconds.
    s.server.set_keep_alive_max_count(1);
    // The default options share the port (SO_REUSEPORT): a second stand-in must not.
    s.server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The reference to the route points into the static table, not into the loop, so it stays
    // valid after Start returns.
    for (const RouteInfo& route : Routes())
        s.server.Post(route.path, [&s, &route](const httplib::Request& req, httplib::Response& res) {
            s.Answer(route, req, res);
        });
    s.server.Get(kSheetScriptPath, [&s](const httplib::Request& req, httplib::Response& res) { s.AnswerSheet(req, res); });
    s.server.Post(kSheetScriptPath, [&s](const httplib::Request& req, httplib::Response& res) { s.AnswerSheet(req, res); });
    // Answers GET and HEAD alike: the probe only looks at the status.
    s.server.Get("/", [&s](const httplib::Request& req, httplib::Response& res) {
        // Record takes the same mutex, which is not recursive, so it must be done before the lock
        // below.
        s.Record({req.method, "/", {}});
        std::lock_guard lock(s.mutex);
        res.status = s.scenario.probeStatus;
        res.set_content("lumeko service stand-in\n", "text/plain");
    });
    // The pattern takes a single path segment, so a name with a further slash does not match.
    s.server.Get(R"(/images/([^/]+))", [&s](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        s.Record({req.method, req.path, {}});
        // A refused name and an unknown picture give the same 404, and neither waits for the image
        // delay.
        std::optional<std::string> picture = SafeImageName(name) ? s.Picture(name) : std::nullopt;
        if (!picture) {
            res.status = 404;
            res.set_content("no such image", "text/plain");
            return;
        }
        const ServiceScenario current = s.HoldBackImage();
        // Picture returned a copy, so the padding added here does not reach the cache.
        std::string bytes = std::move(*picture);
        // Past the picture's end a decoder ignores the padding; only the size changes.
        bytes.append(current.oversizeBytes, '\0');
        res.set_content(bytes, name.ends_with(".jpg") ? "image/jpeg" : "image/png");
    });

    // Both ways end in the port in use or a value that is not positive, which the check below
    // treats as failure.
    const int bound = port == 0 ? s.server.bind_to_any_port("127.0.0.1")
                                : (s.server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        s.error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    s.port = bound;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = false;
    }
    // listen_after_bind blocks until the server stops, hence its own thread. The port is already
    // bound here, so a failure to bind could still be reported to the caller.
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // A stop before the thread is accepting would be lost, leaving it in accept for good.
    for (int i = 0; i < 5000 && !s.server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// May be called again or without a start: there is then no thread to join and it returns at once.
void StandInService::Stop() {
    Impl& s = *impl_;
    if (!s.thread.joinable())
        return;
    {
        std::lock_guard lock(s.mutex);
        // Set under the mutex and before the server stops: a handler waiting in HoldBack would
        // otherwise keep the join waiting until its delay ran out.
        s.stopping = true;
    }
    s.changed.notify_all();
    s.server.stop();
    s.thread.join();
}

bool StandInService::Running() const {
    // True from a successful Start until Stop has joined the thread.
    return impl_->thread.joinable();
}
int StandInService::Port() const {
    // Stays 0 until a bind succeeds and keeps its value after Stop.
    return impl_->port;
}
std::string StandInService::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}
const std::string& StandInService::Error() const {
    // A reference to the live string: a later failed Start changes it, and a successful one does
    // not clear it.
    return impl_->error;
}

void StandInService::SetScenario(const ServiceScenario& scenario) {
    std::lock_guard lock(impl_->mutex);
    impl_->scenario = scenario;
    // Numbering starts over with the scenario, so the next request is 0 and the first of a pair,
    // however many came before.
    impl_->postCount = 0;
    impl_->answered.clear();
}

ServiceScenario StandInService::Scenario() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->scenario;
}

std::vector<RecordedRequest> StandInService::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // A copy, so the caller can go through it while new requests arrive.
    return impl_->requests;
}

void StandInService::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

void StandInService::SetRequestObserver(std::function<void(const RecordedRequest&)> observer) {
    std::lock_guard lock(impl_->mutex);
    // A request that had already copied the old observer may still call it after this returns, so
    // what it refers to must outlive that call.
    impl_->observer = std::move(observer);
}

}  // namespace lumeko::service

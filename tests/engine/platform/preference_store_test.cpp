/*
 * Exercises the preference store through real files: typed values across a reopen, fallbacks,
 * deletion, and files that are damaged or cannot be opened. The last test forks a writer process,
 * kills it at a random moment and checks what the file holds. Writer and checker share one
 * numbered sequence, ApplyWrite: the child applies it to the store and reports each number through
 * a pipe, while the parent replays the same numbers into an in-memory Model. Matches then compares
 * the reopened store with that model.
 */
#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "tests/engine/platform/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::LogCapture;
using lumeko::testing::TempDir;
using engine::PreferenceStore;

TEST(PreferenceStore, TypedValuesSurviveReopenWithoutSave) {
    TempDir dir;
    // The prefs folder does not exist yet, so the store has to create it to be persistent.
    const auto file = dir / "prefs/store.db";
    const std::string big(70000, 'x');  // spans many database pages
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("review_count", 3);
        // Smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // literal before the minus sign is applied.
        store.SetInt("negative", -2147483647 - 1);
        // 0.375 has an exact binary form, so the test can compare with == after the reopen.
        store.SetFloat("volume", 0.375f);
        store.SetString("asset_bundle_key", "korean");
        store.SetString("empty", "");
        store.SetString("GameData", "{\"a\":\"" + big + "\", \"k\":\"\xED\x95\x9C\"}");
        store.SetString("", "blank key");
        store.SetInt("retyped", 5);
        // A second write under the same key changes its type as well. The text must replace the
        // int, not sit beside it.
        store.SetString("retyped", "now text");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("review_count"), 3);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.375f);
    EXPECT_EQ(store.GetString("asset_bundle_key"), "korean");
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty string counts as a stored value, so the fallback must not take its place.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString("GameData"), "{\"a\":\"" + big + "\", \"k\":\"\xED\x95\x9C\"}");
    EXPECT_EQ(store.GetString(""), "blank key");
    EXPECT_EQ(store.GetString("retyped"), "now text");
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST(PreferenceStore, AbsentOrOtherTypedKeysGiveTheFallback) {
    TempDir dir;
    PreferenceStore store(dir / "store.db");
    store.SetInt("int", 7);
    store.SetFloat("float", 1.5f);
    // Text that looks like a number is still text: GetInt gives -1 here, not 12.
    store.SetString("text", "12");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("int", -1), 7);
}

TEST(PreferenceStore, DeleteAllEmptiesTheFileToo) {
    TempDir dir;
    {
        PreferenceStore store(dir / "store.db");
        store.SetInt("a", 1);
        store.SetString("b", "2");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // Written after DeleteAll, so the reopen shows both that the old keys are gone from the
        // file and that later writes are kept.
        store.SetInt("c", 3);
        store.Save();
    }
    PreferenceStore store(dir / "store.db");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST(PreferenceStore, FileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string junk = "GameData={\"level\":3}\n" + std::string(4096, 'j');
    dir.Write("store.db", junk);
    // Must exist before the store is built, as the message checked below is logged while the file
    // is opened.
    LogCapture log;
    {
        PreferenceStore store(dir / "store.db");
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("GameData"));
        EXPECT_EQ(store.GetInt("review_count", 9), 9);
        ASSERT_FALSE(store.MovedAsideFile().empty());
        // The moved file must hold the original bytes unchanged, so that its content can still be
        // recovered by hand.
        EXPECT_EQ(TempDir::Read(store.MovedAsideFile()), junk);
        store.SetInt("review_count", 1);
    }
    EXPECT_TRUE(log.Contains("not a database"));
    PreferenceStore store(dir / "store.db");
    // The first store left a valid database behind, so the second open has nothing to move.
    EXPECT_TRUE(store.MovedAsideFile().empty());
    EXPECT_EQ(store.GetInt("review_count"), 1);
}

TEST(PreferenceStore, UnopenableLocationKeepsValuesForTheRunAndLogs) {
    TempDir dir;
    // A regular file stands where the path needs a folder, so store.db can be neither found nor
    // created below it.
    dir.Write("occupied", "a file where a folder should be");
    LogCapture log;
    PreferenceStore store(dir / "occupied/store.db");
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("GameData", "{}");
    EXPECT_EQ(store.GetString("GameData"), "{}");
    EXPECT_FALSE(log.Lines().empty());
}

// The writer's sequence: write number s touches one key; replaying 0..m gives the state after m.
using Model = std::map<std::string, std::variant<int, float, std::string>>;

// Builds a text that depends on s alone, with 100 to 30099 padding characters. For s = 2 the
// padding is 100 + 15838 = 15938 times 'c'. Number, length and letter vary with s, so a mix of two
// writes would not compare equal.
std::string GameDataText(int64_t s) {
    std::string text = "{\"seq\":" + std::to_string(s) + ",\"pad\":\"";
    text.append(static_cast<size_t>(100 + (s * 7919) % 30000), static_cast<char>('a' + s % 26));
    return text + "\"}";
}

// Applies write s to the store, the model or both; a null pointer skips that side. The effect must
// depend on s alone, or the parent's replay would drift from what the child wrote. By s % 7, 0 and
// 3 set an int, 1 and 4 a float, 2 and 5 the text, and 6 deletes a counter. For example, s = 10
// sets counter_1 to 10 and s = 13 deletes it again.
void ApplyWrite(int64_t s, PreferenceStore* store, Model* model) {
    const int kind = static_cast<int>(s % 7);
    if (kind == 6) {
        const std::string key = "counter_" + std::to_string(s % 3);
        if (store) store->DeleteKey(key);
        if (model) model->erase(key);
    } else if (kind % 3 == 0) {
        const std::string key = "counter_" + std::to_string(s % 3);
        if (store) store->SetInt(key, static_cast<int>(s));
        if (model) (*model)[key] = static_cast<int>(s);
    } else if (kind % 3 == 1) {
        const std::string key = "ratio_" + std::to_string(s % 2);
        if (store) store->SetFloat(key, static_cast<float>(s) * 0.25f);
        if (model) (*model)[key] = static_cast<float>(s) * 0.25f;
    } else {
        if (store) store->SetString("GameData", GameDataText(s));
        if (model) (*model)["GameData"] = GameDataText(s);
    }
}

bool Matches(const PreferenceStore& store, const Model& model) {
    // These are all the keys ApplyWrite can touch; a key added there must be added here too, or
    // its loss would go unnoticed.
    for (const char* key : {"counter_0", "counter_1", "counter_2", "ratio_0", "ratio_1", "GameData"}) {
        auto it = model.find(key);
        if (store.HasKey(key) != (it != model.end())) return false;
        if (it == model.end()) continue;
        // The fallback is deliberately one off the expected value, so a key stored with another
        // type cannot pass as a match.
        if (auto* i = std::get_if<int>(&it->second); i && store.GetInt(key, *i + 1) != *i) return false;
        if (auto* f = std::get_if<float>(&it->second); f && store.GetFloat(key, *f + 1) != *f) return false;
        if (auto* t = std::get_if<std::string>(&it->second); t && store.GetString(key) != *t) return false;
    }
    return true;
}

// Child: continues the sequence at `start`, reporting each write number once it returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int64_t start, int reportFd) {
    PreferenceStore store(file);
    // Has no end of its own: the parent's kill stops it, or a failed report does.
    for (int64_t s = start;; ++s) {
        ApplyWrite(s, &store, nullptr);
        // Reported only after the write returned, so a number in the pipe stands for a finished
        // write. The 8 bytes are below the pipe's atomic write size, so a kill leaves no partial
        // number. _exit skips the exit handlers inherited from the test process.
        if (::write(reportFd, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) ::_exit(3);
    }
}

// Gives the next reported number, or nothing on a time-out, an error or the end of the pipe. A
// timeout of 0 takes only what is already there.
std::optional<int64_t> ReadReport(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    int64_t s = 0;
    if (::read(fd, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) return std::nullopt;
    return s;
}

TEST(PreferenceStore, KilledWriterNeverLosesOrTearsACommittedValue) {
    TempDir dir;
    const auto file = dir / "store.db";
    // The fixed seed repeats the same report counts and delays on each run; the exact moment of
    // the kill still depends on scheduling.
    std::mt19937 random(20261226);
    Model committed;
    int64_t next = 0;
    int aheadOfReport = 0;
    for (int round = 0; round < 12; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Does not return, so the child never goes on into the parent's part of the test.
            RunWriter(file, next, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Waits for 1 to 40 reports, then sleeps for less than 3 ms so that the kill can land at
        // any stage of a later write.
        const int reportsBeforeKill = 1 + static_cast<int>(random() % 40);
        // Stands for no report yet, which keeps the replay loop empty until a number arrives.
        int64_t last = next - 1;
        for (int i = 0; i < reportsBeforeKill; ++i) {
            auto s = ReadReport(pipeFds[0], 20000);
            ASSERT_TRUE(s.has_value()) << "writer stopped reporting in round " << round;
            last = *s;
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        // The child is reaped before the pipe is drained, so no further report can appear. The
        // parent closed its own write end earlier, which lets the drain loop reach the end of the
        // pipe.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Makes sure the kill ended the child, rather than its own exit after a failed report.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        while (auto s = ReadReport(pipeFds[0], 0)) last = *s;
        ::close(pipeFds[0]);

        // Every reported write is committed; the one in flight at the kill may be too.
        for (int64_t s = next; s <= last; ++s) ApplyWrite(s, nullptr, &committed);
        // The second state the file may be in, since the child can commit a write and die before
        // reporting it. If the last report was 9, the store must match the state after write 9 or
        // after write 10, and the next round starts at 10 or 11 accordingly.
        Model withNext = committed;
        ApplyWrite(last + 1, nullptr, &withNext);
        PreferenceStore store(file);
        ASSERT_TRUE(store.MovedAsideFile().empty());
        if (Matches(store, committed)) {
            next = last + 1;
        } else {
            ASSERT_TRUE(Matches(store, withNext)) << "round " << round << " after write " << last;
            committed = withNext;
            next = last + 2;
            ++aheadOfReport;
        }
    }
    EXPECT_GT(next, 12);
    // Recorded rather than checked, because how often this happens depends on timing.
    RecordProperty("writes_committed_before_their_report", aheadOfReport);
}

}  // namespace

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

/// Typed key-value preferences in one SQLite file. Every Set and Delete is its own committed
/// transaction (write-ahead log, full sync), so a crash or a kill at any moment keeps every
/// value set before it, whole. Reads come from a copy in memory. A file that is not a
/// database is moved aside and the store starts empty; a write that fails logs once and the
/// value still holds for this run. Main thread only.
class PreferenceStore {
public:
    /// Opens (or creates, with its folder) the store file.
    explicit PreferenceStore(std::filesystem::path file);
    /// The game's store file in the app's persistent folder.
    static std::filesystem::path DefaultFile(const std::filesystem::path& persistentDataPath) {
        return persistentDataPath / "preferences.db";
    }
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value of `key`, or `fallback` when it is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// Replaces the value (of any type) of `key`; committed before it returns.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Every set is already durable; this folds the write-ahead log into the main file.
    void Save();

    const std::filesystem::path& File() const { return file_; }
    /// False when the file could not be opened at all (values then live in memory only).
    bool IsPersistent() const { return db_ != nullptr; }
    /// Where a file that was not a database went (empty when none was moved aside).
    const std::filesystem::path& MovedAsideFile() const { return movedAside_; }

private:
    using Value = std::variant<int, float, std::string>;

    bool OpenDatabase();
    void CloseDatabase();
    bool LoadAll();
    void MoveAside();
    void Write(std::string_view key, const Value& value);
    void Execute(const char* sql, std::string_view key);
    void ReportWriteError(const char* what);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    bool writeErrorLogged_ = false;
};

}  // namespace engine

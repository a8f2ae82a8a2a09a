/*
 * Gives each test its own folder on disk: the constructor creates it, Write fills it and the
 * destructor deletes it.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumeko::testing {

/// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // Shared by all instances in the process; together with the process id it keeps names
        // apart when test programs run in parallel.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("lumeko_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears leftovers from an earlier run that had the same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    /// Writes `bytes` to `relative`, creating folders.
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // Replaces an existing file, and closes it on return so the content can be read at once.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& text) const {
        Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace lumeko::testing

// A fresh folder under the system's temporary directory, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace kelvane::test {

// Owns one folder on disk for as long as the object lives.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        std::ostringstream name;
        // Random numbers in the name keep test processes that run at the same time out of each
        // other's folders.
        name << "kelvane-test-" << std::hex << device() << device();
        path_ = std::filesystem::temp_directory_path() / name.str();
        std::filesystem::create_directories(path_);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it. Deleting the copy also leaves the type without a move.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The names of what a folder holds.
inline std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Reads in binary so that bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    // The stream is a temporary and closes at the end of the statement, so the content can be read
    // back once this returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

} // namespace kelvane::test

#include "kelvane/file_layout_store.hpp"

#include "atomic_file.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <regex>
#include <system_error>
#include <utility>

namespace kelvane {
namespace {

std::string exactName(const DisplayConfiguration& configuration) {
    return "layout-" + configurationDigest(configuration);
}

std::string setName(const DisplayConfiguration& configuration) {
    return "set-" + displaySetKey(configuration);
}

// A temporary file left by a save that was killed before it could rename or remove it.
bool isOwnTemporaryName(const std::string& name) {
    static const std::regex pattern(std::string("\\") + std::string(detail::temporaryFilePrefix) +
                                    "(layout|set)-[0-9a-f]{16}\\.json\\.[A-Za-z0-9]{6}");
    return std::regex_match(name, pattern);
}

// A temporary file younger than this may belong to a save still under way in another process.
constexpr auto staleAfter = std::chrono::minutes(1);

SaveOutcome outcomeOf(const std::error_code& error) {
    if (!error) {
        return SaveOutcome::written;
    }
    if (error.category() != std::generic_category() && error.category() != std::system_category()) {
        return SaveOutcome::failed;
    }
    switch (error.value()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveOutcome::diskFull;
    case EROFS:
        return SaveOutcome::readOnly;
    case EACCES:
    case EPERM:
        return SaveOutcome::noPermission;
    case ENOTDIR:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ELOOP:
        return SaveOutcome::blocked;
    default:
        return SaveOutcome::failed;
    }
}

} // namespace

FileLayoutStore::FileLayoutStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

void FileLayoutStore::removeStaleTemporaryFiles() {
    if (swept_) {
        return;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(directory_, error);
    if (error) {
        return; // no folder yet: nothing left over either
    }
    swept_ = true;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : entries) {
        std::error_code ignored;
        if (!isOwnTemporaryName(entry.path().filename().string()) ||
            !entry.is_regular_file(ignored) || entry.is_symlink(ignored)) {
            continue;
        }
        const auto written = entry.last_write_time(ignored);
        if (!ignored && now - written > staleAfter) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::error_code FileLayoutStore::makeFolder() {
    std::error_code error;
    if (std::filesystem::is_directory(directory_, error)) {
        return {};
    }
    const std::filesystem::path parent = directory_.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            return error;
        }
    }
    // The layouts tell where the user works and what with: the folder is the user's alone.
    if (::mkdir(directory_.c_str(), 0700) != 0 && errno != EEXIST) {
        return {errno, std::generic_category()};
    }
    if (!std::filesystem::is_directory(directory_, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

std::error_code FileLayoutStore::write(const std::string& name, const std::string& document) {
    return detail::replaceFileAtomically(directory_ / (name + ".json"), document);
}

void FileLayoutStore::rewriteIfGone(const std::string& name) {
    const auto it = cache_.find(name);
    if (it == cache_.end()) {
        return;
    }
    std::error_code error;
    if (std::filesystem::symlink_status(directory_ / (name + ".json"), error).type() !=
        std::filesystem::file_type::not_found) {
        return; // there, or something else stands in its place and is left alone
    }
    if (const auto document = encodeLayout(*it->second); document && !makeFolder()) {
        removeStaleTemporaryFiles();
        write(name, *document);
    }
}

const std::shared_ptr<const Layout>* FileLayoutStore::load(const std::string& name) {
    const std::filesystem::path file = directory_ / (name + ".json");
    if (const auto it = cache_.find(name); it != cache_.end()) {
        rewriteIfGone(name);
        return &it->second;
    }
    removeStaleTemporaryFiles();
    // Failed reads are not remembered: a file repaired later is read at the next lookup.
    const auto content = detail::readWholeFile(file, maximumFileBytes);
    if (!content) {
        return nullptr;
    }
    auto layout = decodeLayout(*content);
    if (!layout) {
        return nullptr;
    }
    return &cache_.insert_or_assign(name, std::make_shared<const Layout>(std::move(*layout)))
                .first->second;
}

std::shared_ptr<const Layout> FileLayoutStore::layout(const DisplayConfiguration& configuration) {
    const std::string key = configurationKey(configuration);
    const std::shared_ptr<const Layout>* found = load("layout-" + shortDigest(key));
    // The save cycle asks for the exact layout only; its set file comes back with it.
    rewriteIfGone(setName(configuration));
    // Digests are short: only a layout for exactly this configuration counts.
    if (found == nullptr || (*found)->configurationKey != key) {
        return nullptr;
    }
    return *found;
}

std::shared_ptr<const Layout>
FileLayoutStore::latestForSet(const DisplayConfiguration& configuration) {
    const std::shared_ptr<const Layout>* found = load(setName(configuration));
    if (found == nullptr) {
        return nullptr;
    }
    return *found;
}

SaveOutcome FileLayoutStore::save(const Layout& layout, const DisplayConfiguration& configuration) {
    if (const std::error_code error = makeFolder()) {
        return outcomeOf(error);
    }
    removeStaleTemporaryFiles();
    const auto document = encodeLayout(layout);
    if (!document) {
        return SaveOutcome::failed;
    }
    // One copy, shared by both entries and by every later lookup.
    const auto stored = std::make_shared<const Layout>(layout);
    for (const std::string& name : {exactName(configuration), setName(configuration)}) {
        if (const std::error_code error = write(name, *document)) {
            return outcomeOf(error);
        }
        cache_.insert_or_assign(name, stored);
    }
    return SaveOutcome::written;
}

} // namespace kelvane

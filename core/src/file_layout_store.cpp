#include "kelvane/file_layout_store.hpp"

#include "atomic_file.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"
#include "private_folder.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <string_view>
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

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Equal to the last bit, so that a key made from one is the other's too (0.0 and -0.0 compare
// equal, and may not print the same).
bool identical(const DisplayConfiguration& a, const DisplayConfiguration& b) {
    return std::equal(a.displays().begin(), a.displays().end(), b.displays().begin(),
                      b.displays().end(), [](const DisplayInfo& x, const DisplayInfo& y) {
                          return x.uuid == y.uuid && sameBits(x.frame.origin.x, y.frame.origin.x) &&
                                 sameBits(x.frame.origin.y, y.frame.origin.y) &&
                                 sameBits(x.frame.size.width, y.frame.size.width) &&
                                 sameBits(x.frame.size.height, y.frame.size.height);
                      });
}

// "layout-" or "set-", sixteen lowercase hexadecimal digits, ".json".
bool isTargetOfLayout(std::string_view name) {
    constexpr std::size_t digestLength = 16;
    constexpr std::string_view suffix = ".json";
    for (const std::string_view prefix : {std::string_view("layout-"), std::string_view("set-")}) {
        if (name.size() == prefix.size() + digestLength + suffix.size() &&
            name.starts_with(prefix) && name.ends_with(suffix)) {
            return detail::isLowerHex(name.substr(prefix.size(), digestLength));
        }
    }
    return false;
}

} // namespace

FileLayoutStore::FileLayoutStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

void FileLayoutStore::removeStaleTemporaryFiles() {
    std::error_code error;
    if (swept_ || !std::filesystem::is_directory(directory_, error)) {
        return; // no folder yet: nothing left over either
    }
    swept_ = true;
    detail::removeStaleTemporaryFiles(directory_, isTargetOfLayout);
}

std::error_code FileLayoutStore::makeFolder() {
    return detail::makePrivateFolder(directory_);
}

std::error_code FileLayoutStore::write(const std::string& name, const std::string& document) {
    return detail::replaceFileAtomically(directory_ / (name + ".json"), document);
}

void FileLayoutStore::rewriteIfGone(const std::string& name) {
    const auto it = cache_.find(name);
    if (it == cache_.end() || checked_.contains(name)) {
        return;
    }
    checked_.insert(name);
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
    // Failed reads are not remembered: a file repaired later is read at the next lookup.
    const auto content = detail::readWholeFile(file, maximumFileBytes);
    if (!content) {
        return nullptr;
    }
    auto layout = decodeLayout(*content);
    if (!layout) {
        return nullptr;
    }
    checked_.insert(name);
    return &cache_.insert_or_assign(name, std::make_shared<const Layout>(std::move(*layout)))
                .first->second;
}

std::shared_ptr<const Layout> FileLayoutStore::layout(const DisplayConfiguration& configuration) {
    // The engine asks for the same displays at every save and restore: their key and its digest
    // are made again only when the displays differ.
    if (!lastConfiguration_ || !identical(*lastConfiguration_, configuration)) {
        lastKey_ = configurationKey(configuration);
        lastName_ = "layout-" + shortDigest(lastKey_);
        lastConfiguration_ = configuration;
    }
    const std::string& key = lastKey_;
    const std::string& name = lastName_;
    const bool firstInCycle = !checked_.contains(name);
    const std::shared_ptr<const Layout>* found = load(name);
    // The save cycle asks for the exact layout only; its set file comes back with it. Its name
    // costs a second key, so it is made only when the files are looked at.
    if (firstInCycle) {
        rewriteIfGone(setName(configuration));
    }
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
        checked_.insert(name);
    }
    return SaveOutcome::written;
}

} // namespace kelvane

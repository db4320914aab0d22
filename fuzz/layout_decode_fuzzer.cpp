// Feeds arbitrary bytes to the layout reader and checks it against a second, tree-based reader
// of the same rules: both accept the same documents with the same result (documents that
// repeat a key inside one object may be refused by the streaming reader alone). Whatever reads
// as a layout must also write again and read back to the same layout.
#include "kelvane/layout_json.hpp"

#include "tree_layout_reader.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using json = nlohmann::json;

// Tells whether any object of a well-formed document holds the same key twice.
class RepeatedKeyFinder final : public nlohmann::json_sax<json> {
public:
    bool repeated = false;

    bool key(string_t& key) override {
        repeated = repeated || !objects_.back().insert(key).second;
        return true;
    }
    bool start_object(std::size_t) override {
        objects_.emplace_back();
        return true;
    }
    bool end_object() override {
        objects_.pop_back();
        return true;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    std::vector<std::set<std::string>> objects_;
};

bool repeatsAKey(std::string_view text) {
    RepeatedKeyFinder finder;
    json::sax_parse(text.data(), text.data() + text.size(), &finder);
    return finder.repeated;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto layout = kelvane::decodeLayout(text);
    const auto reference = kelvane::reference::decodeLayoutFromTree(text);
    if (layout.has_value() != reference.has_value() && !(reference && repeatsAKey(text))) {
        std::abort();
    }
    if (!layout) {
        return 0;
    }
    if (!(*layout == *reference)) {
        std::abort();
    }
    const auto document = kelvane::encodeLayout(*layout);
    if (!document) {
        std::abort(); // a layout that was read holds only finite numbers
    }
    const auto again = kelvane::decodeLayout(*document);
    if (!again || !(*again == *layout)) {
        std::abort();
    }
    return 0;
}

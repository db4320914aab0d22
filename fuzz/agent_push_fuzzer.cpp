// Feeds arbitrary text to the agent protocol's push reader: it must never crash, and whatever it
// takes must keep the promises the listings rely on (bounded lists, unique ids, finite frames).
#include "agent_desktop.hpp"
#include "agent_protocol.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkRect(const kelvane::Rect& r) {
    check(std::isfinite(r.origin.x) && std::isfinite(r.origin.y));
    check(r.size.width >= 0 && r.size.height >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvane::agent;
    std::string error;
    const auto push = parsePush(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!push) {
        check(!error.empty());
        return 0;
    }
    check(push->state.outputs.size() <= maxOutputs && push->state.windows.size() <= maxWindows);
    std::set<std::string> ids;
    for (const AgentWindow& w : push->state.windows) {
        check(!w.id.empty() && ids.insert(w.id).second);
        checkRect(w.frame);
    }
    for (const AgentOutput& o : push->state.outputs) {
        checkRect(o.geometry);
        check(o.geometry.size.width > 0 && o.geometry.size.height > 0);
    }
    const auto displays = agentDisplays(push->state.outputs, {});
    check(displays.size() == push->state.outputs.size());
    const auto listed = listedWindows(push->state, 0);
    check(listed.windows.size() == listed.agentIDs.size());
    return 0;
}

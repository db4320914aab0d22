#include "requirements.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace kelvane::test {
namespace {

// The lambdas give FAIL and GTEST_SKIP a function of their own to return from, so that the
// outcome is recorded in the running test and the caller decides where to stop.
void recordMissing(const std::string& what) {
    if (requirementsEnforced()) {
        [&] {
            FAIL() << "needs " << what << "; under CI=true a missing requirement is a failure";
        }();
    } else {
        [&] { GTEST_SKIP() << "needs " << what; }();
    }
}

} // namespace

bool requirementsEnforced() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

bool requireTools(const std::vector<Tool>& tools) {
    std::string missing;
    for (const Tool& tool : tools) {
        if (!executableOnPath(tool.program.c_str())) {
            missing += (missing.empty() ? "" : ", ") + tool.program + " (Debian package " +
                       tool.package + ")";
        }
    }
    if (missing.empty()) {
        return true;
    }
    recordMissing(missing);
    return false;
}

bool requireTool(const std::string& program, const std::string& package) {
    return requireTools({{program, package}});
}

bool requireCapability(bool present, const std::string& what) {
    if (!present) {
        recordMissing(what);
    }
    return present;
}

} // namespace kelvane::test

// The flush to storage: the full flush where the platform has one, fsync where it is refused.
#include "storage_flush.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane::detail {
namespace {

// Shared by the fakes below, which append to it in call order. The flush takes plain function
// pointers, so the fakes cannot carry a log of their own.
std::vector<const char*> calls;

bool fullRefused(int) {
    calls.push_back("full");
    return false;
}
bool fullDone(int) {
    calls.push_back("full");
    return true;
}
bool plainDone(int) {
    calls.push_back("plain");
    return true;
}
bool plainFailed(int) {
    calls.push_back("plain");
    return false;
}

TEST(StorageFlush, FallsBackToThePlainFlushOnlyWhenTheFullOneIsRefusedOrAbsent) {
    struct Case {
        StorageFlush flush;
        bool flushed;
        std::vector<const char*> calls;
    };
    // The second and third rows differ only in the plain flush: once the full one is refused, its
    // answer is the final one.
    const Case cases[] = {
        {{&fullDone, &plainDone}, true, {"full"}},
        {{&fullRefused, &plainDone}, true, {"full", "plain"}},
        {{&fullRefused, &plainFailed}, false, {"full", "plain"}},
        {{nullptr, &plainDone}, true, {"plain"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // The descriptor 3 is just a number here, as the fakes ignore it.
        EXPECT_EQ(flushToStorage(3, c.flush), c.flushed);
        EXPECT_EQ(calls, c.calls);
    }
}

} // namespace
} // namespace kelvane::detail

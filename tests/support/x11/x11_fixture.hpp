// The fixture of the X11 suites: one private X desktop per test suite, started on first use.
// Without Xvfb or openbox each test fails under CI=true and is skipped elsewhere.
#pragma once

#include "requirements.hpp"
#include "x11_test_session.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvane::test {

class X11Fixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared() = nullptr; }
    static void TearDownTestSuite() { shared().reset(); }

    void SetUp() override {
        if (!requireTools(X11TestSession::tools())) {
            return;
        }
        if (!shared()) {
            std::string error;
            shared() = X11TestSession::start(options(), error);
            ASSERT_TRUE(shared()) << error;
        }
    }

    void TearDown() override {
        for (TestClient& client : clients_) {
            session().stop(client);
        }
    }

    virtual X11TestSession::Options options() const { return {}; }

    // A client that this test owns and that is gone before the next test starts.
    TestClient spawn(const TestWindowSpec& spec) {
        clients_.push_back(session().spawn(spec));
        return clients_.back();
    }
    TestClient spawnXterm(const std::string& windowClass, const std::string& title) {
        clients_.push_back(session().spawnXterm(windowClass, title));
        return clients_.back();
    }

    X11TestSession& session() { return *shared(); }

    static std::unique_ptr<X11TestSession>& shared() {
        static std::unique_ptr<X11TestSession> s;
        return s;
    }

private:
    std::vector<TestClient> clients_;
};

} // namespace kelvane::test

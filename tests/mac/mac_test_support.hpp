// A simulated desktop with one AXWindowSystem over it, checked after every test for misused
// or leaked platform references.
#pragma once

#include "kelvane/mac/ax_window_system.hpp"
#include "kelvane/mac/simulated_mac_desktop.hpp"
#include "printers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelvane {

class MacDesktopTest : public testing::Test {
protected:
    void TearDown() override {
        system_.reset();
        EXPECT_THAT(desktop->faults(), testing::IsEmpty());
        EXPECT_EQ(desktop->liveReferences(), 0u) << "references the window system never released";
    }

    AXWindowSystem& system() {
        if (!system_) {
            system_ = std::make_unique<AXWindowSystem>(desktop);
        }
        return *system_;
    }

    void destroySystem() { system_.reset(); }

    // The attributes read from one element, in order ("win501.1", "app501").
    std::vector<std::string> readsOf(const std::string& element) const {
        std::vector<std::string> attributes;
        for (const SimulatedCall& call : desktop->log()) {
            if (call.function == "copyAttributeValue" && call.arguments.at(0) == element) {
                attributes.push_back(call.arguments.at(1));
            }
        }
        return attributes;
    }

    // Calls of the given functions only, as texts, in order.
    std::vector<std::string> callsAmong(const std::vector<std::string>& functions) const {
        std::vector<std::string> texts;
        for (const SimulatedCall& call : desktop->log()) {
            for (const std::string& function : functions) {
                if (call.function == function) {
                    texts.push_back(call.text());
                }
            }
        }
        return texts;
    }

    std::shared_ptr<SimulatedMacDesktop> desktop = std::make_shared<SimulatedMacDesktop>();

private:
    std::unique_ptr<AXWindowSystem> system_;
};

} // namespace kelvane

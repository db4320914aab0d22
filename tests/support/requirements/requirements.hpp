// What a test needs from the machine, asked in one way for every suite: under CI=true a missing
// tool or capability is a failure that names what to install; elsewhere the test is skipped with
// the same words. Each call records that in the running test and returns false; the caller then
// returns (from SetUp, the body is not run) or leaves the row out.
#pragma once

#include "test_processes.hpp"

#include <string>
#include <vector>

namespace kelvane::test {

// True under CI=true, where nothing a suite needs may be missing.
bool requirementsEnforced();

// Whether every tool is on PATH; the ones that are not are named with their packages.
[[nodiscard]] bool requireTools(const std::vector<Tool>& tools);
[[nodiscard]] bool requireTool(const std::string& program, const std::string& package);
// Something the machine may lack or refuse that is not a program: `what` names it and how to
// get it ("mounting a file system (root, or CAP_SYS_ADMIN)").
[[nodiscard]] bool requireCapability(bool present, const std::string& what);

} // namespace kelvane::test

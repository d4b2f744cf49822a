/*
 * Checks that the sandbox test follows from the presence of one environment variable, by setting
 * it for each row and asking AppSandbox::isActive().
 */
#include "Platform/AppSandbox.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane {
namespace {

struct SandboxCase {
  const char* label;
  std::optional<std::string> containerID;
  bool isActive;
};

class AppSandboxMark : public ::testing::TestWithParam<SandboxCase> {};

TEST_P(AppSandboxMark, IsTheContainerVariable) {
  // Must stay alive until isActive() has been called, because that call reads the environment set
  // here.
  testing::ScopedEnvironment environment;
  environment.set("APP_SANDBOX_CONTAINER_ID", GetParam().containerID);
  EXPECT_EQ(AppSandbox::isActive(), GetParam().isActive);
}

INSTANTIATE_TEST_SUITE_P(AppSandbox, AppSandboxMark,
                         ::testing::Values(SandboxCase{"unset", std::nullopt, false}, SandboxCase{"empty", "", true},
                                           SandboxCase{"set", "com.example.orvane", true}),
                         [](const auto& row) { return std::string(row.param.label); });

} // namespace
} // namespace orvane

#include <gtest/gtest.h>

#include <memory>

#include "support/TemporaryHome.h"

namespace {

// Every test runs with its own temporary home folder.
class HomePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { home_ = std::make_unique<testsupport::TemporaryHome>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { home_.reset(); }
    std::unique_ptr<testsupport::TemporaryHome> home_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest);
    return RUN_ALL_TESTS();
}

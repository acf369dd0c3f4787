// The shop tests' fixture: a new game in a data directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"
#include "TempDir.h"
#include "mod/core/Global.h"

namespace tw::test {

class ShopGameTest : public ::testing::Test {
protected:
    tw::peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    void SetUp() override {
        game->newGame();
        ASSERT_TRUE(Global::_inited);
    }
};

}  // namespace tw::test

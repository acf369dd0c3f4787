// The shop tests' fixture: a new game in a data directory of its own.
#pragma once

#include <gtest/gtest.h>

#include "InGameTest.h"

namespace tw::test {

class ShopGameTest : public InGameTest {
protected:
    void SetUp() override { startNewGame(false); }
};

}  // namespace tw::test

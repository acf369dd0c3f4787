/*
 * Pins a sample of configuration constants to literal figures. CCV, CAttr and CExtBuff entries are
 * read directly as numbers, while CCVC entries are objects whose figure comes from v(), as V1w.v()
 * gives 10000.
 */
#include <gtest/gtest.h>

#include "mod/conf/CAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CExtBuff.h"

using namespace tw;

TEST(Constants, NamedValues) {
    EXPECT_EQ(CCV::INT_300, 300);
    EXPECT_EQ(CCV::INT_100000, 100000);
    EXPECT_EQ(CCV::INT_MAX_, 99999999);
    EXPECT_EQ(CCV::DAILY_TIME, 72000000);
    EXPECT_DOUBLE_EQ(CCV::NUM_13, 1.3);
    EXPECT_EQ(CCVC::V116.v(), 116);
    EXPECT_EQ(CCVC::V108.v(), 108);
    EXPECT_EQ(CCVC::VM1.v(), -1);
    EXPECT_EQ(CCVC::V1w.v(), 10000);
    EXPECT_EQ(CCVC::V100w.v(), 1000000);
    EXPECT_EQ(CCVC::EGG_TOWER_CD.v(), 21600);
    EXPECT_EQ(CAttr::TYPE_SOLID_GLOBAL, 19);
    EXPECT_EQ(CAttr::XTYPE_PLAYER_LVL_MAX, 2001);
    EXPECT_EQ(CExtBuff::TYPE_LAND4_DROPADD3, 535);
}

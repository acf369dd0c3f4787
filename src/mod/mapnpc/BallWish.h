// The ball wish (大海贝许愿, pop-up 42): the shell asks for three items of
// an eighteen-entry list; 25 of each, at most five times a local day, turn
// into the four soul pearls, shared by the items' element affinities (the
// first item counting double, opposite elements cancelling), with a bonus
// to the element of the current ten minutes. The request lives in memory;
// only the day's count is saved (the daily counter).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "iterface/IMapNpc.h"
#include "rt/core/SaveState.h"

namespace tw {

class ItemObject;

class BallWish : public IMapNpc {
public:
    static constexpr int32_t DAILY_MAX = 5;
    static constexpr int32_t ITEM_COUNT = 25;
    static constexpr const char* TEXT_TOMORROW = "明天再来吧";
    static constexpr const char* TEXT_REFRESH_FIRST = "请先刷新列表";

    static std::shared_ptr<BallWish> getInst();

    void start(const rt::Value&) override {}
    int32_t getCount() const;
    void getPrise(int32_t times);
    const std::vector<const ItemObject*>& getWishType() const { return _item_req; }
    std::array<int32_t, 4> getSoulType() const;
    const std::vector<const ItemObject*>& refreshReq(bool free);
    static int32_t getTimeBonusType();
    // The affinity code of the item's first pair; -1 when it has none.
    static int32_t affinity(const ItemObject* item);
    // The pairs' items in order (the wind pearl material stands twice).
    static std::vector<const ItemObject*> items();

    // The request as it would be drawn: for tests and the pop-up's set-up.
    void setRequest(std::vector<const ItemObject*> req) { _item_req = std::move(req); }

private:
    std::vector<const ItemObject*> _item_req;
    static inline rt::PerSave<std::shared_ptr<BallWish>> _inst;
};

}  // namespace tw

// The pet lover "npcExp1": every talk costs 2000 stone coins; he asks for a
// pet of a drawn species that the player has named "Baby", keeps the request
// for five talks, and pays a random prize for it (experience beans, an
// energy stone, one more quick fight today, or stone coins that shrink with
// the requests fulfilled today). The request lives in this object only: a
// restart starts with none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "iterface/IMapNpc.h"
#include "utl/ValueHelp.h"

namespace tw {

class MapNpc : public IMapNpc, public std::enable_shared_from_this<MapNpc> {
public:
    static constexpr int32_t TALKS_PER_REQUEST = 5;
    static constexpr int32_t FIRST_MAP = 100;
    static constexpr int32_t MAP_COUNT = 4;
    static constexpr int32_t RICH_BEANS = 2000;
    static constexpr const char* TEXT_COOL_DOWN =
        "我特别喜欢小动物\n野外抓宠的时候要留意:\n如果出战宠物敏捷太高可能会拍死1级怪物";
    static constexpr const char* TEXT_THANKS = "太感谢你了";
    static constexpr const char* TEXT_NO_PET = "别想蒙混过关";
    static constexpr const char* TEXT_ADS = "广告真好看, 你今天看了吗?";
    static constexpr const char* TEXT_QUICK_FIGHT = "今日可以用快速战斗+1";
    static constexpr const char* BABY = "Baby";
    static constexpr const char* BABY_LOWER = "baby";

    // One talk; obj is not read.
    void start(const rt::Value& obj) override;
    // Draws a new request.
    void init();
    // The talk's confirmation: hands the requested pet over.
    void costPet();
    // The prize of a fulfilled request.
    void prise();
    // The request text of the talk's alert (the species name escaped).
    std::string requestText(int32_t talks) const;

    int32_t cdWait() const { return _cd_wait; }
    int32_t mid() const { return _mid.v(); }
    int32_t talkCnt() const { return _talk_cnt.v(); }

private:
    int32_t _cd_wait = 3;
    ValueHelp _mid{0};
    ValueHelp _talk_cnt{0};
};

}  // namespace tw

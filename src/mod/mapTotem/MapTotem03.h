// The goblin totem of map 03 ("乌鲁鲁地精", map NPC "ageNpc1"): up to four
// offering requests (a stone blueprint of a kind with more than an amount of
// experience), each paying goblin experience, stone coins and a spirit
// contract (a new crystal-stone pet carrying one age-effect skill); levels 0
// to 3 (the level is SPlayerAgeEftSkill::age_npc_lv); and the contract: up to
// three age-effect skills of a chosen crystal-stone pet become the contract
// effects (MapTot03Effect) while the goblin holds the pet (place 203).
//
// One instance per open save, made by the load sequence. Requests refresh as
// a whole, at most three refreshes pending, one every eight hours of game
// time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iterface/IMapNpc.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class Pet;
class VPetEgg;
class VSkillData;

class MapTotem03 : public IMapNpc, public rt::NativeObject {
public:
    static constexpr int32_t LV_MAX = 3;
    static constexpr int32_t REQ_COUNT = 4;
    static constexpr int32_t FLUSH_MAX = 3;
    static constexpr int32_t PLACE_HELD = 203;
    static constexpr int32_t STONE_TYPE = 11;
    static constexpr const char* TEXT_CD_SUFFIX = " 后才可以刷新祭献需求";
    static constexpr const char* TEXT_EXP_FULL = "经验已满";
    static constexpr const char* TEXT_TOP = "已经达到当前版本最高等级";
    static constexpr const char* TEXT_PIECE = "恭喜获得精灵契约\n是否立刻用于契约?";
    static constexpr const char* TEXT_EMPTY = "可选列表为空";
    static constexpr const char* TEXT_WRONG_COUNT = "选择的宠物数量错误";
    static constexpr const char* TEXT_TOO_FEW = "数量不足";
    static constexpr const char* TEXT_SIGNED = "乌鲁鲁地精契约签订成功";
    static constexpr const char* TEXT_TIP =
        "秘境中玩家收到光环影响, 生命-2w, 攻击-5w, 防御-2w, 敏捷-3w, 基础命中+32\n10,20层概率掉落特殊技能幻化石图纸";

    // One offering request.
    struct Req : rt::NativeObject {
        Req(int32_t m, int32_t e, int32_t s) : mid(m), exp(e), stype(s) {}
        int32_t mid;    // the blueprint kind asked for
        int32_t exp;    // the experience asked for
        int32_t stype;  // the age-effect skill of the spirit contract paid
        std::string className() const override { return "MapTotem03.Req"; }
    };
    using ReqPtr = std::shared_ptr<Req>;
    // A crystal-stone pet's skill entry: its id and (fractional) level.
    struct StoneEntry {
        int32_t stype = 0;
        double lv = 0;
    };

    static const int32_t ranegg[12];
    static const int32_t _big_rate_egg[3];

    // The open save's goblin (null before the load sequence made it).
    static std::shared_ptr<MapTotem03> inst() { return _inst.ref(); }
    // Made by the load sequence: becomes the instance and loads.
    static std::shared_ptr<MapTotem03> create();

    MapTotem03() = default;
    std::string className() const override { return "MapTotem03"; }

    void init() { load(); }
    void load();
    // How load reads the saved record: a level the goblin never reaches
    // (above LV_MAX, or below 0) reads as 0, where it starts; a request list
    // it cannot have drawn (not whole triples of codes, or more requests
    // than it draws) reads as none, and the next refresh draws new ones.
    static int32_t levelOf(const rt::Value& code);
    static bool requestsReadable(const rt::Value& req);
    void save();
    void start(const rt::Value& data) override;

    int32_t getLv() const;
    int32_t getExp() const { return _exp.v(); }
    static int32_t getExpMax(int32_t level);
    void addExp(int32_t n);
    void addLevel(std::function<void()> cb);
    // The blueprint picked for the level-up.
    void addLevelPicked(const std::shared_ptr<VPetEgg>& egg, std::function<void()> cb);

    std::vector<ReqPtr>& getReqs() { return _reqs; }
    void flushReq();
    void randReq();
    void trySubmitReq(int32_t index, std::function<void()> cb);
    void submitReq(int32_t index, const std::shared_ptr<VPetEgg>& blueprint);
    void createPiece(int32_t index, const std::shared_ptr<VPetEgg>& blueprint);
    // Builds a crystal-stone pet (entries' levels are capped in place) and
    // adds it to the bag; the pet is returned whether the bag took it or not.
    std::shared_ptr<Pet> createStonePet(std::vector<StoneEntry>& entries, bool force, int32_t color);

    void changeEft(std::function<void()> cb);
    void selectPetCb(const std::shared_ptr<Pet>& pet);
    // The confirmed contract with these effects of that pet.
    void signContract(const std::shared_ptr<Pet>& pet, const std::vector<std::shared_ptr<VSkillData>>& effects);
    static std::vector<std::string> getEftDes(const std::vector<std::shared_ptr<VSkillData>>& effects);
    // The pet's age-effect skills in its list order (at most max).
    static std::vector<std::shared_ptr<VSkillData>> ageSkills(Pet& pet, size_t max = 99);
    // The bag's crystal-stone pets a contract may take, grouped by first skill.
    static std::vector<std::shared_ptr<Pet>> contractCandidates();

    static int32_t _CD_();
    int32_t flushCount() const;
    void addCdTick();
    void reduceCd(int32_t hours);
    std::string getCdString() const;
    static std::string getTipDes() { return TEXT_TIP; }
    int32_t lastTime() const { return _last_time.v(); }
    void lastTime(int32_t sec) { _last_time.v(sec); }

private:
    static double nowSec();
    ValueHelp _last_time{0};
    std::vector<ReqPtr> _reqs;
    std::function<void()> _ui_cb;
    ValueHelp _exp{0};
    static inline rt::PerSave<std::shared_ptr<MapTotem03>> _inst;
};

}  // namespace tw

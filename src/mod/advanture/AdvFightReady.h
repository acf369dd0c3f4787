// Prepares both teams right before every adventure fight: the fight copies
// (f_...) from the lasting attributes, the environment of the running mode
// and map, the ride pet, the opponents' reductions, then the cure rule.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tw {

class BaseAttr;
class BaseRole;
class CSkillCommon;
class Player;
using RoleList = std::vector<BaseRole*>;

class AdvFightReady {
public:
    enum class Routine { None, Normal, Boss, Land05, Land03TX, PoiLandX1 };

    AdvFightReady();

    // Chooses the routine and environment mark of a mode (sub_type: the key
    // of the mode's table; empty counts as missing).
    void setAdvType(int32_t type, const std::string& subType);
    // False (and nothing done) while no routine is chosen.
    bool fightReady(bool autoCure, const RoleList& team, const RoleList& enemies);

    Routine routine() const { return _fight_ready_cb; }
    int32_t mst_type_tag() const { return _mst_type_tag; }

    // The routines: fight copies of one fighter against the opponents'
    // reductions.
    void _fightReadyNormal(BaseRole* r, const CSkillCommon& red);
    void _fightReadyBoss(BaseRole* r, const CSkillCommon& red);
    void _fightReadyLand05(BaseRole* r, const CSkillCommon& red);
    void _fightReadyLand03TX(BaseRole* r, const CSkillCommon& red);
    void _fightReadyPoiLandX1(BaseRole* r, const CSkillCommon& red);
    // A player on a ride pet; the four sets may be null.
    void calPlayer(Player* p, const CSkillCommon& red, const BaseAttr* ownAdd, const BaseAttr* rideAdd,
                   const BaseAttr* percent, const BaseAttr* flatAdd);
    static void _att0(BaseRole* r);
    static void _cureReadyNormal(BaseRole* r);
    static void _cureReadyCheck(BaseRole* r);

private:
    void run(Routine routine, BaseRole* r, const CSkillCommon& red);
    void opening(BaseRole* r, int32_t baseHit, const BaseAttr* env);

    std::map<int32_t, std::map<std::string, Routine>> _adv_type_map;
    std::map<int32_t, std::map<std::string, int32_t>> _mst_buff;
    std::map<int32_t, int32_t> _mst_buff_plain;
    Routine _fight_ready_cb = Routine::None;
    int32_t _mst_type_tag = 0;
};

}  // namespace tw

// The four equipped sets (A to D at positions 2 to 5), one active. Only the
// active set's pieces add their attributes, skills and suit effects to the
// player. Made when a slot opens (Global::armsCtl).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "dragon/binding/DgPropertyHost.h"
#include "mod/skill/base/SSuitSurvey.h"

namespace tw {

class Arms;
class Equip;

class ArmsCtl : public DgPropertyHost {
public:
    ArmsCtl();

    int32_t _cur_pos = 0;
    std::map<int32_t, std::shared_ptr<Arms>> _arms_dic;

    int32_t cur_pos() const { return _cur_pos; }
    Arms* arms() const;
    // The active set's pieces; null when there is no active set.
    const std::vector<std::shared_ptr<Equip>>* data() const;
    void setUnlocktag(int32_t position);
    bool getUnlockTag(int32_t position) const;
    void flushPosX(int32_t position);
    void initSwitch(bool fromDb);
    void siwtchArms(int32_t position, bool showSuit, bool save);
    bool disArm(const std::shared_ptr<Equip>& piece, bool toBag);
    void changeEquip(const std::shared_ptr<Equip>& piece);
    bool checkLockC();
    void disArmsGroup(int32_t position);
    void walkAllData(const std::function<void(const std::shared_ptr<Equip>&)>& cb) const;
    void findMaxLuckyArms();
    // The open save's active set as the suit skills read it (parts 0 to 7).
    static WornSet wornSet();

    const DgProperty* findProperty(std::string_view name) const override;

private:
    void signal();
    void wear(const std::shared_ptr<Equip>& piece, bool on);
};

}  // namespace tw

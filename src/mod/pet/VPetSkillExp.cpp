#include "mod/pet/VPetSkillExp.h"

#include <algorithm>

#include "utl/DBValueHelp.h"

namespace tw {

void VPetSkillExp::addExp(int32_t skill, int32_t exp) {
    for (auto& [id, v] : _quick_dic) {
        if (id == skill) {
            v->v(v->v() + exp);
            return;
        }
    }
    if (_count.v() < MAX_SKILLS) {
        _count.v(_count.v() + 1);
    } else {
        // The least experience below KEEP_EXP goes; an equal value met later
        // does not replace the candidate, so the earliest of equals goes.
        int32_t least = KEEP_EXP;
        auto victim = _quick_dic.end();
        for (auto it = _quick_dic.begin(); it != _quick_dic.end(); ++it) {
            if (it->second->v() < least) {
                least = it->second->v();
                victim = it;
            }
        }
        if (victim != _quick_dic.end()) _quick_dic.erase(victim);
    }
    _quick_dic.emplace_back(skill, std::make_shared<ValueHelp>(exp));
}

int32_t VPetSkillExp::getSkillExp(int32_t skill) const {
    for (const auto& [id, v] : _quick_dic)
        if (id == skill) return v->v();
    return 0;
}

void VPetSkillExp::resetSkillExp(int32_t skill) {
    for (auto& [id, v] : _quick_dic)
        if (id == skill) v->v(0);
}

rt::Value VPetSkillExp::cache_obj() const {
    // A saved form this record could not read goes back as it came until
    // the pet earns experience again.
    if (_quick_dic.empty() && !_unread.isUndefined()) return _unread;
    rt::ValueArray pairs;
    int met = 0;
    for (const auto& [id, v] : _quick_dic) {
        if (met++ >= MAX_SKILLS) break;
        if (v->v() == 0) continue;
        pairs.push_back(rt::Value(id));
        pairs.push_back(rt::Value(v->v()));
    }
    // [id, code, ...]: ids plain, experience as codes.
    return DBValueHelp::encodeArray0103FromDbString(rt::Value::array(std::move(pairs)), CODEC_KEY);
}

void VPetSkillExp::cache_obj(const rt::Value& data) {
    if (data.isNullish()) return;
    if (!data.isArray() || data.length() < 2) {
        if (!data.isArray()) _unread = data;
        return;
    }
    _unread = rt::Value();
    _quick_dic.clear();
    for (size_t i = 0; i + 1 < data.length(); i += 2)
        _quick_dic.emplace_back(data[i].toInt32(),
                                std::make_shared<ValueHelp>(DBValueHelp::decodeInt(data[i + 1], CODEC_KEY)));
    _count.v(static_cast<int32_t>(_quick_dic.size()));
}

}  // namespace tw

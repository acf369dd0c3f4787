/*
 * Adds up the worn pieces of the suit that grants a given skill. The worn set comes from an
 * installed callback, asked anew at each call of current.
 */
#include "mod/skill/base/SSuitSurvey.h"

#include <utility>

#include "mod/conf/CEquipForge.h"
#include "mod/conf/CProTalent.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"

namespace tw {

namespace {
// Built on first use, so a source can be installed even during static initialisation.
WornEquipment::Source& ssuitsurvey_source() {
    static WornEquipment::Source s;
    return s;
}
}  // namespace

SuitSums surveySuit(const WornSet& worn, int32_t skillId) {
    SuitSums out;
    int32_t suit = 0;
    for (const std::optional<WornPiece>& piece : worn) {
        if (!piece) continue;
        // 0 means no suit found yet. One pass is enough, as an earlier piece of the same suit
        // would have matched itself.
        if (suit != 0) {
            if (piece->sub_type != suit) continue;
        } else {
            const std::vector<AttrEft>* effects = CEquipForge::getSuitEft(piece->sub_type);
            // Just the suit's first effect is compared with the skill id.
            if (!effects || effects->empty() || (*effects)[0].type2 != skillId) continue;
            suit = piece->sub_type;
        }
        out.count += 1;
        out.atk += piece->atk;
        out.def += piece->def;
        out.dex += piece->dex;
    }
    return out;
}

void WornEquipment::source(Source s) { ssuitsurvey_source() = std::move(s); }

WornSet WornEquipment::current() {
    const Source& s = ssuitsurvey_source();
    return s ? s() : WornSet{};
}

bool isThePlayer(const BaseRole* role) {
    return role != nullptr && Global::player && role == static_cast<const BaseRole*>(Global::player.get());
}

}  // namespace tw

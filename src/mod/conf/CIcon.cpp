/*
 * Maps a species id, or the id picked from a creature, to an icon path; the creature overload
 * delegates to the id overload.
 */
#include "mod/conf/CIcon.h"

#include "mod/base/BaseRole.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/PlayerSet.h"

namespace tw {

std::string CIcon::genIcon(int32_t mid) {
    const CMstObj* cfg = CMst::getMstCfg(mid);
    // Covers ids without a species record.
    if (!cfg) return "mst/000.K6";
    std::string name = cfg->url && !cfg->url->empty() ? *cfg->url : std::to_string(mid);
    return "mst/" + name + ".K6";
}

std::string CIcon::genIcon(const BaseRole& mst) { return genIcon(PlayerSet::SHOW_PET_EGG ? mst.show_mid() : mst.mid()); }

}  // namespace tw

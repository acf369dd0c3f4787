/*
 * Fills the card from one stone in a single pass, or hides it when the stone is null. It keeps no
 * reference to the stone, so a later change shows only after another flush.
 */
#include "ui/view/PetEggTipView.h"

#include "kit/core/components/Label.h"
#include "mod/conf/CPetEgg.h"
#include "mod/pet/VPetEgg.h"
#include "rt/core/Number.h"

namespace tw {

void PetEggTipView::flush(const std::shared_ptr<VPetEgg>& egg) {
    setVisible(egg != nullptr);
    if (!egg) return;
    nickname->setText(egg->_name_html);
    const int32_t max = egg->exp_max();
    // A negative maximum is printed as "--": level 5 with 30 experience then reads "Lv.5 ( 30/--
    // )".
    lvl->setText("Lv." + rt::numberToString(egg->lvl()) + " ( " + rt::numberToString(egg->exp()) + "/" +
                 (max < 0 ? std::string("--") : rt::numberToString(max)) + " )");
    const bool stone = egg->auto_ready_egg || (egg->getState() & (CPetEgg::STATE_READY | CPetEgg::STATE_PET)) != 0;
    des->setText(stone ? "幻化石" : "幻化石图纸");
    const std::shared_ptr<Label> slots[] = {eatt0, eatt1, eatt2, eatt3, eatt4};
    const std::shared_ptr<Label> values[] = {eval0, eval1, eval2, eval3, eval4};
    for (int i = 0; i < 5; ++i) {
        // The stone's color is also its number of used rows: with color 3, rows 0 to 2 show as 宠1.
        // to 宠3. and the last two are hidden.
        const bool used = i < egg->color;
        slots[i]->setVisible(used);
        values[i]->setVisible(used);
        slots[i]->setText("宠" + rt::numberToString(i + 1) + ".");
        // ext_val may be no array or shorter than the used rows, so the index is checked first and
        // a row without a value shows "---".
        values[i]->setText(egg->ext_val.isArray() && static_cast<size_t>(i) < egg->ext_val.length()
                               ? rt::numberToString(egg->ext_val[static_cast<size_t>(i)].toNumber())
                               : "---");
    }
    eggeft->setText("");
    soul->setText("--");
    mapDes->setText("所有");
}

}  // namespace tw

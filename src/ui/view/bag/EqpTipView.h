// The equipment tip: one piece as a card (name with grade and level, the
// worn or locked mark, suit, skill, the two base and up to six extra
// attributes). A tap on the suit or the skill line opens the shared skill
// and suit tooltip. Embedded by the bag, the worn-piece detail and the
// picker.
#pragma once

#include <memory>

#include "game/ui/eqptipUI.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class Equip;

class EqpTipView : public eqptipUI, public ScreenNode {
public:
    EqpTipView() : ScreenNode(this) {}
    std::string className() const override { return "EqpTipView"; }
    void initialize() override;

    // Shows the piece (worn: the player wears it); null hides the tip and
    // keeps the old texts.
    void flush(const std::shared_ptr<Equip>& piece, bool worn);
    void onClickTip(rt::Event& e);

    // The piece shown (kept while hidden).
    const std::shared_ptr<Equip>& data() const { return _data; }

private:
    std::shared_ptr<Equip> _data;
};

}  // namespace tw

// The dialog layer (App.dialog), between the screens and the tips. It has
// two layers: non-modal dialogs, and above them, while any is shown, the
// modal layer: a translucent black background over the whole stage lying
// directly below the most recently shown modal dialog, so older modal
// dialogs are dimmed. A tap on the background closes every dialog (their
// close handlers do not run).
#pragma once

#include <memory>
#include <string>

#include "rt/display/Sprite.h"

namespace tw {

class Box;
class Dialog;

class DialogManager : public rt::Sprite {
public:
    DialogManager();
    ~DialogManager() override;
    std::string className() const override { return "DialogManager"; }

    virtual void onAddedToStage(rt::Event& e);
    virtual void onClickBg(rt::Event& e);
    // Lays the layers and their dialogs out for the stage size (once, when
    // the manager reaches the stage).
    virtual void onResize();
    // A non-modal dialog, centred when its popupCenter is on.
    virtual void show(const std::shared_ptr<Dialog>& dialog, bool closeOther = false);
    // A modal dialog on top, centred a little above the middle when its
    // popupCenter is on; closeOther drops the other modal dialogs.
    virtual void popup(const std::shared_ptr<Dialog>& dialog, bool closeOther = false);
    // Removes the dialog from whichever layer holds it.
    virtual void close(const std::shared_ptr<Dialog>& dialog);
    // Removes every dialog of both layers, without their close handlers.
    virtual void closeAll();
    // Config.stage_w / stage_h, or the runtime stage's size while those are 0.
    virtual int stageWidth() const;
    virtual int stageHeight() const;

    // The layers (for inspection).
    const std::shared_ptr<Box>& box() const { return _box; }
    const std::shared_ptr<Box>& mask() const { return _mask; }
    const std::shared_ptr<rt::Sprite>& maskBg() const { return _maskBg; }

private:
    // Puts the background directly below the topmost modal dialog.
    void restackBackground();

    std::shared_ptr<Box> _box;
    std::shared_ptr<Box> _mask;
    std::shared_ptr<rt::Sprite> _maskBg;
};

}  // namespace tw

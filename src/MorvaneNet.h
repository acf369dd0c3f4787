// The document class: the root display object of the game. Once on the
// stage it sets up the stage, the application object and the settings
// store, starts the crash-report client, loads the two image-asset files
// and, when they are in, starts the frame loop and hands over to Global.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Value.h"
#include "rt/display/Sprite.h"

namespace rt {
class Event;
}  // namespace rt

namespace tw {

class MorvaneNet : public rt::Sprite {
public:
    static constexpr const char* ASSET_COMP = "assets/comp.swf";
    static constexpr const char* ASSET_NMP = "assets/nmp.swf";

    // `params` are the launch parameters (display settings by name).
    explicit MorvaneNet(rt::Value params = rt::Value(nullptr));
    std::string className() const override { return "MorvaneNet"; }

    virtual void onAddToStage(rt::Event& e);
    // Writes the per-slot settings at once.
    virtual void onExit(rt::Event& e);
    virtual void loadProgress(double fraction);
    virtual void loadComplete();

    bool loaded() const { return loaded_; }
    // Drops the open save's state, then ends the services and the tween
    // engine (the end of the program, before static objects of the runtime
    // go away).
    static void shutdown();

private:
    void loadAssets();
    rt::Value params_;
    bool loaded_ = false;
};

}  // namespace tw

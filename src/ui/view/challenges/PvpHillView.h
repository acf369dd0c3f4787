// The hill "狩猎场" (screen 20): the seats the game server sent, the seat
// the player holds and the hill points, the count-down to the next
// clearing, a grab button per seat and the exchange button. The server
// traffic, fights and limits are the hill client's (PvpHillLogc); the
// screen shows its state and calls it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/PvpHillUI.h"

namespace tw {

class Label;
class PvpHillLogc;

class PvpHillView : public PvpHillUI {
public:
    static constexpr const char* TEXT_NEED_100 = "请至少攒够100积分再前往兑换奖品";
    static constexpr const char* TEXT_SETTLING = "结算、重置ing...";
    static constexpr const char* TEXT_LEFT = " 后清场结算";
    static constexpr const char* TAG_PRISE = "pprise";
    static constexpr int32_t MIN_SCORE = 100;
    static constexpr int32_t CLOCK_FRAMES = 40;

    PvpHillView();
    std::string className() const override { return "PvpHillView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void flushInfo(const rt::Value& pos);
    void flushMyTime();
    static void flushLabel(Label& label, const rt::Value& seat, int32_t elapsed);
    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);

    // Milliseconds from a stamp kept as a wrapped 32-bit int to now: the
    // difference of the two reduced to a signed 32-bit int, so the wrap of
    // the stamp cancels out (never a signed overflow).
    static int32_t elapsedSince(double nowMs, int32_t stamp);
    // A seat's row texts (the name is the server's text, never markup).
    static std::string seatName(const rt::Value& seat);
    static std::string seatCount(const rt::Value& seat);

private:
    // Binds flushInfo to the open save's hill client (again when the save
    // changed since).
    void bindHill();
    std::weak_ptr<PvpHillLogc> _bound;
};

}  // namespace tw

/*
 * Tests the TapAne wrapper together with the extension behind it, using a scripted verification
 * service. A call passes from the wrapper through the extension to the service, and the result
 * comes back as a status event that stays queued until deliverExtensionEvents() runs. The wrapper,
 * the extension registration and the service are process-wide, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TapSDK/AntiAddiction.h"
#include "TapSDK/DeviceLog.h"
#include "TapSDK/TapSDK.h"
#include "com/tarnwick/tap/TapAne.h"
#include "rt/core/Handler.h"
#include "rt/platform/Extension.h"

namespace tw {
namespace {

// Answers at once with code, so a test sets code before auth; the recorded ids show what really
// reached the service. The default, 500, equals TapAntiAddiction::RESULT_PASS.
struct ScriptedLibrary : AntiAddiction::Service {
    int64_t code = 500;
    std::vector<std::string> clientIds;
    std::vector<std::string> users;
    void init(const std::string& clientId) override { clientIds.push_back(clientId); }
    int64_t authorise(const std::string& userId) override {
        users.push_back(userId);
        return code;
    }
};

// Collects what the wrapper re-sends.
struct Events : rt::NativeObject {
    std::vector<std::pair<std::string, std::string>> got;
    void on(rt::StatusEvent& e) { got.emplace_back(e.code, e.level); }
    // Keeps arrival order and repeats, so a test can count events as well as read them.
    std::vector<std::string> levels(const std::string& code) const {
        std::vector<std::string> out;
        for (auto& [c, l] : got)
            if (c == code) out.push_back(l);
        return out;
    }
};

class TapSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        TapAne::resetInst();
        AntiAddiction::resetAll();
        TapSDK::registerExtension();
        // Assigned last, so that the resets above cannot undo it.
        AntiAddiction::service = library;
    }
    void TearDown() override {
        TapAne::resetInst();
        TapSDK::unregisterExtension();
        AntiAddiction::resetAll();
    }
    std::shared_ptr<TapAne> listen() {
        auto ane = TapAne::create();
        ane->addEventListener(rt::StatusEvent::STATUS, rt::Handler(&events, &Events::on));
        return ane;
    }
    std::shared_ptr<ScriptedLibrary> library = std::make_shared<ScriptedLibrary>();
    Events events;
};

TEST_F(TapSdkTest, ResultCodesArriveOnTheNextFrameAsDecimalText) {
    // The last value does not fit in 32 bits: cut to them, 5000000000 would arrive as 705032704.
    // The -3 checks that the sign survives.
    for (int64_t code : {int64_t{500}, int64_t{-3}, int64_t{1030}, int64_t{5000000000}}) {
        events.got.clear();
        library->code = code;
        auto ane = listen();
        ane->initTap("abcdefghij12345678");
        ane->auth("user-1");
        // Queued, not delivered inside the call.
        EXPECT_TRUE(events.levels("onTapTapResultEvent").empty());
        rt::deliverExtensionEvents();
        EXPECT_EQ(events.levels("onTapTapResultEvent"), std::vector<std::string>{std::to_string(code)});
        // The next pass calls listen() again; a handler left behind could record the same result a
        // second time.
        ane->removeEventListener(rt::StatusEvent::STATUS, rt::Handler(&events, &Events::on));
    }
    EXPECT_EQ(library->users.back(), "user-1");
    EXPECT_EQ(library->clientIds.back(), "abcdefghij12345678");
}

TEST_F(TapSdkTest, LogLinesAreReSentToo) {
    auto ane = listen();
    ane->initTap("id");
    ane->auth("u");
    rt::deliverExtensionEvents();
    auto logs = events.levels("logmsg");
    ASSERT_GE(logs.size(), 2u);
    // Counted from the end, so lines written earlier do not matter, while the order of these two
    // does.
    EXPECT_EQ(logs[logs.size() - 2], "Called FREtapInit");
    EXPECT_EQ(logs.back(), "Called FREtapAuth");
}

// Each status the wrapper re-sends is traced as its code, "," and its level,
// after the native side's own lines, in the trace sink.
TEST_F(TapSdkTest, TheWrapperTracesEachStatusItReSends) {
    std::vector<std::string> traced;
    deviceLogSink() = [&traced](const std::string& line) { traced.push_back(line); };
    auto ane = listen();
    ane->initTap("id");
    ane->auth("u");
    rt::deliverExtensionEvents();
    // The sink captures the local vector by reference, so it must be removed before the test
    // returns.
    deviceLogSink() = nullptr;
    for (const char* line : {"Called FREtapInit", "Called FREtapAuth", "logmsg,Called FREtapInit",
                             "logmsg,Called FREtapAuth", "onTapTapResultEvent,500"})
        EXPECT_NE(std::find(traced.begin(), traced.end(), line), traced.end()) << line;
    // The search above ignores order; this one line pins the result as the last thing traced.
    EXPECT_EQ(traced.back(), "onTapTapResultEvent,500");
}

TEST_F(TapSdkTest, AuthBeforeInitIsDroppedAfterItsLogLine) {
    auto ane = listen();
    ane->auth("u");
    // The wrapper listens from its first initialisation on; the queued lines
    // reach it then.
    ane->initTap("id");
    rt::deliverExtensionEvents();
    // The later initialisation does not replay the dropped call: the user id never reaches the
    // service, and just the log line remains.
    EXPECT_TRUE(library->users.empty());
    EXPECT_TRUE(events.levels("onTapTapResultEvent").empty());
    EXPECT_EQ(events.levels("logmsg"), (std::vector<std::string>{"Called FREtapAuth", "Called FREtapInit"}));
}

TEST_F(TapSdkTest, ASecondInitGivesAFreshConfigurationAndKeepsTheDelegate) {
    auto ane = listen();
    ane->initTap("first");
    auto delegate = AntiAddiction::delegate();
    auto config = AntiAddiction::config();
    ane->initTap("second");
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(AntiAddiction::delegate(), delegate);
    // The old configuration is replaced, not edited, while the delegate is the same object; the
    // service is initialised again with the new id.
    EXPECT_NE(AntiAddiction::config(), config);
    EXPECT_EQ(AntiAddiction::config()->clientID, "second");
    EXPECT_EQ(library->clientIds, (std::vector<std::string>{"first", "second"}));
    // One listener however often it was initialised: one result event.
    ane->auth("u");
    rt::deliverExtensionEvents();
    EXPECT_EQ(events.levels("onTapTapResultEvent").size(), 1u);
}

TEST_F(TapSdkTest, DisposeEndsTheDelegateAndTheEvents) {
    auto ane = listen();
    ane->initTap("id");
    // Shows the wrapper was connected before the disposal, so the nulls that follow are its
    // effect.
    ASSERT_NE(ane->call(), nullptr);
    ane->dispose();
    EXPECT_EQ(ane->context(), nullptr);
    EXPECT_EQ(AntiAddiction::delegate(), nullptr);
    ane->auth("u");
    rt::deliverExtensionEvents();
    // A call after disposal has to be harmless: it neither reaches the service nor leaves a result
    // in the queue.
    EXPECT_TRUE(library->users.empty());
    EXPECT_TRUE(events.levels("onTapTapResultEvent").empty());
}

TEST_F(TapSdkTest, WithoutTheExtensionEverythingIsInert) {
    // Undoes the registration from SetUp before the wrapper is created, so it finds no extension.
    // TearDown unregisters once more, so doing it twice has to be harmless.
    TapSDK::unregisterExtension();
    auto ane = listen();
    EXPECT_EQ(ane->context(), nullptr);
    EXPECT_EQ(ane->call(), nullptr);
    ane->initTap("id");
    ane->auth("u");
    rt::deliverExtensionEvents();
    // Checks the whole list, so not even a log line may come through.
    EXPECT_TRUE(events.got.empty());
    EXPECT_TRUE(library->clientIds.empty());
}

}  // namespace
}  // namespace tw

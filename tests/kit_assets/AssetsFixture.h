#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Config.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/core/Clock.h"
#include "rt/core/Uncaught.h"
#include "rt/display/Stage.h"
#include "rt/net/Net.h"

// A stage, the UI services, a hand-driven clock, an empty resource cache
// and image domain; resources are looked up in `resDir` (the generated
// files by default).
class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<rt::ManualClock>(1000);
        rt::setClock(clock);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::App::initServices();
        tw::ResLoader::clearAllResLoaded();
        tw::ImageDomain::current().clear();
        tw::Config::resPath = TW_RES_DIR "/";
    }
    void TearDown() override {
        tw::App::disposeServices();
        tw::App::stage.reset();
        tw::ResLoader::clearAllResLoaded();
        tw::ImageDomain::current().clear();
        tw::Config::resPath.clear();
        rt::setClock(std::make_shared<rt::SystemClock>());
        rt::setUncaughtErrorSink(nullptr);
    }
    void frame(int64_t ms = 33) {
        clock->advance(ms);
        tw::App::stage->runFrame();
    }
    // Polls the network until `done` holds (local files need one poll).
    bool pump(const std::function<bool()>& done, int rounds = 400) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            rt::net::waitForActivity(10);
            rt::net::pollAll();
        }
        return done();
    }
    // The console lines holding a text.
    int logLines(const std::string& part) const {
        int n = 0;
        for (const auto& l : tw::App::log->lines()) n += l.find(part) != std::string::npos;
        return n;
    }

    rt::Stage& stage() { return *tw::App::stage; }

    std::shared_ptr<rt::ManualClock> clock;
};

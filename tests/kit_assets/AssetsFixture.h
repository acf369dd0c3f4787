#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Config.h"
#include "kit/KitFixture.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/net/Net.h"

// The toolkit's fixture (a stage, the UI services, a hand-driven clock)
// with an empty resource cache and image domain; resources are looked up in
// the generated files.
class AssetsFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tw::ResLoader::clearAllResLoaded();
        tw::ImageDomain::current().clear();
        tw::Config::resPath = TW_RES_DIR "/";
    }
    void TearDown() override {
        KitFixture::TearDown();
        tw::ResLoader::clearAllResLoaded();
        tw::ImageDomain::current().clear();
        tw::Config::resPath.clear();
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
};

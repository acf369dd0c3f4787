#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../kit/KitFixture.h"
#include "Config.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/display/BitmapData.h"

// A picture of horizontal colour bands, top first (see UiFixture::bands).
inline std::shared_ptr<rt::BitmapData> UiFixtureBands(int w, int h, const std::vector<uint32_t>& colors) {
    auto b = std::make_shared<rt::BitmapData>(w, h, true, 0);
    int band = h / static_cast<int>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        b->fillRect({0, static_cast<double>(band * static_cast<int>(i)), static_cast<double>(w),
                     static_cast<double>(band)},
                    colors[i]);
    return b;
}

// The toolkit fixture plus pictures by class name: a test defines the
// pictures its components name (as the asset files would) and steps frames
// by hand.
class UiFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tw::ImageDomain::current().clear();
        tw::ResLoader::clearAllResLoaded();
        tw::Config::stage_w = 0;
        tw::Config::stage_h = 0;
    }
    void TearDown() override {
        tw::ImageDomain::current().clear();
        tw::ResLoader::clearAllResLoaded();
        KitFixture::TearDown();
    }

    // A picture of `colors.size()` horizontal bands of equal height, one
    // colour each (opaque ARGB), top first: a strip of state frames.
    static std::shared_ptr<rt::BitmapData> bands(int w, int h, const std::vector<uint32_t>& colors) {
        return UiFixtureBands(w, h, colors);
    }
    // Makes a picture available by class name, as a loaded asset file does.
    static void define(const std::string& name, const std::shared_ptr<rt::BitmapData>& picture) {
        tw::ImageDomain::current().define(
            std::make_shared<tw::ImageClass>(name, picture->width(), picture->height(), picture));
    }

    // Pointer input in stage coordinates.
    void move(double x, double y) { stage().mouseMove(x, y); }
    void press(double x, double y) { stage().mouseDown(x, y); }
    void release(double x, double y) { stage().mouseUp(x, y); }
    void tap(double x, double y) {
        move(x, y);
        press(x, y);
        release(x, y);
    }
};

// Counts the events of one type on a dispatcher.
struct EventCounter {
    int count = 0;
    std::string lastType;
    rt::Value lastData;
    void on(rt::Event& e) {
        ++count;
        lastType = e.type();
        lastData = e.data;
    }
};

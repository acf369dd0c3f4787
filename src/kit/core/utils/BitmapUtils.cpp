#include "kit/core/utils/BitmapUtils.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "rt/display/BitmapData.h"
#include "rt/render/Surface.h"

namespace tw {

namespace {

int gridValue(const rt::ValueArray& grid, size_t i) { return i < grid.size() ? grid[i].toInt32() : 0; }

// Pictures made by scale9Bmd while any of them is still shown: the same
// skin at the same size (buttons, list rows, the frames of a toast) is made
// once and its pixels shared, as clones share theirs. Keyed by the source's
// pixels as they were (a surface is never reused and counts its writes);
// an entry holds its pixels without keeping them alive, and is used only
// while no picture wrote to them in place.
struct Scale9Key {
    uint64_t srcSerial, srcWrites;
    int left, top, right, bottom, width, height;
    bool transparent;
    bool operator<(const Scale9Key& o) const {
        return std::tie(srcSerial, srcWrites, left, top, right, bottom, width, height, transparent) <
               std::tie(o.srcSerial, o.srcWrites, o.left, o.top, o.right, o.bottom, o.width, o.height,
                        o.transparent);
    }
};
struct Scale9Made {
    std::weak_ptr<rt::render::Surface> pixels;
    uint64_t writes;
};
std::map<Scale9Key, Scale9Made>& scale9Made() {
    static std::map<Scale9Key, Scale9Made> made;
    return made;
}

void forgetGoneScale9() {
    auto& made = scale9Made();
    for (auto it = made.begin(); it != made.end();)
        it = it->second.pixels.expired() ? made.erase(it) : std::next(it);
}

}  // namespace

std::shared_ptr<rt::BitmapData> BitmapUtils::scale9Bmd(const rt::BitmapData& bmd, const rt::ValueArray& sizeGrid,
                                                       int width, int height) {
    const int sw = bmd.width(), sh = bmd.height();
    if (sw == width && sh == height) return bmd.clone();
    const int W = width < 2 ? 1 : width;
    const int H = height < 2 ? 1 : height;
    const int left = gridValue(sizeGrid, 0), top = gridValue(sizeGrid, 1);
    const int right = gridValue(sizeGrid, 2), bottom = gridValue(sizeGrid, 3);
    const rt::render::Surface* src = bmd.disposed() ? nullptr : bmd.surface();
    Scale9Key key{};
    if (src) {
        key = {src->serial(), src->writes(), left, top, right, bottom, W, H, bmd.transparent()};
        auto& made = scale9Made();
        auto it = made.find(key);
        if (it != made.end()) {
            auto px = it->second.pixels.lock();
            if (px && px->writes() == it->second.writes)
                return rt::BitmapData::fromHeldPixels(it->second.pixels, bmd.transparent());
        }
    }
    auto out = rt::BitmapData::forWholeDraw(W, H, bmd.transparent());
    rt::Matrix m;
    rt::Rectangle newRect, clipRect;
    if (left + right < W && top + bottom < H) {
        const double sx[4] = {0, double(left), double(sw - right), double(sw)};
        const double sy[4] = {0, double(top), double(sh - bottom), double(sh)};
        const double dx[4] = {0, double(left), double(W - right), double(W)};
        const double dy[4] = {0, double(top), double(H - bottom), double(H)};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                setRect(newRect, sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
                setRect(clipRect, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
                // A zero margin leaves an empty cell with nothing to draw.
                // Margins that overlap in the source give a negative cell,
                // which is drawn mirrored, as the matrix says.
                if (newRect.width == 0 || newRect.height == 0 || clipRect.width <= 0 || clipRect.height <= 0)
                    continue;
                m.identity();
                m.a = clipRect.width / newRect.width;
                m.d = clipRect.height / newRect.height;
                m.tx = clipRect.x - newRect.x * m.a;
                m.ty = clipRect.y - newRect.y * m.d;
                out->draw(bmd, m, clipRect, true);
            }
        }
    } else {
        m.identity();
        m.scale(double(W) / sw, double(H) / sh);
        rt::Rectangle grid;
        setRect(grid, 0, 0, W, H);
        out->draw(bmd, m, grid, true);
    }
    if (src) {
        auto& made = scale9Made();
        static size_t sweepAt = 256;
        if (made.size() >= sweepAt) {
            forgetGoneScale9();
            sweepAt = std::max<size_t>(256, made.size() * 2);
        }
        made[key] = {out->pixelsHold(), out->surface()->writes()};
    }
    return out;
}

std::shared_ptr<std::vector<std::shared_ptr<rt::BitmapData>>> BitmapUtils::createClips(
    const std::shared_ptr<rt::BitmapData>& bmd, int xNum, int yNum) {
    if (!bmd) return nullptr;
    auto clips = std::make_shared<std::vector<std::shared_ptr<rt::BitmapData>>>();
    if (xNum < 1 || yNum < 1) return clips;
    const double fw = double(bmd->width()) / xNum, fh = double(bmd->height()) / yNum;
    const int w = static_cast<int>(fw > 1 ? fw : 1);
    const int h = static_cast<int>(fh > 1 ? fh : 1);
    clips->reserve(static_cast<size_t>(xNum) * static_cast<size_t>(yNum));
    for (int y = 0; y < yNum; ++y) {
        for (int x = 0; x < xNum; ++x) {
            auto frame = std::make_shared<rt::BitmapData>(w, h, true, 0xFFFFFFFF);
            frame->copyPixels(*bmd, rt::Rectangle{double(w) * x, double(h) * y, double(w), double(h)},
                              rt::Point{0, 0});
            clips->push_back(std::move(frame));
        }
    }
    return clips;
}

rt::Rectangle& BitmapUtils::setRect(rt::Rectangle& rect, double x, double y, double width, double height) {
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
    return rect;
}

}  // namespace tw

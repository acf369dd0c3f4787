// The toolkit's two bitmap algorithms: nine-grid scaling of a picture to any
// size (corners keep their size, edges and centre stretch) and slicing a
// picture into a grid of equal frames. Both return new pictures that the
// caller owns.
#pragma once

#include <memory>
#include <vector>

#include "rt/core/Value.h"
#include "rt/render/Geom.h"

namespace rt {
class BitmapData;
}

namespace tw {

class BitmapUtils {
public:
    BitmapUtils() = delete;

    // A new picture of width x height: the four corners given by sizeGrid
    // (left, top, right, bottom; read as integers) keep their size, the edge
    // bands stretch along the edge and the centre both ways. When the margins
    // do not fit the size the whole picture is stretched; when the picture
    // already has the size a copy is returned. Widths and heights below 2
    // become 1.
    static std::shared_ptr<rt::BitmapData> scale9Bmd(const rt::BitmapData& bmd, const rt::ValueArray& sizeGrid,
                                                     int width, int height);
    // xNum x yNum new frames cut from the picture, row by row (frame k at
    // column k mod xNum, row k div xNum); null when bmd is null.
    static std::shared_ptr<std::vector<std::shared_ptr<rt::BitmapData>>> createClips(
        const std::shared_ptr<rt::BitmapData>& bmd, int xNum, int yNum);
    // Sets the four values of rect and returns it.
    static rt::Rectangle& setRect(rt::Rectangle& rect, double x = 0, double y = 0, double width = 0,
                                  double height = 0);
};

}  // namespace tw

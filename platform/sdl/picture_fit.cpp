// Where the game's picture goes in a window or on a screen of a given size.
#include "platform/sdl/picture_fit.h"

#include <algorithm>

namespace sdl {

PictureRect fitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    PictureRect target{0, 0, pictureWidth, pictureHeight};
    const int scale = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
    if (scale >= 1) {
        target.width = pictureWidth * scale;
        target.height = pictureHeight * scale;
    } else {
        const double fit = std::min(static_cast<double>(outputWidth) / pictureWidth,
                                    static_cast<double>(outputHeight) / pictureHeight);
        target.width = static_cast<int>(pictureWidth * fit);
        target.height = static_cast<int>(pictureHeight * fit);
    }
    target.x = (outputWidth - target.width) / 2;
    target.y = (outputHeight - target.height) / 2;
    return target;
}

}  // namespace sdl

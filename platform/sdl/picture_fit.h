// Where the game's picture goes in a window or on a screen of a given size.
#pragma once

namespace sdl {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PictureRect&) const = default;
};

// The picture scaled by the largest whole factor that fits the output and centred on it; an
// output smaller than the picture shrinks it to fit, keeping its shape.
PictureRect fitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

}  // namespace sdl

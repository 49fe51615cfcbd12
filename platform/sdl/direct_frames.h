// Frames straight from the back buffers into the X window (x11::DirectPresenter) while the window
// shows them one to one through its own surface, windowed at scale 1; otherwise, and where the
// presenter cannot put them, through the window's surface as SurfaceFrames does.
#pragma once

#include "platform/sdl/surface_frames.h"

namespace sdl {

class DirectFrames final : public SurfaceFrames {
public:
    DirectFrames(const Screen& screen, x11::DirectPresenter& presenter);
    // Frames stop going straight to the window.
    ~DirectFrames() override;
    DirectFrames(const DirectFrames&) = delete;
    DirectFrames& operator=(const DirectFrames&) = delete;

    void redraw() override;
    void enteringFullScreen() override;

private:
    // Lets frames go straight into the window while it shows them one to one, windowed; otherwise
    // takes the last such frame into the window's surface.
    void syncDirect(bool allowed);

    const Screen& screen_;
    x11::DirectPresenter& presenter_;
    unsigned long xWindow_ = 0;  // the X window behind the SDL window, 0 for none
};

}  // namespace sdl

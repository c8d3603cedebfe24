// The options dialog's web-site button animation, drawn by our code: a turning globe.
#pragma once

#include <QImage>

#include <vector>

namespace pochetto::artwork {

// About 32 x 32 pixels, frames cycling at 50 ms.
std::vector<QImage> webAnimationFrames();

}  // namespace pochetto::artwork

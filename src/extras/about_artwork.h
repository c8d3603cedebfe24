// The about box's animation, drawn by our code: a disc and a cassette turning beside a film strip.
#pragma once

#include <QImage>

#include <vector>

namespace pochetto::artwork {

// 3645 x 1275 twips, frames cycling at 150 ms.
std::vector<QImage> aboutFrames();

}  // namespace pochetto::artwork

/*
 * Mixes lattice coordinates and a seed into pseudo-random values, blends them smoothly across
 * wrapped cells so they tile, and sums octaves of that blend.
 */
#include "core/noise.h"

#include <cmath>

namespace pochetto {

double hashNoise(int x, int y, std::uint32_t seed)
{
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double tiledNoise(double x, double y, int cells, int period, std::uint32_t seed)
{
    const double scale = double(cells) / period;
    const double fx = x * scale;
    const double fy = y * scale;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(fx - x0);
    const double ty = smooth(fy - y0);
    auto at = [&](int cx, int cy) {
        // Wraps lattice indices into 0..cells-1, negatives included. With 4 cells, cx = -1 gives
        // (-1 % 4 + 4) % 4 = 3, so the noise repeats every period.
        return hashNoise(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
    };
    const double top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const double bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

double fractalNoise(double x, double y, int period, std::uint32_t seed)
{
    double sum = 0;
    double weight = 0.5;
    for (int cells = 4; cells <= period / 2; cells *= 2) {
        sum += weight * tiledNoise(x, y, cells, period, seed + static_cast<std::uint32_t>(cells));
        weight /= 2;
    }
    // Divides by the total weight used. With period 64, cells 4, 8, 16 and 32 take weights 0.5,
    // 0.25, 0.125 and 0.0625. The weight ends at 0.03125, and 1 - 2 × 0.03125 = 0.9375 is their
    // sum.
    return sum / (1 - 2 * weight);
}

}  // namespace pochetto

// Deterministic noise for the pictures the program draws itself (textures, artwork): the same
// numbers on every run and every machine, so every install shows the same pictures.
#pragma once

#include <cstdint>

namespace pochetto {

// A value in [0, 1] for a lattice point.
double hashNoise(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1] that repeats every `period` pixels in both directions, so that
// a texture tiles without seams; `cells` lattice cells per period.
double tiledNoise(double x, double y, int cells, int period, std::uint32_t seed);

// Several octaves of tiledNoise, from coarse (4 cells) to fine; in [0, 1], repeating every `period`.
double fractalNoise(double x, double y, int period, std::uint32_t seed);

}  // namespace pochetto

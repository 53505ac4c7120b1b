#pragma once
#include <cmath>

// Screen measures of the suite's screens are twips (1/1440 inch): 15 twips
// a pixel at 96 dpi.
namespace Twips {
constexpr int PorPixel = 15;
inline int aPixeles(double twips) { return int(std::lround(twips / PorPixel)); }
inline int dePixeles(int pixeles) { return pixeles * PorPixel; }
} // namespace Twips

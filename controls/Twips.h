#pragma once
#include <cmath>

// Screen measures of the suite are twips (1/1440 inch); Qt lays out in
// logical pixels of 96 dpi, 15 twips each.
namespace Twips {
constexpr int PorPixel = 15;
inline int aPixeles(double twips) { return int(std::lround(twips / PorPixel)); }
inline int dePixeles(int pixeles) { return pixeles * PorPixel; }
} // namespace Twips

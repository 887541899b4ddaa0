#include "tools/textures/CTextureMaker.h"

#include "foundation/CPosixRandom/CPosixRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace
{

constexpr int kSide = CTextureMaker::kSide;

// Value noise on a lattice of period cells that wraps around the texture's edges, so the
// texture tiles without a seam.
class CTilingNoise
{
public:
    CTilingNoise(int period, std::uint32_t seed) : mPeriod(period), mValues(std::size_t(period) * period)
    {
        CPosixRandom random(seed);
        for (double& v : mValues) {
            v = (random.Next() % 10000) / 10000.0;
        }
    }

    // 0 … 1 at texture pixel (x, y).
    double At(double x, double y) const
    {
        const double u = x * mPeriod / kSide;
        const double v = y * mPeriod / kSide;
        const int i = static_cast<int>(std::floor(u));
        const int j = static_cast<int>(std::floor(v));
        const double fu = Smooth(u - i);
        const double fv = Smooth(v - j);
        const double a = Lattice(i, j) + (Lattice(i + 1, j) - Lattice(i, j)) * fu;
        const double b = Lattice(i, j + 1) + (Lattice(i + 1, j + 1) - Lattice(i, j + 1)) * fu;
        return a + (b - a) * fv;
    }

private:
    static double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
    double Lattice(int i, int j) const
    {
        i = ((i % mPeriod) + mPeriod) % mPeriod;
        j = ((j % mPeriod) + mPeriod) % mPeriod;
        return mValues[std::size_t(i) + std::size_t(j) * mPeriod];
    }

    int mPeriod;
    std::vector<double> mValues;
};

// Octaves of noise, each of twice the period and half the weight of the one before; 0 … 1.
double Fractal(const std::vector<CTilingNoise>& octaves, double x, double y)
{
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (const CTilingNoise& octave : octaves) {
        sum += octave.At(x, y) * weight;
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

std::vector<CTilingNoise> Octaves(int firstPeriod, int count, std::uint32_t seed)
{
    std::vector<CTilingNoise> octaves;
    for (int n = 0; n < count; ++n) {
        octaves.emplace_back(firstPeriod << n, seed + static_cast<std::uint32_t>(n));
    }
    return octaves;
}

std::uint8_t Channel(double v)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

using tColour = std::array<double, 3>;

// Every pixel from the colour function, with a small grain of its own per pixel.
std::vector<std::uint8_t> Draw(std::uint32_t seed, double grain, const std::function<tColour(int, int)>& colour)
{
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * CTextureMaker::kComponents);
    CPosixRandom random(seed);
    std::size_t n = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const tColour c = colour(x, y);
            const double g = 1.0 + grain * ((random.Next() % 201) - 100) / 100.0;
            for (double v : c) {
                pixels[n++] = Channel(v * g);
            }
        }
    }
    return pixels;
}

tColour Mix(const tColour& a, const tColour& b, double t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

std::vector<std::uint8_t> Lawn()
{
    const auto patches = Octaves(4, 4, 11);
    return Draw(12, 0.18, [&](int x, int y) { return Mix({46, 92, 30}, {96, 150, 58}, Fractal(patches, x, y)); });
}

std::vector<std::uint8_t> Meadow()
{
    const auto patches = Octaves(4, 4, 21);
    const CTilingNoise flowers(64, 23);
    return Draw(22, 0.15, [&](int x, int y) {
        tColour c = Mix({92, 128, 44}, {150, 170, 70}, Fractal(patches, x, y));
        // Sparse dots of yellow where the fine noise peaks.
        if (flowers.At(x, y) > 0.93) {
            c = Mix(c, {235, 215, 80}, 0.8);
        }
        return c;
    });
}

std::vector<std::uint8_t> Cork()
{
    const auto granules = Octaves(32, 3, 31);
    return Draw(32, 0.22, [&](int x, int y) { return Mix({118, 74, 40}, {196, 146, 96}, Fractal(granules, x, y)); });
}

std::vector<std::uint8_t> Gravel()
{
    const auto stones = Octaves(32, 2, 41);
    const CTilingNoise tint(16, 43);
    return Draw(42, 0.25, [&](int x, int y) {
        const double s = Fractal(stones, x, y);
        // Light stones in darker gaps, some of them a little warmer.
        tColour c = s > 0.5 ? Mix({128, 126, 122}, {196, 194, 188}, (s - 0.5) * 2.0) : tColour{84, 82, 80};
        return Mix(c, {170, 150, 120}, tint.At(x, y) * 0.3);
    });
}

std::vector<std::uint8_t> Sand()
{
    const auto dunes = Octaves(2, 5, 51);
    return Draw(52, 0.08, [&](int x, int y) { return Mix({186, 160, 112}, {226, 206, 158}, Fractal(dunes, x, y)); });
}

std::vector<std::uint8_t> BorderWood()
{
    // Grain along x: rings across y, bent by slow noise; the ring count divides the side, so
    // the texture tiles.
    const auto bend = Octaves(2, 3, 61);
    const CTilingNoise fibres(128, 63);
    constexpr double kRings = 12.0;
    constexpr double kPi = 3.14159265358979323846;
    return Draw(62, 0.05, [&](int x, int y) {
        const double phase = (y + 24.0 * Fractal(bend, x, y)) * kRings / kSide;
        const double ring = 0.5 + 0.5 * std::sin(2.0 * kPi * phase);
        tColour c = Mix({112, 64, 30}, {178, 118, 64}, std::pow(ring, 3.0));
        return Mix(c, {90, 52, 24}, fibres.At(x, y) * 0.25);
    });
}

struct SPattern
{
    const char* name;
    std::vector<std::uint8_t> (*make)();
};

constexpr std::array<SPattern, 6> kPatterns = {{
    {"lawn", Lawn},
    {"meadow", Meadow},
    {"cork", Cork},
    {"gravel", Gravel},
    {"sand", Sand},
    {"border_wood", BorderWood},
}};

} // namespace

std::vector<std::string> CTextureMaker::Names()
{
    std::vector<std::string> names;
    for (const SPattern& p : kPatterns) {
        names.emplace_back(p.name);
    }
    return names;
}

std::vector<std::uint8_t> CTextureMaker::Make(const std::string& name)
{
    for (const SPattern& p : kPatterns) {
        if (name == p.name) {
            return p.make();
        }
    }
    return {};
}

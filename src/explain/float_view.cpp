// The floating-point view's rays, made and kept a heading.
#include "explain/float_view.h"

// Turns each column's ray angle into a double-precision direction and cosine, computed afresh by
// float_rays or once per heading through float_rays_at.
std::vector<DdaRay> float_rays(const Player& viewer)
{
    std::vector<DdaRay> rays;
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
        const double degrees = ray_degrees(column_ray_angle(column, viewer.heading));
        const double radians = degrees * std::numbers::pi / 180.0;
        // A whole turn between the two angles is harmless: cosine repeats every 360 degrees.
        const double offset = (degrees - viewer.heading) * std::numbers::pi / 180.0;
        rays.push_back({std::cos(radians), -std::sin(radians), std::cos(offset)});
    }
    return rays;
}

std::span<const DdaRay> float_rays_at(int heading)
{
    static std::array<std::vector<DdaRay>, 360> made;
    std::vector<DdaRay>& rays = made[static_cast<std::size_t>(heading)];
    // Position 0, 0 serves any viewer, since float_rays reads only the heading.
    if (rays.empty()) rays = float_rays(Player{0, 0, static_cast<std::int16_t>(heading)});
    return rays;
}

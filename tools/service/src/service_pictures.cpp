/*
 * Draws PNG pictures in memory from nothing but a file name, so the same name gives the same
 * picture. DrawnPicture matches the name to a kind, Number takes the picture number out of it, and
 * Hue turns that number into the main colour. The drawing function then paints its own Canvas from
 * back to front, since a later Fill covers an earlier one, and Png encodes the result. A name that
 * fits no kind gives nullopt.
 */
#include "tools/service/service_pictures.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumeko::service {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Blends from a (t = 0) to b (t = 1); t must stay in that range for the result to fit a byte. The
// subtraction is done in int, so a falling channel works too: 240 towards 51 at 0.25 gives 192.75,
// rounded to 193.
Rgb Mix(Rgb a, Rgb b, float t) {
    auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

// A bright colour per picture number, far apart for neighbouring numbers.
Rgb Hue(int number) {
    // Each number moves 0.381966 of the way round the colour wheel, and the fraction is scaled to
    // six sectors. Number 1 gives h = 2.29 and x = 0.29, so case 2 applies and the channels become
    // 60, 240, 112.
    const float h = std::fmod(static_cast<float>(number) * 0.381966f, 1.0f) * 6;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Channels run from 60 to 240, which leaves room to mix the colour lighter or darker
    // afterwards.
    auto channel = [](float v) { return static_cast<uint8_t>(60 + v * 180); };
    return {channel(r), channel(g), channel(b)};
}

// An RGBA picture, four bytes a pixel, row by row from the top. Every shape goes through the first
// Fill, which tests each pixel of the canvas, so parts of a shape beyond the edge are simply not
// drawn.
class Canvas {
public:
    // Transparent until painted: an icon's rounded corners stay see-through.
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {}

    // Paints every pixel whose centre `inside` accepts (coordinates in pixels from the top left).
    void Fill(const std::function<bool(float, float)>& inside,
              const std::function<Rgb(float, float)>& colour) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                if (!inside(fx, fy))
                    continue;
                const Rgb c = colour(fx, fy);
                uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
                // Overwrites without blending and makes the pixel opaque, so the painting order
                // decides what is seen.
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
    }
    void Fill(const std::function<bool(float, float)>& inside, Rgb colour) {
        Fill(inside, [colour](float, float) { return colour; });
    }
    void Circle(float cx, float cy, float radius, Rgb colour) {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; },
             colour);
    }
    void RoundRect(float x0, float y0, float x1, float y1, float radius, Rgb colour) {
        Fill(
            [=](float x, float y) {
                // dx and dy say how far the point reaches into a corner zone, 0 along the straight
                // sides. For a 192-pixel square with radius 40, the pixel centre (0.5, 0.5) gives
                // 39.5 twice; 3120.5 exceeds 1600, so that corner stays unpainted.
                const float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
                const float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
                return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
            },
            colour);
    }
    // A regular shape of `corners` corners (0: a circle) centred at (cx, cy).
    void Shape(int corners, float cx, float cy, float radius, Rgb colour) {
        if (corners == 0)
            return Circle(cx, cy, radius, colour);
        const float pi = 3.14159265f;
        Fill(
            [=](float x, float y) {
                // The quarter turn points a corner straight up, where atan2 gives -pi/2 and the
                // angle becomes 0.
                const float angle = std::atan2(y - cy, x - cx) + pi / 2;
                const float sector = 2 * pi / corners;
                // The four whole turns added keep fmod's argument positive without moving the
                // corners; local is the angle from the middle of the side.
                const float local = std::fmod(angle + 8 * pi, sector) - sector / 2;
                const float distance = std::hypot(x - cx, y - cy);
                // The radius reaches to the corners, and its product with the cosine is the
                // distance to the sides: about 49.5 for four corners and radius 70.
                return distance * std::cos(local) <= radius * std::cos(sector / 2);
            },
            colour);
    }
    // Sky to ground: a vertical gradient, rolling hills and a sun.
    void Landscape(Rgb sky, Rgb hills, float sunX) {
        const float h = static_cast<float>(height_);
        // The sky fills the whole canvas, so it must be painted before anything else.
        Fill([](float, float) { return true; },
             [=](float, float y) {
                 return Mix(sky, {255, 255, 255}, y / h * 0.7f);
             });
        Circle(sunX, h * 0.28f, h * 0.14f, {255, 214, 90});
        // The hill line swings between 66% and 78% of the height: y = 198 to 234 on a 300-pixel
        // canvas.
        Fill([=](float x, float y) { return y > h * (0.72f + 0.06f * std::sin(x / h * 5)); }, hills);
    }
    std::string Png() const {
        stbi_write_png_compression_level = 2;  // flat colours pack well even so, and quickly
        std::string out;
        // The encoded bytes are appended, so it does not matter in how many pieces they come. The
        // lambda captures nothing, as a C function pointer requires, and reaches the string
        // through the context.
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                           static_cast<size_t>(size));
            },
            &out, width_, height_, 4, pixels_.data(), width_ * 4);
        return out;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{51, 51, 51};

void Face(Canvas& c, float cx, float cy, float r, Rgb skin) {
    c.Circle(cx, cy, r, skin);
    c.Circle(cx - r * 0.35f, cy - r * 0.15f, r * 0.12f, kInk);
    c.Circle(cx + r * 0.35f, cy - r * 0.15f, r * 0.12f, kInk);
    c.Fill(
        [=](float x, float y) {
            // The mouth is the lower part of a ring: with r = 150 the ring lies 63 to 82.5 pixels
            // from its centre and is cut off 30 pixels below the face's centre.
            const float d = std::hypot(x - cx, y - (cy + r * 0.05f));
            return y > cy + r * 0.2f && d > r * 0.42f && d < r * 0.55f;
        },
        kInk);
}

std::string Icon(int number) {
    Canvas c(192, 192);
    const Rgb colour = Hue(number);
    c.RoundRect(0, 0, 192, 192, 40, Mix(colour, kInk, 0.25f));
    // Inset by 8 pixels, so the darker square beneath shows as a border.
    c.RoundRect(8, 8, 184, 184, 34, colour);
    // Numbers 4, 11, 18 and so on get a circle, as 4 * 2 % 7 is 1; the others get 3 to 7 corners,
    // for example 4 for number 1.
    c.Shape((number * 2) % 7 == 1 ? 0 : 3 + number % 5, 96, 100, 58, kWhite);
    c.Circle(96, 100, 20, Mix(colour, kInk, 0.3f));
    return c.Png();
}

std::string VideoIcon() {
    Canvas c(192, 192);
    c.RoundRect(0, 0, 192, 192, 40, {235, 70, 70});
    c.RoundRect(22, 46, 170, 146, 24, kWhite);
    // A triangle pointing right: 27.5 pixels half-height at x = 78, narrowing to nothing at x =
    // 128.
    c.Fill([](float x, float y) { return x > 78 && x < 128 && std::fabs(y - 96) < (128 - x) * 0.55f; },
           {235, 70, 70});
    return c.Png();
}

std::string BannerPicture(int number) {
    Canvas c(1200, 300);
    const Rgb colour = Hue(number);
    c.Landscape(Mix(colour, {120, 190, 255}, 0.6f), Mix(colour, {90, 170, 80}, 0.7f), 1040);
    c.RoundRect(60, 40, 280, 260, 48, colour);
    c.Shape(3 + number % 5, 170, 150, 70, kWhite);
    // Three bars standing in for lines of text, each 160 pixels shorter than the one above: they
    // end at 900, 740 and 580.
    for (int i = 0; i < 3; ++i)
        c.RoundRect(340, 70.0f + i * 60, 900.0f - i * 160, 100.0f + i * 60, 15,
                    i == 0 ? kWhite : Mix(kWhite, colour, 0.4f));
    return c.Png();
}

std::string PopupPicture(int number, bool event) {
    Canvas c(800, 600);
    // The shift gives an event another colour than the popup of the same number: event 3 takes the
    // hue of 53.
    const Rgb colour = Hue(number + (event ? 50 : 0));
    c.Landscape(Mix(colour, {120, 190, 255}, 0.5f), Mix(colour, {90, 170, 80}, 0.7f), 660);
    if (event) {
        // A present: box, lid and ribbon.
        c.RoundRect(250, 270, 550, 500, 12, colour);
        c.RoundRect(230, 220, 570, 280, 12, Mix(colour, kInk, 0.2f));
        c.Fill([](float x, float y) { return std::fabs(x - 400) < 22 && y > 220 && y < 500; }, kWhite);
        c.Circle(360, 200, 38, kWhite);
        c.Circle(440, 200, 38, kWhite);
    } else {
        c.Circle(400, 330, 190, Mix(colour, kWhite, 0.2f));
        Face(c, 400, 330, 150, {255, 224, 138});
    }
    return c.Png();
}

// "stem_N.png" -> N (1..99), or 0.
int Number(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem) || !name.ends_with(".png"))
        return 0;
    // The stems passed in end in an underscore, so stem and suffix cannot overlap and the length
    // cannot go below zero.
    const std::string_view digits = name.substr(stem.size(), name.size() - stem.size() - 4);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must be used up to the last one: "app_7x.png" and "app_.png" both give 0, while
    // "app_07.png" counts as 7.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1 || number > 99)
        return 0;
    return number;
}

}  // namespace

std::optional<std::string> DrawnPicture(std::string_view name) {
    if (name == "video.png")
        return VideoIcon();
    if (const int n = Number(name, "app_"))
        return Icon(n);
    if (const int n = Number(name, "banner_"))
        return BannerPicture(n);
    if (const int n = Number(name, "popup_"))
        return PopupPicture(n, false);
    if (const int n = Number(name, "event_"))
        return PopupPicture(n, true);
    return std::nullopt;
}

}  // namespace lumeko::service

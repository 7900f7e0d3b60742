// Sprite images drawn from signed distances: each shape is laid over the last with its edge
// smoothed over one pixel (shadows over a wider blur), so the images stay clean when the
// interface scales them. The look is soft and toy-like: gradients lit from above, a darker rim,
// a light top edge and a soft shadow below.
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Distance from a point (unit coordinates: 0 to 1 down, the same unit across, y down) to a
// shape's edge, negative inside.
using Distance = std::function<float(glm::vec2)>;
// The colour of a shape at a point (same coordinates).
using Paint = std::function<Rgb(glm::vec2)>;

// Top to bottom between y0 and y1 (clamped beyond): the light comes from above.
Paint vertical(Rgb top, Rgb bottom, float y0, float y1) {
    return [=](glm::vec2 p) {
        return mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

Paint flat(Rgb c) {
    return [=](glm::vec2) { return c; };
}

class Painting {
  public:
    Painting(int width, int height)
        : w_(width), h_(height), px_(std::size_t(width) * std::size_t(height)) {}

    // Lays `shape` over what is there, coloured by `paint`; `blur` (unit lengths) widens the
    // edge's fade beyond the one pixel of anti-aliasing, for shadows and glows.
    void fill(const Distance& shape, const Paint& paint, float alpha = 1.0f, float blur = 0.0f) {
        const float soft = std::max(1.0f / float(h_), blur);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const glm::vec2 p{(float(x) + 0.5f) / float(h_), (float(y) + 0.5f) / float(h_)};
                const float d = shape(p);
                float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                if (blur > 0) cover = cover * cover * (3 - 2 * cover);  // a shadow fades smoothly
                if (cover <= 0) continue;
                over(px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)], paint(p),
                     alpha * cover);
            }
    }
    void fill(const Distance& shape, Rgb c, float alpha = 1.0f, float blur = 0.0f) {
        fill(shape, flat(c), alpha, blur);
    }
    // The shape's edge as a line `width` wide.
    void outline(const Distance& shape, float width, Rgb c, float alpha = 1.0f) {
        fill([&](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, c, alpha);
    }

    Image image() const {
        Image img(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Px& p = px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
                auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
                img.set(x, y, {q(p.r), q(p.g), q(p.b), q(p.a)});
            }
        return img;
    }

  private:
    struct Px {
        float r = 1, g = 1, b = 1, a = 0;  // clear pixels keep a colour that filters cleanly
    };
    static void over(Px& d, Rgb c, float a) {
        const float out = a + d.a * (1 - a);
        if (out <= 0) return;
        auto blend = [&](float src, float dst) { return (src * a + dst * d.a * (1 - a)) / out; };
        // A clear pixel takes the colour outright, so the edge does not fade through white.
        if (d.a <= 0) {
            d.r = c.r, d.g = c.g, d.b = c.b;
        } else {
            d.r = blend(c.r, d.r), d.g = blend(c.g, d.g), d.b = blend(c.b, d.b);
        }
        d.a = out;
    }

    int w_, h_;
    std::vector<Px> px_;
};

// ---- Distances -------------------------------------------------------------------------------

Distance circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

Distance rounded_box(glm::vec2 c, glm::vec2 half, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

// Any simple polygon, by the distance to its nearest edge and the crossing count.
Distance polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

// A line through `points`, `width` wide with round ends and joints.
Distance stroke(std::vector<glm::vec2> points, float width) {
    return [points = std::move(points), width](glm::vec2 p) {
        float d = 1e9f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec2 a = points[i], e = points[i + 1] - a;
            const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::length(p - a - e * t));
        }
        return d - width * 0.5f;
    };
}

Distance shifted(Distance a, glm::vec2 by) {
    return [=](glm::vec2 p) { return a(p - by); };
}
Distance grown(Distance a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}
Distance intersect(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Distance subtract(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

// Five plump points, their tips rounded off.
Distance star() {
    std::vector<glm::vec2> v;
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? 0.20f : 0.42f;
        v.push_back({0.5f + r * std::cos(a), 0.52f + r * std::sin(a)});
    }
    return grown(polygon(std::move(v)), 0.035f);
}

Distance arrow(bool right) {
    std::vector<glm::vec2> v{{0.16f, 0.40f}, {0.50f, 0.40f}, {0.50f, 0.20f}, {0.84f, 0.48f},
                             {0.50f, 0.76f}, {0.50f, 0.56f}, {0.16f, 0.56f}};
    if (!right)
        for (glm::vec2& p : v)
            p.x = 1.0f - p.x;
    return grown(polygon(std::move(v)), 0.04f);
}

// ---- The images ------------------------------------------------------------------------------

constexpr Rgb kGoldLight{1.00f, 0.90f, 0.35f}, kGold{1.00f, 0.74f, 0.10f};
constexpr Rgb kGoldRim{0.80f, 0.45f, 0.05f};
constexpr Rgb kInk{0.15f, 0.12f, 0.25f}, kWhite{1, 1, 1}, kBlack{0, 0, 0};
// Everything stands a little above its shadow: down by this much, blurred by that.
constexpr glm::vec2 kDrop{0.0f, 0.045f};
constexpr float kShadowBlur = 0.05f, kShadowAlpha = 0.30f;

void shadow(Painting& p, const Distance& shape, glm::vec2 drop = kDrop) {
    p.fill(shifted(shape, drop), kBlack, kShadowAlpha, kShadowBlur);
}

// A glossy spot of light in the shape's upper left, kept inside it.
void gloss(Painting& p, const Distance& shape, glm::vec2 at, float r, float alpha) {
    p.fill(intersect(circle(at, r), grown(shape, -0.04f)), kWhite, alpha, r * 0.8f);
}

void star_center(Painting& p) {
    const Distance s = star();
    shadow(p, s);
    p.fill(s, vertical(kGoldLight, kGold, 0.15f, 0.85f));
    gloss(p, s, {0.40f, 0.36f}, 0.12f, 0.55f);
    p.outline(s, 0.04f, kGoldRim);
}

void star_empty(Painting& p) {
    // The same star as glass not yet filled: it reads as "not yet" on any panel.
    const Distance s = star();
    shadow(p, s);
    p.fill(s, vertical({0.42f, 0.42f, 0.50f}, {0.28f, 0.28f, 0.36f}, 0.15f, 0.85f), 0.55f);
    p.outline(s, 0.04f, {0.78f, 0.78f, 0.84f});
}

void coin(Painting& p) {
    const glm::vec2 c{0.5f, 0.48f};
    shadow(p, circle(c, 0.42f));
    // Struck metal: a rim lit from above, a face pressed in (lit from below), a raised star.
    p.fill(circle(c, 0.42f), vertical(kGoldLight, kGold, 0.08f, 0.9f));
    p.fill(circle(c, 0.31f), vertical(kGold, kGoldLight, 0.2f, 0.8f));
    p.outline(circle(c, 0.31f), 0.025f, kGoldRim, 0.7f);
    std::vector<glm::vec2> v;
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? 0.08f : 0.18f;
        v.push_back({c.x + r * std::cos(a), c.y + 0.01f + r * std::sin(a)});
    }
    const Distance emblem = grown(polygon(std::move(v)), 0.01f);
    p.fill(shifted(emblem, {0.0f, 0.015f}), kGoldRim, 0.8f);  // its lower edge in shade
    p.fill(emblem, vertical(kGoldLight, kGold, 0.3f, 0.7f));
    p.outline(emblem, 0.018f, kGoldRim, 0.9f);
    p.outline(circle(c, 0.42f), 0.035f, kGoldRim);
    gloss(p, circle(c, 0.42f), {0.36f, 0.30f}, 0.10f, 0.45f);
}

void lock(Painting& p) {
    const Rgb steel{0.80f, 0.83f, 0.90f}, steel_dark{0.48f, 0.52f, 0.62f};
    // The shackle: the upper half of a ring standing on the body.
    const Distance ring = [](glm::vec2 q) {
        return std::abs(glm::length(q - glm::vec2(0.5f, 0.42f)) - 0.18f) - 0.06f;
    };
    const Distance shackle = intersect(ring, [](glm::vec2 q) { return q.y - 0.52f; });
    const Distance body = rounded_box({0.5f, 0.66f}, {0.31f, 0.23f}, 0.09f);
    shadow(p, body);
    p.fill(shackle, vertical(steel, steel_dark, 0.2f, 0.52f));
    p.outline(shackle, 0.025f, steel_dark, 0.8f);
    p.fill(body, vertical(kGoldLight, kGold, 0.45f, 0.9f));
    p.fill(rounded_box({0.5f, 0.48f}, {0.27f, 0.025f}, 0.02f), kWhite, 0.45f);  // light top edge
    p.outline(body, 0.035f, kGoldRim);
    const Distance hole = [](glm::vec2 q) {
        return std::min(glm::length(q - glm::vec2(0.5f, 0.62f)) - 0.055f,
                        rounded_box({0.5f, 0.71f}, {0.022f, 0.07f}, 0.02f)(q));
    };
    p.fill(hole, kInk);
}

// Three times as wide as tall, the shape of most buttons; drawn in nine slices, so any other
// shape keeps its round ends.
constexpr float kButtonAspect = 3.0f;

// A rounded white body (the widget's colour tints it) a little darker towards its foot, a
// lighter band along the top edge, a thin darker rim and a soft shadow underneath.
void soft_body(Painting& p, const Distance& body, float top, float bottom) {
    shadow(p, body);
    p.fill(body, vertical(kWhite, {0.84f, 0.84f, 0.86f}, top, bottom));
    const float band = (bottom - top) * 0.16f;
    // The light edge: what of the body lies above itself moved down.
    p.fill(subtract(grown(body, -0.025f), shifted(body, {0, band})), kWhite, 0.9f);
    p.outline(body, 0.03f, kBlack, 0.22f);
}

void button(Painting& p) {
    const float w = kButtonAspect;
    soft_body(p, rounded_box({w * 0.5f, 0.46f}, {w * 0.5f - 0.05f, 0.40f}, 0.38f), 0.06f, 0.86f);
}

void button_round(Painting& p) {
    soft_body(p, circle({0.5f, 0.46f}, 0.42f), 0.04f, 0.88f);
}

// Arrows: white (tinted) on a dark rim, with the shadow every raised piece has.
void arrow_left(Painting& p) {
    shadow(p, arrow(false));
    p.fill(arrow(false), vertical(kWhite, {0.86f, 0.86f, 0.88f}, 0.2f, 0.8f));
    p.outline(arrow(false), 0.045f, kInk);
}

void arrow_right(Painting& p) {
    shadow(p, arrow(true));
    p.fill(arrow(true), vertical(kWhite, {0.86f, 0.86f, 0.88f}, 0.2f, 0.8f));
    p.outline(arrow(true), 0.045f, kInk);
}

// The stick's base: a pale well inside a white ring, four small marks for the directions.
void stick_base(Painting& p) {
    const glm::vec2 c{0.5f, 0.5f};
    p.fill(circle(c, 0.47f), kBlack, 0.18f, 0.03f);
    p.fill(circle(c, 0.44f), vertical({0.95f, 0.95f, 0.97f}, {0.80f, 0.80f, 0.84f}, 0.1f, 0.9f),
           0.55f);
    p.outline(circle(c, 0.44f), 0.035f, kWhite, 0.95f);
    for (int k = 0; k < 4; ++k) {
        const float a = float(k) * std::numbers::pi_v<float> / 2;
        const glm::vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const glm::vec2 tip = c + d * 0.40f, base = c + d * 0.33f;
        p.fill(grown(polygon({tip, base + n * 0.05f, base - n * 0.05f}), 0.01f), kWhite, 0.9f);
    }
}

// The knob: a white ball, glossy, on its shadow.
void stick_knob(Painting& p) {
    const Distance ball = circle({0.5f, 0.46f}, 0.40f);
    shadow(p, ball, {0.0f, 0.05f});
    p.fill(ball, vertical(kWhite, {0.80f, 0.80f, 0.84f}, 0.1f, 0.9f));
    gloss(p, ball, {0.38f, 0.30f}, 0.14f, 0.7f);
    p.outline(ball, 0.03f, kBlack, 0.22f);
}

// A done mark: a white check on a green badge.
constexpr Rgb kGreenLight{0.48f, 0.88f, 0.36f}, kGreen{0.20f, 0.66f, 0.22f};
constexpr Rgb kGreenRim{0.10f, 0.42f, 0.14f};

void tick(Painting& p) {
    const Distance badge = circle({0.5f, 0.48f}, 0.42f);
    shadow(p, badge);
    p.fill(badge, vertical(kGreenLight, kGreen, 0.1f, 0.9f));
    p.outline(badge, 0.035f, kGreenRim);
    const Distance check = stroke({{0.29f, 0.50f}, {0.44f, 0.65f}, {0.72f, 0.34f}}, 0.11f);
    p.fill(shifted(check, {0.0f, 0.02f}), kGreenRim, 0.6f);
    p.fill(check, kWhite);
}

// A window's panel: a rounded white sheet (tinted) with a light top edge and a soft shadow;
// drawn in nine slices, so its corners keep their size on any panel.
void panel(Painting& p) {
    const Distance sheet = rounded_box({0.5f, 0.47f}, {0.44f, 0.42f}, 0.20f);
    shadow(p, sheet, {0.0f, 0.04f});
    p.fill(sheet, vertical(kWhite, {0.93f, 0.93f, 0.95f}, 0.1f, 0.9f));
    p.fill(subtract(grown(sheet, -0.02f), shifted(sheet, {0, 0.03f})), kWhite, 0.9f);
    p.outline(sheet, 0.02f, kBlack, 0.15f);
}

Distance unite(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

// Close enough to the true distance for a one-pixel edge on shapes this round.
Distance ellipse(glm::vec2 c, glm::vec2 r) {
    return [=](glm::vec2 p) { return (glm::length((p - c) / r) - 1.0f) * std::min(r.x, r.y); };
}

void paw(Painting& p) {
    Distance print = ellipse({0.5f, 0.66f}, {0.24f, 0.20f});
    for (glm::vec2 toe : {glm::vec2{0.20f, 0.40f}, {0.38f, 0.24f}, {0.62f, 0.24f}, {0.80f, 0.40f}})
        print = unite(print, ellipse(toe, {0.105f, 0.125f}));
    p.fill(print, kWhite, 1.0f, 0.18f);
    p.outline(print, 0.035f, kInk, 0.55f);
}

void fish(Painting& p) {
    const Distance tail = polygon({{0.30f, 0.52f}, {0.06f, 0.28f}, {0.12f, 0.52f}, {0.06f, 0.76f}});
    const Distance fin = polygon({{0.42f, 0.34f}, {0.52f, 0.16f}, {0.64f, 0.34f}});
    const Distance body = ellipse({0.56f, 0.52f}, {0.36f, 0.22f});
    const Distance whole = unite(unite(tail, fin), body);
    p.fill(whole, kWhite, 1.0f, 0.2f);
    p.outline(whole, 0.035f, kInk, 0.6f);
    // A smile of a gill and a bright eye: a fish that wants to be caught.
    p.outline(ellipse({0.50f, 0.52f}, {0.05f, 0.13f}), 0.025f, kInk, 0.35f);
    p.fill(circle({0.76f, 0.46f}, 0.055f), kWhite);
    p.fill(circle({0.77f, 0.46f}, 0.03f), kInk);
}

void ball(Painting& p) {
    // A beach ball: six wedges round a cap, white ones taking the sprite's colour.
    constexpr float kPi = std::numbers::pi_v<float>;
    const glm::vec2 c{0.5f, 0.5f};
    const Distance round = circle(c, 0.45f);
    p.fill(round, kWhite, 1.0f, 0.15f);
    const Rgb colours[] = {{0.96f, 0.32f, 0.30f}, {1.0f, 0.80f, 0.18f}, {0.25f, 0.58f, 0.95f}};
    for (int i = 0; i < 3; ++i) {
        const float a = -kPi / 2 + float(i) * 2 * kPi / 3;
        const float b = a + kPi / 3;
        const Distance wedge = polygon({c, c + 0.8f * glm::vec2(std::cos(a), std::sin(a)),
                                        c + 0.8f * glm::vec2(std::cos(b), std::sin(b))});
        p.fill(intersect(round, wedge), colours[i], 1.0f, 0.15f);
    }
    p.fill(circle(c, 0.08f), kWhite);
    p.fill(ellipse({0.36f, 0.28f}, {0.09f, 0.05f}), kWhite, 0.7f);
    p.outline(round, 0.035f, kInk, 0.5f);
}

void heart(Painting& p) {
    const Distance lobes = unite(circle({0.32f, 0.38f}, 0.2f), circle({0.68f, 0.38f}, 0.2f));
    const Distance point = polygon({{0.135f, 0.44f}, {0.5f, 0.88f}, {0.865f, 0.44f}, {0.5f, 0.3f}});
    const Distance whole = unite(lobes, point);
    p.fill(whole, kWhite, 1.0f, 0.2f);
    p.outline(whole, 0.035f, kInk, 0.45f);
    p.fill(ellipse({0.30f, 0.32f}, {0.07f, 0.045f}), kWhite, 0.8f);
}

struct Named {
    std::string_view name;
    void (*paint)(Painting&);
    float aspect = 1.0f;  // width over height
    // Nine slices: the corners' share of the image height (0: stretched whole), and the most
    // reference pixels a corner may take on screen (0: as large as the shape allows).
    float slice = 0.0f;
    float slice_max = 0.0f;
};

constexpr Named kImages[] = {
    {"Star Center", star_center},       {"Star Empty", star_empty},
    {"Coin", coin},                     {"Lock", lock},
    {"Stick Base", stick_base},         {"Stick Knob", stick_knob},
    {"Tick", tick},                     {"Panel", panel, 1.0f, 0.32f, 40.0f},
    {"Button", button, kButtonAspect, 0.5f}, {"Button Round", button_round, 1.0f, 0.5f},
    {"Arrow Left", arrow_left},         {"Arrow Right", arrow_right},
    {"Paw", paw},                       {"Fish", fish},
    {"Ball", ball},                     {"Heart", heart},
};

const Named* find(std::string_view name) {
    for (const Named& n : kImages)
        if (n.name == name) return &n;
    return nullptr;
}

}  // namespace

Image SpriteLibrary::generate(std::string_view name, int size) {
    const Named* n = find(name);
    if (!n || size <= 0) return {};
    Painting p(int(std::lround(float(size) * n->aspect)), size);
    n->paint(p);
    return p.image();
}

bool SpriteLibrary::knows(std::string_view name) {
    return find(name) != nullptr;
}

SpriteSlice SpriteLibrary::slice_of(std::string_view name) {
    const Named* n = find(name);
    if (!n) return {};
    return {n->slice, n->slice_max, n->aspect};
}

std::vector<std::string> SpriteLibrary::names() {
    std::vector<std::string> out;
    for (const Named& n : kImages)
        out.emplace_back(n.name);
    return out;
}

const Image& SpriteLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
    Image img = generate(name);
    if (img.empty())
        Log::write("interface: no sprite image called \"" + std::string(name) +
                   "\", drawn as a flat colour");
    return *cache_.emplace(std::string(name), std::make_unique<Image>(std::move(img)))
                .first->second;
}

}  // namespace engine

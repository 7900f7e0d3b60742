// Sprite images drawn from signed distances: each shape is laid over the last with its edge
// smoothed over one pixel, so the images stay clean when the interface scales them.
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

// Distance from a point (unit coordinates: 0 to 1 down, the same unit across, y down) to a
// shape's edge, negative inside.
using Distance = std::function<float(glm::vec2)>;

class Painting {
  public:
    Painting(int width, int height)
        : w_(width), h_(height), px_(std::size_t(width) * std::size_t(height)) {}

    // Lays `shape` over what is there in `c`; `shade` (0 to 1 down the image) darkens it.
    void fill(const Distance& shape, Rgb c, float alpha = 1.0f, float shade = 0.0f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const glm::vec2 p{(float(x) + 0.5f) / float(h_), (float(y) + 0.5f) / float(h_)};
                const float cover = std::clamp(0.5f - shape(p) * float(h_), 0.0f, 1.0f);
                if (cover <= 0) continue;
                const float k = 1.0f - shade * p.y;
                over(px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)],
                     {c.r * k, c.g * k, c.b * k}, alpha * cover);
            }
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

Distance star() {
    std::vector<glm::vec2> v;
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? 0.19f : 0.46f;
        v.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    return polygon(std::move(v));
}

Distance arrow(bool right) {
    std::vector<glm::vec2> v{{0.14f, 0.40f}, {0.52f, 0.40f}, {0.52f, 0.18f}, {0.88f, 0.50f},
                             {0.52f, 0.82f}, {0.52f, 0.60f}, {0.14f, 0.60f}};
    if (!right)
        for (glm::vec2& p : v)
            p.x = 1.0f - p.x;
    return polygon(std::move(v));
}

Distance intersect(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

// ---- The images ------------------------------------------------------------------------------

constexpr Rgb kGold{1.00f, 0.80f, 0.16f}, kGoldEdge{0.78f, 0.46f, 0.04f};
constexpr Rgb kInk{0.15f, 0.12f, 0.25f}, kWhite{1, 1, 1};

void star_center(Painting& p) {
    p.fill(star(), kGold, 1.0f, 0.15f);
    p.outline(star(), 0.045f, kGoldEdge);
}

void star_empty(Painting& p) {
    // A hollow star: dark glass inside a pale rim, so it reads as "not yet" on any panel.
    p.fill(star(), {0.30f, 0.30f, 0.36f}, 0.45f);
    p.outline(star(), 0.045f, {0.72f, 0.72f, 0.78f});
}

void coin(Painting& p) {
    p.fill(circle({0.5f, 0.5f}, 0.44f), kGold, 1.0f, 0.2f);
    p.outline(circle({0.5f, 0.5f}, 0.44f), 0.05f, kGoldEdge);
    p.outline(circle({0.5f, 0.5f}, 0.30f), 0.03f, kGoldEdge, 0.8f);
}

void lock(Painting& p) {
    const Rgb steel{0.62f, 0.66f, 0.74f}, body{0.90f, 0.72f, 0.25f};
    // The shackle: the upper half of a ring standing on the body.
    const Distance ring = [](glm::vec2 q) {
        return std::abs(glm::length(q - glm::vec2(0.5f, 0.42f)) - 0.19f) - 0.055f;
    };
    p.fill(intersect(ring, [](glm::vec2 q) { return q.y - 0.50f; }), steel);
    const Distance box = rounded_box({0.5f, 0.66f}, {0.32f, 0.24f}, 0.07f);
    p.fill(box, body, 1.0f, 0.2f);
    p.outline(box, 0.035f, kGoldEdge);
    p.fill(circle({0.5f, 0.62f}, 0.06f), kInk);
    p.fill(rounded_box({0.5f, 0.72f}, {0.025f, 0.08f}, 0.02f), kInk);
}

// Three times as wide as tall, the shape of most buttons, so that stretching bends its round
// corners little.
constexpr float kButtonAspect = 3.0f;

void button(Painting& p) {
    const Distance box =
        rounded_box({kButtonAspect * 0.5f, 0.5f}, {kButtonAspect * 0.5f - 0.02f, 0.48f}, 0.26f);
    p.fill(box, kWhite, 1.0f, 0.18f);
    p.outline(box, 0.035f, {0, 0, 0}, 0.25f);
}

void button_round(Painting& p) {
    p.fill(circle({0.5f, 0.5f}, 0.47f), kWhite, 1.0f, 0.18f);
    p.outline(circle({0.5f, 0.5f}, 0.47f), 0.035f, {0, 0, 0}, 0.25f);
}

void arrow_left(Painting& p) {
    p.fill(arrow(false), kWhite);
    p.outline(arrow(false), 0.04f, kInk);
}

void arrow_right(Painting& p) {
    p.fill(arrow(true), kWhite);
    p.outline(arrow(true), 0.04f, kInk);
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
};

constexpr Named kImages[] = {
    {"Star Center", star_center},       {"Star Empty", star_empty},
    {"Coin", coin},                     {"Lock", lock},
    {"Button", button, kButtonAspect},  {"Button Round", button_round},
    {"Arrow Left", arrow_left},         {"Arrow Right", arrow_right},
    {"Paw", paw},                       {"Fish", fish},
    {"Ball", ball},                     {"Heart", heart},
};

}  // namespace

Image SpriteLibrary::generate(std::string_view name, int size) {
    for (const Named& n : kImages)
        if (n.name == name && size > 0) {
            Painting p(int(std::lround(float(size) * n.aspect)), size);
            n.paint(p);
            return p.image();
        }
    return {};
}

bool SpriteLibrary::knows(std::string_view name) {
    return std::any_of(std::begin(kImages), std::end(kImages),
                       [&](const Named& n) { return n.name == name; });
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

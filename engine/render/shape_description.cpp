// Reading shape descriptions: words split at spaces, the kind first, then its numbers or points,
// then `key=value` options and flag words in any order. Every number is checked against its
// range here, and the geometry (crossing profiles, bevels wider than the outline) by the
// generators' checks, so a scene is refused at load rather than drawn broken.
#include "engine/render/shape_description.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/render/extruded_shape.h"
#include "engine/render/revolved_shape.h"
#include "engine/render/swept_shape.h"

namespace engine {

namespace {

// is_shape_description() matches against this list and parse_shape() prints it for an unknown
// kind. The dispatch in parse_shape() names the kinds again, so a new kind has to be added in both
// places.
constexpr std::string_view kKinds[] = {"rounded_box",     "lathe",          "extrude",
                                       "sweep",           "superellipsoid", "tapered_capsule",
                                       "rounded_cylinder"};

// The shortest text that reads back as the same float, whatever the locale: 0.1f gives "0.1".
// Minus zero is written as "0", so that both zeros produce the same description.
std::string fmt(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    return s == "-0" ? "0" : s;
}

// No space after the comma: Reader splits words at spaces, and a point has to stay one word to be
// read back.
std::string fmt(glm::vec2 p) {
    return fmt(p.x) + "," + fmt(p.y);
}

std::string fmt(glm::vec3 p) {
    return fmt(p.x) + "," + fmt(p.y) + "," + fmt(p.z);
}

// Takes the word only when all of it is a number: "1.5m" is refused, and so is "1e50", which
// overflows a float. from_chars knows no leading plus, so one is dropped first; it does accept
// "inf" and "nan", which isfinite() turns away.
bool to_float(std::string_view s, float& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Judged by the comma alone, so "a,b" counts as a point and is then refused by Reader::point()
// with a message that quotes it. The test for "=" keeps "path=0,0,0" an option.
bool is_point(std::string_view w) {
    return w.find(',') != std::string_view::npos && w.find('=') == std::string_view::npos;
}

// The words of one description, read front to back; the first fault is kept.
class Reader {
  public:
    // The words are views into `text`, which has to outlive the reader. `error` is the caller's
    // string and doubles as the reader's state: it must be empty at the start, or ok() is false
    // from the beginning.
    Reader(std::string_view text, std::string& error) : error_(error) {
        std::size_t i = 0;
        while (i < text.size()) {
            // isspace() is undefined for negative values, which a plain char may hold for bytes
            // above 127, hence the cast.
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            std::size_t j = i;
            while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
                ++j;
            // After trailing spaces i and j both stand at the end, and no empty word is stored.
            if (j > i) words_.push_back(text.substr(i, j - i));
            i = j;
        }
    }

    // Returns false in every case, so that a reader can end with `return r.fail(...)`. A later
    // fault does not replace the first, which is the one the user has to mend.
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = kind_ + ": " + why;
        return false;
    }
    bool ok() const { return error_.empty(); }
    bool empty() const { return words_.empty(); }
    // Needs at least one word. Called before anything that may fail, since kind_ is put in front
    // of each message.
    std::string_view kind() {
        kind_ = std::string(words_.front());
        next_ = 1;
        return words_.front();
    }

    bool more() const { return next_ < words_.size(); }
    // Neither peek() nor take() checks the end; more() has to be true before either is called.
    std::string_view peek() const { return words_[next_]; }
    std::string_view take() { return words_[next_++]; }

    // A positional number in [lo, hi]; `low_open` excludes lo itself.
    bool number(const char* what, float& out, float lo, float hi, bool low_open = true) {
        // A word with "=" means the options have begun, so the number was left out; it is reported
        // as missing rather than as a bad number.
        if (!more() || peek().find('=') != std::string_view::npos)
            return fail(std::string("missing ") + what);
        return check(what, take(), out, lo, hi, low_open);
    }
    // `what` ends in "=" for an option and is a plain name for a positional number, which gives
    // "radius=3 is outside" and "width 3 is outside" from the same code. The bracket in the
    // message follows low_open: "(0, 5]" refuses 0 and "[0, 5]" takes it. `out` may already be
    // overwritten when this fails.
    bool check(const std::string& what, std::string_view w, float& out, float lo, float hi,
               bool low_open = true) {
        const std::string said = what + (what.back() == '=' ? "" : " ");
        if (!to_float(w, out)) return fail(said + "\"" + std::string(w) + "\" is not a number");
        if (out < lo || (low_open && out == lo) || out > hi)
            return fail(said + std::string(w) + " is outside " + (low_open ? "(" : "[") + fmt(lo) +
                        ", " + fmt(hi) + "]");
        return true;
    }
    // The whole word has to be digits with at most a minus in front: "12.0" and "+12" are refused
    // here. A value too large for an int also ends in the "not a whole number" message.
    bool whole(const std::string& what, std::string_view w, int& out, int lo, int hi) {
        const auto r = std::from_chars(w.data(), w.data() + w.size(), out);
        const std::string said = what + (what.back() == '=' ? "" : " ");
        if (r.ec != std::errc() || r.ptr != w.data() + w.size())
            return fail(said + "\"" + std::string(w) + "\" is not a whole number");
        if (out < lo || out > hi)
            return fail(said + std::string(w) + " is outside " + std::to_string(lo) + " to " +
                        std::to_string(hi));
        return true;
    }
    bool whole(const char* what, int& out, int lo, int hi) {
        if (!more() || peek().find('=') != std::string_view::npos)
            return fail(std::string("missing ") + what);
        return whole(what, take(), out, lo, hi);
    }

    // "x,y" or "x,y,z" (n coordinates), each within the size limit; `mark` allows a trailing
    // "!" and reports it.
    bool point(const std::string& what, std::string_view w, int n, float* out, bool* mark) {
        // Where no mark is wanted the "!" stays on the word, and the last coordinate then fails as
        // a number.
        if (mark) *mark = !w.empty() && w.back() == '!';
        if (mark && *mark) w.remove_suffix(1);
        int k = 0;
        std::size_t at = 0;
        while (true) {
            const std::size_t comma = w.find(',', at);
            // Without a further comma the length is still a huge number, and substr() cuts it to
            // the end of the word.
            const std::string_view part = w.substr(at, comma - at);
            // k == n is tested first, so `out` is never written past its n places: with n = 2,
            // "1,2,3" stops here at the third part, while "1" leaves the loop with k = 1 and fails
            // the count below.
            if (k == n || !to_float(part, out[k]))
                return fail(what + " \"" + std::string(w) + "\" is not " + std::to_string(n) +
                            " numbers joined by commas");
            if (std::abs(out[k]) > kMaxShapeSize)
                return fail(what + " \"" + std::string(w) + "\" reaches past " +
                            fmt(kMaxShapeSize) + " m");
            ++k;
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
        if (k != n)
            return fail(what + " \"" + std::string(w) + "\" is not " + std::to_string(n) +
                        " numbers joined by commas");
        return true;
    }

    // Reads the remaining words as options: `key=value` handled by `keys`, bare words by
    // `flags`; `points` takes the point words after a key that lists points (path=).
    using KeyFn = std::function<bool(std::string_view value)>;
    // Goes on to the last word or the first fault. For "path=0,0,0 1,0,0 smooth" the key's handler
    // gets "0,0,0", `listed` gets "1,0,0", and "smooth" comes round the outer loop as a flag. Keys
    // may be given once, while a repeated flag just runs its handler again.
    bool options(const std::map<std::string_view, KeyFn>& keys,
                 const std::map<std::string_view, std::function<void()>>& flags,
                 std::string_view listing_key = {},
                 const std::function<bool(std::string_view)>& listed = {}) {
        while (ok() && more()) {
            const std::string_view w = take();
            const std::size_t eq = w.find('=');
            if (eq == std::string_view::npos) {
                auto f = flags.find(w);
                if (f == flags.end())
                    return fail("unknown word \"" + std::string(w) + "\"" + choices(keys, flags));
                f->second();
                continue;
            }
            // The value may be empty. Number handlers refuse that; path= accepts it, with its
            // points in the words that follow.
            const std::string_view key = w.substr(0, eq), value = w.substr(eq + 1);
            auto k = keys.find(key);
            if (k == keys.end())
                return fail("unknown keyword \"" + std::string(key) + "\"" + choices(keys, flags));
            // insert() reports false for a key that is already in the set.
            if (!seen_.insert(std::string(key)).second)
                return fail("\"" + std::string(key) + "\" given twice");
            if (!k->second(value)) return false;
            // With the default empty listing_key this never matches, since no table here has an
            // empty key and unknown ones were refused above; the empty `listed` is therefore not
            // called.
            if (key == listing_key)
                while (ok() && more() && is_point(peek()))
                    if (!listed(take())) return false;
        }
        return ok();
    }

  private:
    // The list for an error message, such as " (radius=, segments=)": keys first, then flags, each
    // in alphabetical order because the maps are sorted.
    static std::string choices(const std::map<std::string_view, KeyFn>& keys,
                               const std::map<std::string_view, std::function<void()>>& flags) {
        std::string s;
        for (const auto& [k, _] : keys)
            s += (s.empty() ? "" : ", ") + std::string(k) + "=";
        for (const auto& [f, _] : flags)
            s += (s.empty() ? "" : ", ") + std::string(f);
        return " (" + s + ")";
    }

    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
    std::string kind_;
    std::string& error_;
    std::set<std::string> seen_;
};

// Segments round a circle as the generators use them: a multiple of 4, at least 8.
int around(int segments) {
    // Adding 3 before the whole-number division rounds up: 10 gives 13 / 4 * 4 = 12, 16 stays 16,
    // and anything below 8 becomes 8.
    return (std::max(segments, 8) + 3) / 4 * 4;
}

// The handler keeps references to the reader and to `out`, so it may only be used while both live,
// as it is inside the options() call it is made for.
Reader::KeyFn whole_key(Reader& r, const char* key, int& out, int lo, int hi) {
    return [&r, key, &out, lo, hi](std::string_view v) {
        return r.whole(std::string(key) + "=", v, out, lo, hi);
    };
}

Reader::KeyFn float_key(Reader& r, const char* key, float& out, float lo, float hi,
                        bool low_open = false) {
    // low_open is false by default here, unlike for positional numbers: bevel=0 or radius=0 is a
    // valid choice, a width of 0 is not.
    return [&r, key, &out, lo, hi, low_open](std::string_view v) {
        return r.check(std::string(key) + "=", v, out, lo, hi, low_open);
    };
}

// The words are those caps_key() reads, so the finished text can be parsed again.
std::string caps_text(bool first, bool last) {
    return first && last ? "both" : first ? "first" : last ? "last" : "none";
}

bool read_rounded_box(Reader& r, RoundedBoxShape& s, std::string& text, int& triangles) {
    // The && chain stops at the first bad number, so later ones are not taken from the wrong
    // words. Its result is dropped; r.ok() tells whether it got through.
    r.number("width", s.size.x, 0, kMaxShapeSize) &&
        r.number("height", s.size.y, 0, kMaxShapeSize) &&
        r.number("depth", s.size.z, 0, kMaxShapeSize);
    if (!r.ok()) return false;
    const float half = std::min({s.size.x, s.size.y, s.size.z}) * 0.5f;
    // The default radius is cut to what a thin box can hold: sides 2, 1 and 0.5 allow 0.25. A
    // radius given by hand is not cut but refused when it goes past that.
    s.radius = std::min(s.radius, half);
    if (!r.options({{"radius", float_key(r, "radius", s.radius, 0, half)},
                    {"segments", whole_key(r, "segments", s.segments, 1, kMaxShapeSteps)}},
                   {}))
        return false;
    // The halving rounds up, so 3 and 4 segments both give 6 knots. The count is then 12 * 5 * 5 =
    // 300: six faces of 5 × 5 squares, two triangles each.
    const int knots = 2 * ((s.segments + 1) / 2) + 2;
    triangles = 12 * (knots - 1) * (knots - 1);
    // Every option is written out in a fixed order, defaults included, so descriptions that differ
    // only in spacing, option order or omitted defaults get the same text.
    text = "rounded_box " + fmt(s.size.x) + " " + fmt(s.size.y) + " " + fmt(s.size.z) +
           " radius=" + fmt(s.radius) + " segments=" + std::to_string(s.segments);
    return true;
}

bool read_superellipsoid(Reader& r, SuperellipsoidShape& s, std::string& text, int& triangles) {
    r.number("width", s.size.x, 0, kMaxShapeSize) &&
        r.number("height", s.size.y, 0, kMaxShapeSize) &&
        r.number("depth", s.size.z, 0, kMaxShapeSize);
    if (!r.ok()) return false;
    bool vertical = false;
    float round_v = 0;
    if (!r.options({{"round", float_key(r, "round", s.round, 0.05f, 2.0f)},
                    {"round_v",
                     [&](std::string_view v) {
                         vertical = true;
                         return r.check("round_v=", v, round_v, 0.05f, 2.0f, false);
                     }},
                    {"segments", whole_key(r, "segments", s.segments, 8, kMaxShapeSegments)}},
                   {}))
        return false;
    // Settled after all options are read, because round_v= may come before round=. Without it the
    // vertical roundness follows `round`, whether that was given or is the default.
    s.round_v = vertical ? round_v : s.round;
    // The rounded segment count is used, while the text keeps the number as given: 10 segments
    // count as 12 * 12 = 144 triangles.
    triangles = around(s.segments) * around(s.segments);
    text = "superellipsoid " + fmt(s.size.x) + " " + fmt(s.size.y) + " " + fmt(s.size.z) +
           " round=" + fmt(s.round) + " round_v=" + fmt(s.round_v) +
           " segments=" + std::to_string(s.segments);
    return true;
}

bool read_tapered_capsule(Reader& r, TaperedCapsuleShape& s, std::string& text, int& triangles) {
    r.number("length", s.length, 0, kMaxShapeSize) &&
        r.number("bottom radius", s.bottom, 0, kMaxShapeSize) &&
        r.number("top radius", s.top, 0, kMaxShapeSize);
    if (!r.ok()) return false;
    // The length takes in both round ends, and the factor asks for a little more than twice the
    // larger radius: radii 0.5 and 0.3 need more than 1.001, so a length of exactly 1 is refused.
    if (s.length <= 2.0f * std::max(s.bottom, s.top) * 1.001f)
        return r.fail("length " + fmt(s.length) + " leaves no room between the ends (more than " +
                      fmt(2.0f * std::max(s.bottom, s.top)) + " needed)");
    if (!r.options({{"segments", whole_key(r, "segments", s.segments, 8, kMaxShapeSegments)}}, {}))
        return false;
    // 16 segments give 2 * 16 * (16 + 4) = 640.
    triangles = 2 * around(s.segments) * (around(s.segments) + 4);
    text = "tapered_capsule " + fmt(s.length) + " " + fmt(s.bottom) + " " + fmt(s.top) +
           " segments=" + std::to_string(s.segments);
    return true;
}

bool read_rounded_cylinder(Reader& r, RoundedCylinderShape& s, std::string& text, int& triangles) {
    r.number("diameter", s.diameter, 0, kMaxShapeSize) &&
        r.number("height", s.height, 0, kMaxShapeSize);
    if (!r.ok()) return false;
    // The rounding can be no larger than half the diameter or half the height, whichever is less.
    // As for the box, the default is cut to this and a given radius is checked against it.
    const float most = std::min(s.diameter, s.height) * 0.5f;
    s.radius = std::min(s.radius, most);
    if (!r.options({{"radius", float_key(r, "radius", s.radius, 0, most)},
                    {"segments", whole_key(r, "segments", s.segments, 8, kMaxShapeSegments)}},
                   {}))
        return false;
    // 16 segments give 2 * 16 * (4 + 6) = 320.
    triangles = 2 * around(s.segments) * (around(s.segments) / 4 + 6);
    text = "rounded_cylinder " + fmt(s.diameter) + " " + fmt(s.height) +
           " radius=" + fmt(s.radius) + " segments=" + std::to_string(s.segments);
    return true;
}

// `ends` tells whether the two ends can be capped separately. The lathe passes two flags and true;
// the sweep passes one flag for both and false.
Reader::KeyFn caps_key(Reader& r, bool& first, bool& last, bool ends) {
    return [&r, &first, &last, ends](std::string_view v) {
        if (v == "both" || v == "none" || (ends && (v == "first" || v == "last"))) {
            // When `first` and `last` are the same variable the second line overwrites the first.
            // That does no harm, as only "both" and "none" get here then, and both lines give the
            // same value for those.
            first = v == "both" || v == "first";
            last = v == "both" || v == "last";
            return true;
        }
        return r.fail("caps=" + std::string(v) + ": say both" +
                      std::string(ends ? ", none, first or last" : " or none"));
    };
}

bool read_lathe(Reader& r, LatheShape& s, std::string& text, int& triangles) {
    while (r.more() && is_point(r.peek())) {
        // Checked before the word is taken, so a profile of exactly kMaxShapePoints points still
        // passes.
        if (int(s.points.size()) == kMaxShapePoints)
            return r.fail("more than " + std::to_string(kMaxShapePoints) + " points");
        float p[2];
        bool mark = false;
        const std::string what = "point " + std::to_string(s.points.size() + 1);
        if (!r.point(what, r.take(), 2, p, &mark)) return false;
        // A radius of 0 is allowed: the point then lies on the axis.
        if (p[0] < 0) return r.fail(what + " has a negative radius");
        s.points.push_back({p[0], p[1]});
        // `sharp` grows together with `points`; the text below reads both by the same index.
        s.sharp.push_back(mark);
    }
    if (s.points.size() < 2) return r.fail("a profile needs at least 2 points (radius,height)");
    if (!r.options({{"segments", whole_key(r, "segments", s.segments, 8, kMaxShapeSegments)},
                    {"crease", float_key(r, "crease", s.crease, 0, 180)},
                    {"caps", caps_key(r, s.cap_first, s.cap_last, true)}},
                   {}))
        return false;
    // The profile's geometry is checked last, once the options are known; an empty string means it
    // is fine.
    if (const std::string why = check_lathe(s); !why.empty()) return r.fail(why);
    // Three points and 16 segments give 2 * 16 * (2 * 3 + 1) = 224.
    triangles = 2 * around(s.segments) * (2 * int(s.points.size()) + 1);
    text = "lathe";
    for (std::size_t i = 0; i < s.points.size(); ++i)
        text += " " + fmt(s.points[i]) + (s.sharp[i] ? "!" : "");
    text += " segments=" + std::to_string(s.segments) + " crease=" + fmt(s.crease) +
            " caps=" + caps_text(s.cap_first, s.cap_last);
    return true;
}

bool read_extrude(Reader& r, ExtrudeShape& s, std::string& text, int& triangles) {
    if (!r.more())
        return r.fail("missing the outline (star, heart, bone, polygon, rect, frame, points)");
    const std::string_view kind = r.take();
    std::string head = "extrude " + std::string(kind);
    // Numbers go into s.args in the order they are read, so their meaning depends on the outline:
    // args[0] is the length of a bone but the point count of a star. A failed read adds nothing,
    // which leaves args shorter than the outline needs.
    auto num = [&](const char* what, float lo = 0) {
        float v = 0;
        if (!r.number(what, v, lo, kMaxShapeSize)) return false;
        s.args.push_back(v);
        head += " " + fmt(v);
        return true;
    };
    auto count = [&](const char* what, int lo, int hi) {
        int n = 0;
        if (!r.whole(what, n, lo, hi)) return false;
        // args holds floats only, so the count is stored as one; the text takes the whole number.
        s.args.push_back(float(n));
        head += " " + std::to_string(n);
        return true;
    };
    if (kind == "star") {
        s.outline = OutlineKind::Star;
        // Half the limit, because each point of a star takes two corners of the outline, an outer
        // and an inner one.
        count("points", 3, kMaxShapePoints / 2) && num("outer radius") && num("inner radius");
        // r.ok() has to come first: after a failed read args[2] may not exist.
        if (r.ok() && s.args[2] >= s.args[1])
            return r.fail("the inner radius must be below the outer");
    } else if (kind == "heart") {
        s.outline = OutlineKind::Heart;
        num("width");
    } else if (kind == "bone") {
        s.outline = OutlineKind::Bone;
        num("length") && num("width");
        // Exactly 1.5 times is enough: length 3 with width 2 passes.
        if (r.ok() && s.args[0] < s.args[1] * 1.5f)
            return r.fail("a bone is at least 1.5 times as long as it is wide");
    } else if (kind == "polygon") {
        s.outline = OutlineKind::Polygon;
        count("sides", 3, kMaxShapePoints) && num("radius");
    } else if (kind == "rect") {
        s.outline = OutlineKind::Rect;
        num("width") && num("height");
    } else if (kind == "frame") {
        s.outline = OutlineKind::Frame;
        num("width") && num("height") && num("border");
        // The border is taken off on both sides: a width of 1 with border 0.5 leaves nothing and
        // is refused, while 0.4 leaves an opening of 0.2.
        if (r.ok() && s.args[2] * 2.0f >= std::min(s.args[0], s.args[1]))
            return r.fail("the border leaves no opening");
    } else if (kind == "points") {
        s.outline = OutlineKind::Points;
        while (r.more() && is_point(r.peek())) {
            if (int(s.points.size()) == kMaxShapePoints)
                return r.fail("more than " + std::to_string(kMaxShapePoints) + " points");
            float p[2];
            // No mark is asked for, so a "!" that a lathe's profile would accept is an error in an
            // outline.
            if (!r.point("point " + std::to_string(s.points.size() + 1), r.take(), 2, p, nullptr))
                return false;
            s.points.push_back({p[0], p[1]});
            head += " " + fmt(s.points.back());
        }
        if (s.points.size() < 3) return r.fail("an outline needs at least 3 points (x,y)");
    } else {
        return r.fail("unknown outline \"" + std::string(kind) +
                      "\" (star, heart, bone, polygon, rect, frame, points)");
    }
    // Catches the failed numbers of the branches above, which drop the results of num() and
    // count().
    if (!r.ok()) return false;
    // Depth is the one option here that may not be 0.
    if (!r.options({{"depth", float_key(r, "depth", s.depth, 0, kMaxShapeSize, true)},
                    {"bevel", float_key(r, "bevel", s.bevel, 0, kMaxShapeSize)},
                    {"round", float_key(r, "round", s.round, 0, kMaxShapeSize)},
                    {"segments", whole_key(r, "segments", s.segments, 1, kMaxShapeSteps)},
                    {"crease", float_key(r, "crease", s.crease, 0, 180)}},
                   {}))
        return false;
    // Compared only after the options, since depth= and bevel= may come in either order. With
    // depth 0.2 a bevel of 0.1 is already too much.
    if (s.bevel * 2.0f >= s.depth)
        return r.fail("bevel=" + fmt(s.bevel) + " is not below half the depth");
    // The check also fills in the triangle count, so no formula for it is needed here.
    if (const std::string why = check_extrude(s, &triangles); !why.empty()) return r.fail(why);
    text = head + " depth=" + fmt(s.depth) + " bevel=" + fmt(s.bevel) + " round=" + fmt(s.round) +
           " segments=" + std::to_string(s.segments) + " crease=" + fmt(s.crease);
    return true;
}

bool read_sweep(Reader& r, SweepShape& s, std::string& text, int& triangles) {
    if (!r.more()) return r.fail("missing the profile (circle, rect, rounded_rect)");
    const std::string_view kind = r.take();
    std::string head = "sweep " + std::string(kind);
    auto num = [&](const char* what) {
        float v = 0;
        if (!r.number(what, v, 0, kMaxShapeSize)) return false;
        s.args.push_back(v);
        head += " " + fmt(v);
        return true;
    };
    if (kind == "circle") {
        s.profile = ProfileKind::Circle;
        num("radius");
    } else if (kind == "rect") {
        s.profile = ProfileKind::Rect;
        num("width") && num("height");
    } else if (kind == "rounded_rect") {
        s.profile = ProfileKind::RoundedRect;
        num("width") && num("height") && num("corner radius");
        // Exactly half is allowed, unlike a frame's border: a 1 × 1 profile may have corners of
        // radius 0.5.
        if (r.ok() && s.args[2] * 2.0f > std::min(s.args[0], s.args[1]))
            return r.fail("the corner radius is more than half the width or height");
    } else {
        return r.fail("unknown profile \"" + std::string(kind) + "\" (circle, rect, rounded_rect)");
    }
    if (!r.ok()) return false;
    // Notes that the key was there at all, so that a missing path= and a path with too few points
    // get different messages.
    bool path = false;
    // Serves both the value attached to path= and the point words after it, so the limit and the
    // numbering in messages run across the two.
    auto add_point = [&](std::string_view w) {
        if (int(s.path.size()) == kMaxShapePoints)
            return r.fail("a path of more than " + std::to_string(kMaxShapePoints) + " points");
        float p[3];
        if (!r.point("path point " + std::to_string(s.path.size() + 1), w, 3, p, nullptr))
            return false;
        s.path.push_back({p[0], p[1], p[2]});
        return true;
    };
    if (!r.options({{"path",
                     [&](std::string_view v) {
                         path = true;
                         // Allows "path= 0,0,0 1,0,0", where a space follows the equals sign.
                         return v.empty() || add_point(v);
                     }},
                    {"segments", whole_key(r, "segments", s.segments, 8, kMaxShapeSegments)},
                    {"steps", whole_key(r, "steps", s.steps, 1, kMaxShapeSteps)},
                    {"caps", caps_key(r, s.caps, s.caps, false)}},
                   {{"smooth", [&] { s.smooth = true; }}, {"loop", [&] { s.loop = true; }}}, "path",
                   add_point))
        return false;
    if (!path) return r.fail("missing path=x,y,z x,y,z ...");
    // Has to wait until here, because the word "loop" may come after the points.
    if (s.path.size() < (s.loop ? 3u : 2u))
        return r.fail(std::string("a ") + (s.loop ? "loop" : "path") + " needs at least " +
                      (s.loop ? "3" : "2") + " points");
    if (const std::string why = check_sweep(s, &triangles); !why.empty()) return r.fail(why);
    text = head + " path=";
    for (std::size_t i = 0; i < s.path.size(); ++i)
        text += (i ? " " : "") + fmt(s.path[i]);
    // A loop has no ends to close, so its caps are written as "none" even after caps=both.
    text += std::string(s.smooth ? " smooth" : "") + (s.loop ? " loop" : "") +
            " segments=" + std::to_string(s.segments) + " steps=" + std::to_string(s.steps) +
            " caps=" + (s.caps && !s.loop ? "both" : "none");
    // Brings the shape in line with the text just written. This follows check_sweep(), which still
    // sees the caps as they were given.
    if (s.loop) s.caps = false;
    return true;
}

}  // namespace

// Looks at the first word alone and checks nothing after it: "lathe" is true even without points,
// "lathes" is false. Whether the rest can be read is for parse_shape() to find out.
bool is_shape_description(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    // For a single word find_first_of() gives npos, and substr() then takes all that is left.
    const std::string_view first = text.substr(0, text.find_first_of(" \t\r\n"));
    return std::find(std::begin(kKinds), std::end(kKinds), first) != std::end(kKinds);
}

std::optional<ShapeDescription> parse_shape(std::string_view text, std::string& error) {
    // A message left from an earlier call would make the reader fail at once, as it takes an empty
    // error for success.
    error.clear();
    Reader r(text, error);
    if (r.empty()) {
        error = "an empty shape description";
        return std::nullopt;
    }
    const std::string_view kind = r.kind();
    ShapeDescription d;
    bool ok = false;
    // Starts from a shape with its defaults, lets the kind's reader change it and then moves it
    // into d. This happens after a failure too, but d is dropped then.
    auto read = [&](auto shape, auto fn) {
        ok = fn(r, shape, d.text, d.triangles);
        d.shape = std::move(shape);
    };
    if (kind == "rounded_box")
        read(RoundedBoxShape{}, read_rounded_box);
    else if (kind == "lathe")
        read(LatheShape{}, read_lathe);
    else if (kind == "extrude")
        read(ExtrudeShape{}, read_extrude);
    else if (kind == "sweep")
        read(SweepShape{}, read_sweep);
    else if (kind == "superellipsoid")
        read(SuperellipsoidShape{}, read_superellipsoid);
    else if (kind == "tapered_capsule")
        read(TaperedCapsuleShape{}, read_tapered_capsule);
    else if (kind == "rounded_cylinder")
        read(RoundedCylinderShape{}, read_rounded_cylinder);
    else {
        std::string all;
        for (std::string_view k : kKinds)
            all += (all.empty() ? "" : ", ") + std::string(k);
        error = "unknown shape \"" + std::string(kind) + "\" (" + all + ")";
        return std::nullopt;
    }
    // Either sign of failure is enough, and the fallback message below makes sure that nullopt
    // comes with a reason.
    if (!ok || !error.empty()) {
        if (error.empty()) error = std::string(kind) + ": not understood";
        return std::nullopt;
    }
    return d;
}

}  // namespace engine

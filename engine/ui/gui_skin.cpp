// The built-in look and skin files.
#include "engine/ui/gui_skin.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

namespace {

// Holds the built-in styles and changes them from JSON. from_file parses a file, starts from a
// fresh built-in skin and passes the content to apply_json, which reads each style into a copy
// through read_style and stores it with set_style. Failures travel up as false with a reason, and
// each level puts its own place in front. Lookups by name fall back to "label", so that style must
// exist from the constructor on.
GuiStyle make(std::string name, UiAlign align, UiEdges pad, Color bg, Color hover, Color active) {
    GuiStyle s;
    s.name = std::move(name);
    s.alignment = align;
    s.padding = pad;
    s.background = bg;
    s.hover_background = hover;
    s.active_background = active;
    return s;
}

// Three numbers leave alpha at 1. The result is written only after every element has passed, so a
// failure leaves the old colour. Values are not limited to 0 to 1.
bool read_color(const json& j, Color& out, std::string& why) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return why = "wants [r, g, b] or [r, g, b, a]", false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return why = "wants numbers", false;
        c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// The negated comparison also refuses NaN. The value is stored before the range check, so after a
// failure out may hold the refused number.
bool read_number(const json& j, float& out, std::string& why, float min = 0) {
    if (!j.is_number()) return why = "wants a number", false;
    out = j.get<float>();
    if (!(out >= min)) return why = "must be " + std::to_string(int(min)) + " or more", false;
    return true;
}

// Changes s key by key and stops at the first bad one, with the earlier keys already applied;
// apply_json therefore passes a copy.
bool read_style(const json& j, GuiStyle& s, std::string& place, std::string& why) {
    if (!j.is_object()) return why = "a style is an object", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        // Set before the value is read, so that an error names its key. It stays empty when the
        // style itself is not an object.
        place = k;
        bool ok = true;
        if (k == "font") {
            ok = v.is_string() ? (s.font = v.get<std::string>(), true)
                               : (why = "wants a name", false);
        } else if (k == "font_size") {
            ok = read_number(v, s.font_size, why);
        } else if (k == "bold" || k == "word_wrap") {
            if (!v.is_boolean()) return why = "wants true or false", false;
            (k == "bold" ? s.bold : s.word_wrap) = v.get<bool>();
        } else if (k == "text_color") {
            ok = read_color(v, s.text_color, why);
        } else if (k == "background") {
            ok = read_color(v, s.background, why);
        } else if (k == "hover_background") {
            ok = read_color(v, s.hover_background, why);
        } else if (k == "active_background") {
            ok = read_color(v, s.active_background, why);
        } else if (k == "sprite") {
            ok = v.is_string() ? (s.sprite = v.get<std::string>(), true)
                               : (why = "wants a name", false);
        } else if (k == "alignment") {
            auto a = v.is_string() ? align_from_name(v.get<std::string>()) : std::nullopt;
            // Reached both for a value that is not a string and for a name that align_from_name
            // does not know.
            if (!a)
                return why = "wants an alignment such as \"upper_left\" or \"middle_center\"",
                       false;
            s.alignment = *a;
        } else if (k == "padding") {
            // One number for every side, or [left, right, top, bottom].
            if (v.is_number()) {
                float p = 0;
                ok = read_number(v, p, why);
                s.padding = {p, p, p, p};
            } else if (v.is_array() && v.size() == 4) {
                float p[4];
                // Stops at the first bad side, so why keeps the reason for that one.
                for (int i = 0; i < 4 && ok; ++i)
                    ok = read_number(v[i], p[i], why);
                s.padding = {p[0], p[1], p[2], p[3]};
            } else {
                return why = "wants a number or [left, right, top, bottom]", false;
            }
        } else if (k == "fixed_width") {
            ok = read_number(v, s.fixed_width, why);
        } else if (k == "fixed_height") {
            ok = read_number(v, s.fixed_height, why);
        } else {
            return why = "unknown key", false;
        }
        // Common exit for the branches that report through ok; the others return directly.
        if (!ok) return false;
    }
    return true;
}

}  // namespace

GuiStyle sprite_button_style(std::string name, Color fill, Color ink, float font_size) {
    // Brightens or darkens the colour but leaves alpha alone. A channel of 0.95 times 1.08 would
    // be 1.026 and is capped at 1.
    auto scaled = [&](float f) {
        return Color{std::min(1.0f, fill.r * f), std::min(1.0f, fill.g * f),
                     std::min(1.0f, fill.b * f), fill.a};
    };
    GuiStyle s;
    s.name = std::move(name);
    s.sprite = "Button";
    // With a sprite set, the background colours act as its tint, so the three shades give the
    // button its states without further images.
    s.background = fill;
    s.hover_background = scaled(1.08f);
    s.active_background = scaled(0.85f);
    s.text_color = ink;
    s.font_size = font_size;
    s.bold = true;
    s.alignment = UiAlign::MiddleCenter;
    return s;
}

// These are the names the controls look up, plus the label that unknown names fall back to. Edges
// are given as left, right, top, bottom. Box and window repeat one colour for all three states, so
// they look the same under the pointer.
GuiSkin::GuiSkin() {
    const Color none{0, 0, 0, 0};
    GuiStyle label = make("label", UiAlign::UpperLeft, {2, 2, 2, 2}, none, none, none);
    label.word_wrap = true;
    styles_.push_back(label);
    styles_.push_back(make("box", UiAlign::UpperCenter, {4, 4, 4, 4}, {0, 0, 0, 0.5f},
                           {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}));
    styles_.push_back(make("button", UiAlign::MiddleCenter, {6, 6, 3, 3}, {0.3f, 0.3f, 0.3f, 0.9f},
                           {0.4f, 0.4f, 0.4f, 0.95f}, {0.2f, 0.2f, 0.2f, 1}));
    styles_.push_back(make("textfield", UiAlign::MiddleLeft, {3, 3, 3, 3}, {0.1f, 0.1f, 0.1f, 0.9f},
                           {0.15f, 0.15f, 0.15f, 0.9f}, {0.05f, 0.05f, 0.05f, 1}));
    styles_.push_back(make("window", UiAlign::UpperCenter, {8, 8, 22, 8},
                           {0.12f, 0.12f, 0.14f, 0.92f}, {0.12f, 0.12f, 0.14f, 0.92f},
                           {0.12f, 0.12f, 0.14f, 0.92f}));
    styles_.push_back(make("scrollview", UiAlign::UpperLeft, {0, 0, 0, 0}, none, none, none));
    // The bar's track; its thumb uses hover_background, and active_background while dragged.
    styles_.push_back(make("scrollbar", UiAlign::UpperLeft, {0, 0, 0, 0}, {0, 0, 0, 0.3f},
                           {0.55f, 0.55f, 0.55f, 0.8f}, {0.7f, 0.7f, 0.7f, 0.9f}));
}

// Names match exactly, case included. The pointer leads into styles_, so adding a style may
// invalidate it; the same goes for references from style().
const GuiStyle* GuiSkin::find(std::string_view name) const {
    for (const GuiStyle& s : styles_)
        if (s.name == name) return &s;
    return nullptr;
}

GuiStyle* GuiSkin::find(std::string_view name) {
    for (GuiStyle& s : styles_)
        if (s.name == name) return &s;
    return nullptr;
}

const GuiStyle& GuiSkin::style(std::string_view name) const {
    if (const GuiStyle* s = find(name)) return *s;
    // insert reports true only the first time a name goes in, so a control drawn every frame does
    // not fill the log.
    if (reported_.insert(std::string(name)).second)
        Log::write("interface: no style \"" + std::string(name) + "\"; drawing it as a label");
    // Dereferenced without a test: the constructor adds "label", and set_style only adds or
    // replaces.
    return *find("label");
}

// A replaced style keeps its place in the list, so pointers to it stay valid but show the new
// content.
void GuiSkin::set_style(GuiStyle style) {
    if (GuiStyle* s = find(style.name))
        *s = std::move(style);
    else
        styles_.push_back(std::move(style));
}

// Returns a view into the style's or the skin's own string, valid only while that string lives
// unchanged.
std::string_view GuiSkin::font_of(const GuiStyle& s) const {
    return s.font.empty() ? std::string_view(font) : std::string_view(s.font);
}

float GuiSkin::font_size_of(const GuiStyle& s) const {
    return s.font_size > 0 ? s.font_size : font_size;
}

// Applies keys as it meets them, so those read before an error stay changed. Callers that need all
// or nothing should work on a separate skin, as from_file does.
bool GuiSkin::apply_json(const json& j, std::string& error) {
    if (!j.is_object()) return error = "a skin is an object", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        std::string why;
        if (k == "font") {
            if (!it->is_string()) return error = "font: wants a name", false;
            font = it->get<std::string>();
        } else if (k == "font_size") {
            if (!read_number(*it, font_size, why, 1)) return error = "font_size: " + why, false;
        } else if (k == "styles") {
            if (!it->is_object()) return error = "styles: wants an object of styles by name", false;
            for (auto s = it->begin(); s != it->end(); ++s) {
                // A new style starts from the label's look; a known one changes its own.
                GuiStyle style = find(s.key()) ? *find(s.key()) : *find("label");
                // Needed for a new style, whose copy still carries the name "label" and would
                // otherwise replace the label itself.
                style.name = s.key();
                std::string place;
                // Builds a path for the reason, such as "styles.button.font_size: wants a number".
                // The stored style is untouched at this point.
                if (!read_style(*s, style, place, why))
                    return error = "styles." + s.key() + (place.empty() ? "" : "." + place) + ": " +
                                   why,
                           false;
                set_style(std::move(style));
            }
        } else {
            return error = k + ": unknown key", false;
        }
    }
    return true;
}

std::unique_ptr<GuiSkin> GuiSkin::from_file(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot open";
        return nullptr;
    }
    // The last argument turns exceptions off, so bad syntax gives a discarded value to test for.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return nullptr;
    }
    auto skin = std::make_unique<GuiSkin>();
    std::string why;
    // A failure drops the half-changed skin with its unique_ptr, and the caller gets only the
    // reason.
    if (!skin->apply_json(j, why)) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    return skin;
}

}  // namespace engine

// Draw commands to ImGui draw lists.
#include "engine/ui/ui_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/ui/glyph_set.h"

namespace engine {

// Turns sorted draw commands into a single ImGui draw list and wraps it as draw data for a
// backend. paint() resets the list, walks the commands in order(), cuts each clip to the screen
// and appends rectangles itself, while sprite(), nine_slice() and text() append the rest to the
// same list. The UiDrawList must have been sorted first: without sort() its order() is empty and
// nothing is painted. draw_data(), vertices() and draw_calls() read what the latest paint left
// behind.
struct UiPainter::Impl {
    ImDrawListSharedData shared;
    // The list keeps a pointer to shared, and lists points at the list, so Impl must stay at one
    // address while it lives.
    ImDrawList list{&shared};
    ImDrawList* lists[1] = {&list};
    ImDrawData data;
};

UiPainter::UiPainter(FontLibrary& fonts) : fonts_(fonts), impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr can delete Impl only where its type is complete.
UiPainter::~UiPainter() = default;

ImDrawData* UiPainter::draw_data() {
    return &impl_->data;
}

namespace {

ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

uint32_t pack(Color c, bool dimmed) {
    // Colours above 1 (a tint of 20) saturate here, not earlier.
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, dimmed ? c.a * 0.5f : c.a));
}

}  // namespace

void UiPainter::paint(const UiDrawList& list, int width, int height, glm::vec2 scale) {
    fonts_.ensure_built();
    ImFontAtlas* atlas = fonts_.atlas();
    Impl& p = *impl_;
    // ImGui normally fills this shared data from its context at a new frame; here it is filled by
    // hand. Solid shapes sample the white pixel, so the atlas must be built by now.
    p.shared.TexUvWhitePixel = atlas->TexUvWhitePixel;
    p.shared.TexUvLines = atlas->TexUvLines;
    p.shared.Font = fonts_.font_for(16);
    p.shared.FontSize = 16;
    p.shared.CurveTessellationTol = 1.25f;
    p.shared.SetCircleTessellationMaxError(0.30f);
    p.shared.ClipRectFullscreen = ImVec4(0, 0, float(width), float(height));
    // 16-bit indices: a long frame goes on in a new vertex range.
    p.shared.InitialFlags = ImDrawListFlags_AllowVtxOffset;
    ImDrawList& dl = p.list;
    // The reset takes its flags from the shared data, so InitialFlags has to be set before it.
    dl._ResetForNewFrame();
    dl.PushClipRectFullScreen();
    // The default texture for flat shapes and text; sprites switch to their own for a moment.
    dl.PushTextureID(atlas->TexID);
    stats_ = {};
    for (uint32_t i : list.order()) {
        const UiDrawCmd& c = list[i];
        const UiRect clip = c.clip.intersect({0, 0, float(width), float(height)});
        if (clip.empty()) continue;
        ++stats_.commands;
        // false replaces the clip instead of intersecting it, as clip is already cut to the
        // screen.
        dl.PushClipRect(iv(clip.min()), iv(clip.max()), false);
        const uint32_t color = pack(c.color, c.dimmed);
        switch (c.kind) {
            case UiCmdKind::Rect:
                dl.AddRectFilled(iv(c.rect.min()), iv(c.rect.max()), color);
                break;
            case UiCmdKind::Sprite:
                sprite(c, color);
                break;
            case UiCmdKind::Text:
                text(c, color);
                break;
        }
        dl.PopClipRect();
    }
    dl.PopTextureID();
    dl.PopClipRect();
    // Drops an empty trailing command, so it must come before the counts are taken.
    dl._PopUnusedDrawCmd();
    ImDrawData& d = p.data;
    d.Valid = true;
    d.CmdLists = p.lists;
    d.CmdListsCount = 1;
    d.TotalVtxCount = dl.VtxBuffer.Size;
    d.TotalIdxCount = dl.IdxBuffer.Size;
    d.DisplayPos = ImVec2(0, 0);
    d.DisplaySize = ImVec2(float(width), float(height));
    d.FramebufferScale = iv(scale);
    stats_.vertices = std::size_t(dl.VtxBuffer.Size);
    stats_.indices = std::size_t(dl.IdxBuffer.Size);
    stats_.draw_calls = std::size_t(dl.CmdBuffer.Size);
}

void UiPainter::sprite(const UiDrawCmd& c, uint32_t color) {
    ImDrawList& dl = impl_->list;
    SpriteImage img;
    // With no name, no lookup or a failed lookup, the sprite is drawn flat from the atlas's white
    // pixel.
    const bool found = !c.sprite.empty() && lookup_ && lookup_(c.sprite, img);
    const ImVec2 white = impl_->shared.TexUvWhitePixel;
    auto uv_at = [&](glm::vec2 f) {  // f: 0 to 1 across the sprite
        if (!found) return white;
        return iv(img.uv_min + (img.uv_max - img.uv_min) * f);
    };
    // Only an unfilled sprite is sliced; with a straight or radial fill the whole image stretches
    // over the rectangle.
    if (found && img.slice.corner > 0 && c.fill.method == FillMethod::None) {
        nine_slice(c, img, color);
        return;
    }
    if (c.fill.method != FillMethod::Radial) {
        const FillQuad q = fill_quad(c.rect, c.fill);
        if (q.rect.empty()) return;
        if (found)
            dl.AddImage(img.texture, iv(q.rect.min()), iv(q.rect.max()), uv_at(q.uv_min),
                        uv_at(q.uv_max), color);
        else
            dl.AddRectFilled(iv(q.rect.min()), iv(q.rect.max()), color);
        return;
    }
    const std::vector<glm::vec2> fan = radial_fill_fan(c.rect, c.fill);
    if (fan.size() < 3) return;
    // Changing the texture can start a new draw command, so it comes before the reservation, which
    // counts its indices into the current one.
    if (found) dl.PushTextureID(img.texture);
    const int n = int(fan.size());
    dl.PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve(), which may restart the numbering in a new vertex range, and before
    // PrimWriteVtx() advances it.
    const ImDrawIdx base = ImDrawIdx(dl._VtxCurrentIdx);
    for (const glm::vec2& v : fan) {
        const glm::vec2 f{c.rect.w > 0 ? (v.x - c.rect.x) / c.rect.w : 0,
                          c.rect.h > 0 ? (v.y - c.rect.y) / c.rect.h : 0};
        dl.PrimWriteVtx(iv(v), uv_at(f), color);
    }
    for (int k = 1; k + 1 < n; ++k) {
        dl.PrimWriteIdx(base);
        dl.PrimWriteIdx(ImDrawIdx(base + k));
        dl.PrimWriteIdx(ImDrawIdx(base + k + 1));
    }
    if (found) dl.PopTextureID();
}

void UiPainter::nine_slice(const UiDrawCmd& c, const SpriteImage& img, uint32_t color) {
    const UiRect& r = c.rect;
    if (r.empty()) return;
    const SpriteSlice& s = img.slice;
    // Corners as large as the image's would be on a widget of its own shape and this height
    // (or width), so a button's round ends stay round however long it is.
    float k = s.corner * std::min(r.h, r.w / std::max(s.aspect, 1e-3f));
    if (s.max_corner > 0) k = std::min(k, s.max_corner * c.scale);
    // Half of each side at most, so opposite corners never overlap. At exactly half, the middle
    // row or column has no size and the loop skips it.
    k = std::min({k, r.w * 0.5f, r.h * 0.5f});
    // The corner is a fraction of the image's height, so across the width it is divided by the
    // aspect: 0.25 with aspect 2 gives cu 0.125 and cv 0.25.
    const float cu = s.corner / std::max(s.aspect, 1e-3f), cv = s.corner;
    const float xs[4] = {r.x, r.x + k, r.x + r.w - k, r.x + r.w};
    const float ys[4] = {r.y, r.y + k, r.y + r.h - k, r.y + r.h};
    const float us[4] = {0, cu, 1 - cu, 1}, vs[4] = {0, cv, 1 - cv, 1};
    auto uv = [&](float u, float v) {
        return iv(img.uv_min + (img.uv_max - img.uv_min) * glm::vec2(u, v));
    };
    ImDrawList& dl = impl_->list;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            dl.AddImage(img.texture, ImVec2(xs[i], ys[j]), ImVec2(xs[i + 1], ys[j + 1]),
                        uv(us[i], vs[j]), uv(us[i + 1], vs[j + 1]), color);
        }
}

void UiPainter::text(const UiDrawCmd& c, uint32_t color) {
    if (c.text.empty() || !(c.font_size > 0)) return;
    ImDrawList& dl = impl_->list;
    ImFont* font = fonts_.font_for(c.font_size, c.font);
    const float size = c.font_size;
    const char* begin = c.text.data();
    const char* end = begin + c.text.size();
    for (std::size_t i = 0; i < c.text.size();) {
        const char32_t ch = next_code_point(c.text, i);
        // Control characters such as new lines are not counted as missing.
        if (ch >= 0x20 && !fonts_.has_glyph(ch)) ++stats_.missing_glyphs;
    }
    // Lines: at new lines, and at the rectangle's width when the text wraps.
    std::vector<std::pair<const char*, const char*>> lines;
    // 0 stands for no wrapping, so a wrapping text in a rectangle without width gets 1 pixel
    // instead.
    const float wrap = c.wrap ? std::max(1.0f, c.rect.w) : 0.0f;
    for (const char* s = begin; s < end;) {
        const char* nl = std::find(s, end, '\n');
        const char* stop = nl;
        if (wrap > 0) {
            stop = font->CalcWordWrapPositionA(size / font->FontSize, s, nl, wrap);
            // Without a step forward here s would stay put and the loop would not end.
            if (stop == s) stop = std::min(nl, s + 1);  // one glyph wider than the line: keep it
        }
        lines.emplace_back(s, stop);
        s = stop;
        if (s < end && *s == '\n') ++s;
        while (wrap > 0 && s < nl && *s == ' ')
            ++s;  // a wrapped line starts at its word
    }
    if (lines.empty()) return;
    const glm::vec2 a = align_point(c.align);
    // Places the block of lines as a whole: two lines of size 16 in a height of 100, centred,
    // start (100 - 32) * 0.5 = 34 pixels down. A block taller than the rectangle sticks out above
    // it unless aligned to the top.
    float y = c.rect.y + (c.rect.h - size * float(lines.size())) * a.y;
    for (const auto& [s, e] : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0, s, e).x;
        const float x = c.rect.x + (c.rect.w - w) * a.x;
        dl.AddText(font, size, ImVec2(x, y), color, s, e);
        // Bold is a second copy shifted right by a 24th of the size, at least 1 pixel: 2 pixels at
        // size 48.
        if (c.bold) dl.AddText(font, size, ImVec2(x + std::max(1.0f, size / 24), y), color, s, e);
        y += size;
    }
}

std::vector<UiPainter::Vertex> UiPainter::vertices() const {
    std::vector<Vertex> out;
    for (const ImDrawVert& v : impl_->list.VtxBuffer)
        out.push_back({{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, v.col});
    return out;
}

std::vector<UiPainter::DrawCall> UiPainter::draw_calls() const {
    std::vector<DrawCall> out;
    // ImGui keeps a clip as its two corners, so the size is their difference.
    for (const ImDrawCmd& c : impl_->list.CmdBuffer)
        out.push_back(
            {{c.ClipRect.x, c.ClipRect.y, c.ClipRect.z - c.ClipRect.x, c.ClipRect.w - c.ClipRect.y},
             c.TextureId,
             c.IdxOffset,
             c.ElemCount});
    return out;
}

}  // namespace engine

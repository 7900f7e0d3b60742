// The immediate-mode pass on Dear ImGui: input, the pass's life, roots (the ImGui windows of
// areas, windows and loose controls), layout groups and spaces. Controls: gui_controls.cpp.
#include "engine/ui/gui_context.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/engine.h"

// ImGui checks its own stacks with assertions, so every Begin, BeginGroup and BeginChild here
// is paired by our own stacks, which close whatever a component's on_gui left open.

namespace engine {

namespace {

// Runs one Dear ImGui frame per interface pass, using ImGui for placement and pointer handling
// while the picture goes into the UiSystem's draw list. begin_pass feeds in the queued input and
// starts the frame, before_component and after_component bracket each on_gui, and end_pass settles
// the drawing order. Within a pass, roots_ only grows, open_roots_ stacks indices into it, and
// groups_ is one stack shared by the open roots, each remembering its depth there. Sizes are known
// only once content has been laid out, so flexible shares, screen root heights and pointer
// blocking are measured in one pass and used in the next. That works only while root names and
// group ids repeat from frame to frame.
ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

// Our roots are bare rectangles: no title, frame, background or moving; we draw them.
constexpr ImGuiWindowFlags kRootFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav;

}  // namespace

// insert reports true only for a line not yet in said_, so the log sees a given text once, however
// many frames repeat it.
void GuiContext::report_once(const std::string& line) {
    if (said_.insert(line).second) Log::write(line);
}

// Sets up a private ImGui context on the shared font atlas. The context that was current before is
// put back at the end, so constructing this one does not disturb another user of ImGui.
GuiContext::GuiContext(UiSystem& ui) : ui_(ui) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    imgui_ = ImGui::CreateContext(ui.fonts().atlas());
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.ConfigInputTextCursorBlink = false;
    using K = UiSystem::EditKey;
    // KeyMap holds indices into io.KeysDown, and the EditKey numbers serve as those indices.
    // apply_input writes KeysDown by the same numbers, so the two must agree. Both Enter keys
    // share one slot.
    io.KeyMap[ImGuiKey_Backspace] = int(K::Backspace);
    io.KeyMap[ImGuiKey_Delete] = int(K::Delete);
    io.KeyMap[ImGuiKey_LeftArrow] = int(K::Left);
    io.KeyMap[ImGuiKey_RightArrow] = int(K::Right);
    io.KeyMap[ImGuiKey_Home] = int(K::Home);
    io.KeyMap[ImGuiKey_End] = int(K::End);
    io.KeyMap[ImGuiKey_Enter] = int(K::Enter);
    io.KeyMap[ImGuiKey_KeyPadEnter] = int(K::Enter);
    io.KeyMap[ImGuiKey_Escape] = int(K::Escape);
    ImGuiStyle& style = ImGui::GetStyle();
    // No padding from ImGui: the insets come from the GuiStyle paddings, which open_root and
    // push_group add themselves.
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.ChildBorderSize = 0;
    style.WindowMinSize = ImVec2(1, 1);  // loose buttons get windows of their own size
    style.ItemSpacing = ImVec2(4, 4);
    style.ScrollbarSize = 12;
    ImGui::SetCurrentContext(previous);
}

// current_ is cleared only if it points here, so that destroying one context leaves another one's
// running pass alone.
GuiContext::~GuiContext() {
    if (current_ == this) current_ = nullptr;
    ImGui::DestroyContext(imgui_);
}

// ============================================================================================
// Input
// ============================================================================================

void GuiContext::queue_pointer(glm::vec2 pos, int button_state) {
    pointer_.emplace_back(pos, button_state);
}

void GuiContext::apply_input() {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui reads the button as a state per frame: a press and a release queued together
    // take two passes, or the tap would never be seen.
    bool button_changed = false;
    // Moves are taken until a second button event turns up. Press at (10,10), move to (12,10),
    // release: this pass sees the button down at (12,10), and the release waits for the next one.
    // The break comes before MousePos is set, so a waiting event does not move the pointer early.
    while (!pointer_.empty()) {
        const auto [pos, state] = pointer_.front();
        if (state >= 0 && button_changed) break;
        io.MousePos = iv(pos);
        if (state >= 0) {
            io.MouseDown[0] = state == 1;
            button_changed = true;
        }
        pointer_.pop_front();
    }
    // Steps queued since the last pass arrive as one sum; without the reset the view would go on
    // scrolling every pass.
    io.MouseWheel = wheel_;
    wheel_ = 0;
    if (!text_.empty()) {
        io.AddInputCharactersUTF8(text_.c_str());
        text_.clear();
    }
    // At most one change per key and pass, since KeysDown is a state too. With Left down, Left up,
    // End down queued, this pass applies Left down and End down and keeps Left up for the next, so
    // a quick tap is not lost and each key's own order holds.
    bool seen[int(UiSystem::EditKey::Count)] = {};
    for (auto it = keys_.begin(); it != keys_.end();) {
        const int k = int(it->first);
        if (seen[k]) {
            ++it;
            continue;
        }
        seen[k] = true;
        io.KeysDown[k] = it->second;
        it = keys_.erase(it);
    }
}

// ============================================================================================
// The pass
// ============================================================================================

void GuiContext::begin_pass() {
    current_ = this;
    ImGui::SetCurrentContext(imgui_);
    // NewFrame requires a built atlas, so this has to come first.
    ui_.fonts().ensure_built();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(ui_.screen_width()), float(ui_.screen_height()));
    // ImGui asserts that the delta is above 0. A frame of 0 s counts as 0.0001 s, and a stall of 3
    // s as 1 s.
    io.DeltaTime = std::clamp(ui_.engine().time().unscaled_delta(), 1e-4f, 1.0f);
    // Must precede NewFrame, which compares this input with the last frame's to find clicks and
    // key presses.
    apply_input();
    ImGui::NewFrame();
    in_pass_ = true;
    groups_.clear();
    roots_.clear();
    open_roots_.clear();
    focus_.clear();
    component_ordinal_ = 0;
    click_consumed_ = false;
    skin_ = &ui_.default_skin();
    tint_ = {1, 1, 1, 1};
    enabled_ = true;
    depth_ = 0;
}

// Gives each component fresh state, so a tint, skin, depth or disabled flag set by one on_gui does
// not leak into the next. loose_count_ restarts as well, which lets the areas get the same names
// every frame.
void GuiContext::before_component(Component& c) {
    ++component_ordinal_;
    // Names of roots and windows stay the same from frame to frame while the set of drawing
    // components does, without growing with every component ever made.
    const std::string& cls = c.class_name();
    // The ordinal seeds the hash, which keeps two components of the same class apart.
    component_key_ = ImHashData(cls.data(), cls.size(), uint32_t(component_ordinal_));
    skin_ = &ui_.default_skin();
    tint_ = {1, 1, 1, 1};
    enabled_ = true;
    depth_ = 0;
    changed_ = false;
    loose_count_ = 0;
    reported_ = false;
}

// A lone screen root with only its own group is the normal end of an on_gui: ensure_root opens it
// implicitly and no gui call closes it. Anything beyond that is reported, then closed from the
// innermost outwards.
void GuiContext::after_component(Component& c) {
    const bool only_screen =
        open_roots_.size() == 1 && roots_[std::size_t(open_roots_[0])].kind == RootKind::Screen;
    const std::size_t screen_groups = only_screen ? 1 : 0;
    if (!open_roots_.empty() && (!only_screen || groups_.size() > screen_groups))
        report_once("interface: " + c.class_name() +
                    ".on_gui left areas, groups or scroll views open; closing them");
    while (!open_roots_.empty())
        close_root();
}

// Closes what is still open while the ImGui frame runs, turns the roots into a drawing order, and
// hands this pass's measurements to the next.
void GuiContext::end_pass() {
    while (!open_roots_.empty())
        close_root();
    // Focus is applied only now, so focus_window works whether it is called before or after the
    // window is drawn. The name contains the component key, so another component's window with the
    // same id is not raised.
    for (const auto& [name, on] : focus_)
        for (Root& r : roots_)
            if (r.name == name) r.focused = on;
    // What opened inside a root goes with it (roots_ lists parents before children).
    for (Root& r : roots_)
        if (r.parent >= 0 && roots_[std::size_t(r.parent)].focused) r.focused = true;
    // Drawing order of the roots: lower depth on top, windows over plain controls, a
    // focused window over the other windows, then the order of appearance.
    std::vector<uint32_t> sorted(roots_.size());
    std::iota(sorted.begin(), sorted.end(), 0u);
    // Sorted back to front: what comes first is drawn first and ends up underneath. Say root 0 is
    // a window at depth 0, root 1 an area at depth 5 and root 2 an area at depth 0. Then sorted is
    // {1, 2, 0}, with the window on top.
    std::stable_sort(sorted.begin(), sorted.end(), [this](uint32_t a, uint32_t b) {
        const Root &x = roots_[a], &y = roots_[b];
        if (x.depth != y.depth) return x.depth > y.depth;
        if (x.window_layer != y.window_layer) return y.window_layer;
        if (x.focused != y.focused) return y.focused;
        return x.seq < y.seq;
    });
    // The inverse of sorted, from root index to place in the order: {1, 2, 0} gives rank {2, 0,
    // 1}.
    std::vector<uint32_t> rank(roots_.size());
    for (uint32_t i = 0; i < sorted.size(); ++i)
        rank[sorted[i]] = i;
    // Until here the interface's commands carry the index of their root, as set_layer wrote it;
    // now that becomes the root's rank. Commands of other bands are left alone.
    UiDrawList& list = ui_.draw_list_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        UiDrawCmd& cmd = list.at(i);
        if (cmd.layer.band == 1 && cmd.layer.root < rank.size())
            cmd.layer.root = rank[cmd.layer.root];
    }
    // The same order decides which window the pointer is over in the next pass.
    for (uint32_t i : sorted)
        if (roots_[i].window) ImGui::BringWindowToDisplayFront(roots_[i].window);
    // EndFrame without Render, as ImGui's own draw data is not used.
    ImGui::EndFrame();
    in_pass_ = false;
    current_ = nullptr;
    // What was measured now is what the next pass reads. Groups and roots that were not drawn this
    // time drop out of the maps, so these do not grow without end.
    flex_.swap(flex_next_);
    flex_next_.clear();
    interactive_.swap(interactive_next_);
    interactive_next_.clear();
    // A pending click lasts for exactly one pass: if no control consumed it, the result is
    // NotFound, and the request is cleared either way.
    if (ui_.gui_click_pending_) {
        if (!click_consumed_) ui_.gui_click_result_ = UiSystem::GuiClick::NotFound;
        ui_.gui_click_pending_ = false;
    }
}

// The guard at the head of the public calls: outside a pass there is no ImGui frame to add to and
// groups_ may be empty.
bool GuiContext::active(const char* what) {
    if (in_pass_) return true;
    report_once(std::string("interface: gui::") + what +
                " called outside the interface pass (on_gui); it does nothing there");
    return false;
}

// Only the pointer is kept, so the skin must stay alive until before_component or begin_pass sets
// skin_ again.
void GuiContext::set_skin(GuiSkin* s) {
    skin_ = s ? s : &ui_.default_skin();
}

const GuiStyle& GuiContext::style(std::string_view name, std::string_view fallback) const {
    return skin_->style(name.empty() ? fallback : name);
}

// ============================================================================================
// Roots
// ============================================================================================

void GuiContext::set_layer() {
    UiDrawList& list = ui_.draw_list_;
    if (open_roots_.empty()) return;
    const Root& r = roots_[std::size_t(open_roots_.back())];
    // Commands emitted from now on belong to the innermost open root. The depth is negated because
    // lower depths draw above: depth 2 becomes -2 and sorts below depth 0. open_root and
    // close_root both call this, so drawing after a nested area returns to the outer root's layer.
    list.set_layer({1, -r.depth, r.window_layer ? 1 : 0, r.seq});
}

// Opens an ImGui window at a screen rectangle and, except for a loose control, the root group that
// lays out its content. Returns the index in roots_. Keep indices rather than references across
// calls, since the vector may move when it grows.
int GuiContext::open_root(RootKind kind, std::string name, const UiRect& r, const UiEdges& pad,
                          bool) {
    Root rt;
    rt.kind = kind;
    rt.depth = depth_;
    rt.window_layer = kind == RootKind::Window;
    if (!open_roots_.empty()) {
        // An area or a loose button inside a window belongs to the window's layer.
        const Root& outer = roots_[std::size_t(open_roots_.back())];
        rt.parent = open_roots_.back();
        // Areas and loose controls inherit the depth of the root around them, so set_depth has no
        // effect on an area opened inside another root. A nested window keeps its own depth.
        if (kind != RootKind::Window) {
            rt.depth = outer.depth;
            rt.window_layer = outer.window_layer;
        }
    }
    // Equal to the index this root is about to get in roots_; end_pass relies on that when it
    // looks up rank.
    rt.seq = uint32_t(roots_.size());
    // Taken before the root's own group is pushed, so that group sits at this index and the groups
    // opened inside it start at the next one.
    rt.group_depth = groups_.size();
    rt.origin = r.min();
    rt.name = std::move(name);
    ImGuiWindowFlags flags = kRootFlags;
    // A root that held no control in the last pass lets the pointer through to what lies
    // below it (a list of names over another area's buttons).
    if (auto it = interactive_.find(rt.name); it != interactive_.end() && !it->second)
        flags |= ImGuiWindowFlags_NoMouseInputs;
    ImGui::SetNextWindowPos(iv(r.min()), ImGuiCond_Always);
    // At least 1 pixel, since ImGui reads a size of 0 as a request to fit the content.
    ImGui::SetNextWindowSize(ImVec2(std::max(1.0f, r.w), std::max(1.0f, r.h)), ImGuiCond_Always);
    ImGui::Begin(rt.name.c_str(), nullptr, flags);
    rt.window = ImGui::GetCurrentWindow();
    rt.open = true;
    roots_.push_back(std::move(rt));
    open_roots_.push_back(int(roots_.size() - 1));
    set_layer();
    if (kind != RootKind::Loose) {
        Group g;
        g.kind = Kind::Root;
        // Hashed from the name, so the ids child_id derives from it, and the flexible shares
        // stored under them, are found again next frame.
        g.id = ImHashStr(roots_.back().name.c_str());
        g.root = open_roots_.back();
        // The origin is the outer corner, without padding: rectangles inside are measured from
        // there, while laid-out content starts at left and top. With x 100, width 200 and 8 of
        // padding on each side, content runs from 108 to 292.
        g.start = g.origin = r.min();
        g.pad = pad;
        g.left = r.x + pad.left;
        g.top = r.y + pad.top;
        g.right = r.right() - pad.right;
        g.bottom = r.bottom() - pad.bottom;
        ImGui::SetCursorScreenPos(ImVec2(g.left, g.top));
        ImGui::BeginGroup();
        groups_.push_back(g);
    }
    return open_roots_.back();
}

// Closes the innermost root. Its groups go first, because ImGui groups must end inside the window
// they began in.
void GuiContext::close_root() {
    Root& rt = roots_[std::size_t(open_roots_.back())];
    const bool has_group = rt.kind != RootKind::Loose;
    close_groups_to(rt.group_depth + (has_group ? 1 : 0), false);
    if (has_group && groups_.size() > rt.group_depth) pop_group();
    Root& r2 =
        roots_[std::size_t(open_roots_.back())];  // pop_group may not move roots_, but be safe
    ImGui::End();
    r2.open = false;
    // A name can occur twice in a pass, as when a window id is drawn twice; one of them holding a
    // control is enough to keep the pointer.
    bool& was = interactive_next_[r2.name];
    was = was || r2.interactive;
    open_roots_.pop_back();
    set_layer();
}

void GuiContext::ensure_root() {
    if (!open_roots_.empty()) return;
    // Controls outside any area lay out from the top left of the screen. The root covers
    // only the height its content took last time, so that it does not hold the pointer over
    // the whole screen.
    const std::string name = "##s" + std::to_string(component_key_);
    const float sh = float(ui_.screen_height());
    float h = sh;
    // The first pass has no stored height and covers the whole screen. If the content was then 60
    // high, pop_group stored 68, and the next root is 68 high.
    if (auto it = screen_height_.find(name); it != screen_height_.end())
        h = std::min(sh, it->second);
    open_root(RootKind::Screen, name, {0, 0, float(ui_.screen_width()), h}, {}, false);
    // Flexible spaces still see the whole screen.
    groups_.back().bottom = sh;
}

// depth is the number of groups to keep. Callers that want the root's own group to survive pass
// group_depth + 1.
void GuiContext::close_groups_to(std::size_t depth, bool report) {
    while (groups_.size() > depth) {
        if (report) report_once("interface: a layout group was left open");
        pop_group();
    }
}

// ============================================================================================
// Groups
// ============================================================================================

uint32_t GuiContext::child_id(std::string_view salt) {
    // The id comes from the parent's id, the salt and the running number among the parent's
    // children. A row inserted before others therefore shifts their ids, and their flexible spaces
    // have to settle again.
    Group& g = top();
    const uint32_t n = g.children++;
    uint32_t id = ImHashData(salt.data(), salt.size(), g.id ^ (n * 0x9E3779B9u));
    return id ? id : 1;  // ImGui reserves 0 for "no id"
}

float GuiContext::flex_share(uint32_t group_id) const {
    auto it = flex_.find(group_id);
    // A group with no share from the last pass starts its flexible spaces at 0.
    return it == flex_.end() ? 0.0f : it->second;
}

// Called once before each item is placed. ImGui moves to a new line after every item, so a row has
// to undo that, except before its first item, which would otherwise join the line ahead of the
// row.
void GuiContext::prepare_item() {
    Group& g = top();
    if (g.kind == Kind::Horizontal && g.items > 0) ImGui::SameLine();
    ++g.items;
}

// Reserves the room in ImGui's layout and returns the screen rectangle it takes. Needs
// prepare_item first, since the cursor is read here.
UiRect GuiContext::commit_item(glm::vec2 size) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::ItemSize(ImVec2(size.x, size.y));
    return {p.x, p.y, size.x, size.y};
}

// Starts a group as one item of its parent, with two nested ImGui groups: the outer one for the
// padded box, the inner one to measure the content. pop_group ends both.
void GuiContext::push_group(Kind kind, const GuiStyle* style, gui::Size size, float, float) {
    ensure_root();
    prepare_item();
    // Valid only until groups_.push_back below, which may move the vector.
    const Group& parent = top();
    const ImVec2 c = ImGui::GetCursorScreenPos();
    Group g;
    g.kind = kind;
    g.id = child_id(kind == Kind::Horizontal ? "row" : "column");
    g.start = g.origin = {c.x, c.y};
    g.pad = style ? style->padding : UiEdges{};
    // The caller's size wins, even 0; then a style width above 0; otherwise -1, meaning not fixed.
    g.fixed_w = size.width >= 0                   ? size.width
                : style && style->fixed_width > 0 ? style->fixed_width
                                                  : -1;
    g.fixed_h = size.height >= 0                   ? size.height
                : style && style->fixed_height > 0 ? style->fixed_height
                                                   : -1;
    // Groups take the width left to them, as rows of a list should.
    const float outer_w = g.fixed_w >= 0 ? g.fixed_w : std::max(0.0f, parent.right - c.x);
    // With the cursor at 20, the parent's right edge at 300 and 6 of padding on each side, the box
    // is 280 wide and its content runs from 26 to 294.
    g.left = c.x + g.pad.left;
    g.right = c.x + outer_w - g.pad.right;
    g.top = c.y + g.pad.top;
    g.bottom = (g.fixed_h >= 0 ? c.y + g.fixed_h : parent.bottom) - g.pad.bottom;
    // Rectangles inside a row or column are still measured from the enclosing root, not from the
    // group.
    g.origin = parent.origin;
    // Emitted before the content so that it lies behind it, with no size yet. pop_group fills in
    // the rectangle through bg_cmd, so the command must keep its index until then.
    if (style && (style->background.a > 0 || !style->sprite.empty()))
        g.bg_cmd = long(emit_background({c.x, c.y, 0, 0}, *style, style->background));
    ImGui::BeginGroup();  // the whole group with its padding
    ImGui::SetCursorScreenPos(ImVec2(g.left, g.top));
    ImGui::BeginGroup();  // its content
    groups_.push_back(g);
}

// Ends the innermost group: measures its content, stores the share for its flexible spaces, and
// reports the padded box to the parent. A root's group stops halfway, as close_root ends its
// window.
void GuiContext::pop_group() {
    const Group g = groups_.back();
    groups_.pop_back();
    ImGui::EndGroup();
    // An empty group reports a zero rectangle at its start.
    const ImVec2 mx = ImGui::GetItemRectMax();
    const float content_w = std::max(0.0f, mx.x - g.left);
    const float content_h = std::max(0.0f, mx.y - g.top);
    // The room left without the flexible spaces, split evenly for the next pass. In a row 300
    // wide, content of 220 that includes two flexible spaces of 20 uses 180, so each gets (300 -
    // 180) / 2 = 60.
    if (g.flex_count > 0) {
        const bool across = g.kind == Kind::Horizontal;
        const float room = across ? g.right - g.left : g.bottom - g.top;
        const float used = (across ? content_w : content_h) - g.flex_used;
        if (std::isfinite(room))
            flex_next_[g.id] = std::max(0.0f, (room - used) / float(g.flex_count));
    }
    if (g.kind == Kind::Root) {
        // The scrollbar is emitted while the child window is still the current one.
        if (g.scroll) {
            emit_scrollbar();
            ImGui::EndChild();
        } else if (g.root >= 0 && roots_[std::size_t(g.root)].kind == RootKind::Screen) {
            screen_height_[roots_[std::size_t(g.root)].name] = content_h + 8.0f;
        }
        return;
    }
    // Without a fixed width the box fills what the parent had left, but grows if its content is
    // wider.
    const float outer_w = g.fixed_w >= 0 ? g.fixed_w
                                         : std::max(content_w + g.pad.horizontal(),
                                                    g.right + g.pad.right - g.start.x);
    const float outer_h = g.fixed_h >= 0 ? g.fixed_h : content_h + g.pad.vertical();
    // ImGui knows only the content's extent. An empty item as wide as the box, placed at its lower
    // edge, stretches the outer group to the full padded size before it ends.
    ImGui::SetCursorScreenPos(ImVec2(g.start.x, g.start.y + outer_h));
    ImGui::Dummy(ImVec2(outer_w, 0));
    ImGui::EndGroup();
    if (g.bg_cmd >= 0)
        ui_.draw_list_.at(std::size_t(g.bg_cmd)).rect = {g.start.x, g.start.y, outer_w, outer_h};
}

void GuiContext::begin_group(bool horizontal, const GuiStyle* style, gui::Size size) {
    if (!active(horizontal ? "begin_horizontal" : "begin_vertical")) return;
    push_group(horizontal ? Kind::Horizontal : Kind::Vertical, style, size, 0, 0);
}

void GuiContext::end_group(bool horizontal) {
    if (!active(horizontal ? "end_horizontal" : "end_vertical")) return;
    const Kind want = horizontal ? Kind::Horizontal : Kind::Vertical;
    // An end that does not match the innermost group is ignored rather than closing something
    // else; what stays open is closed with its root.
    if (groups_.empty() || top().kind != want) {
        report_once(std::string("interface: gui::") +
                    (horizontal ? "end_horizontal" : "end_vertical") +
                    " without its begin; ignored");
        return;
    }
    pop_group();
}

void GuiContext::space(float pixels) {
    if (!active("space")) return;
    ensure_root();
    prepare_item();
    const float p = std::max(0.0f, pixels);
    // ImGui's item spacing of 4 comes on top: space(10) between two items of a row sets them 18
    // apart.
    commit_item(top().kind == Kind::Horizontal ? glm::vec2(p, 0) : glm::vec2(0, p));
}

void GuiContext::flexible_space() {
    if (!active("flexible_space")) return;
    ensure_root();
    // Needs ensure_root before it, or there may be no group to ask. The share used now is added to
    // flex_used, so that pop_group can take it out of the measured content.
    const float each = flex_share(top().id);
    prepare_item();
    Group& g = top();
    commit_item(g.kind == Kind::Horizontal ? glm::vec2(each, 0) : glm::vec2(0, each));
    ++g.flex_count;
    g.flex_used += each;
}

// ============================================================================================
// Areas and windows
// ============================================================================================

glm::vec2 GuiContext::origin() const {
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        if (it->kind == Kind::Root) return it->origin;
    return {0, 0};
}

void GuiContext::begin_area(const UiRect& r, const GuiStyle* style) {
    if (!active("begin_area")) return;
    const glm::vec2 o = origin();
    // From the enclosing root's coordinates to the screen's: an area at (10,20) in a window at
    // (300,100) opens at (310,120). A negative size becomes 0.
    const UiRect at{r.x + o.x, r.y + o.y, std::max(0.0f, r.w), std::max(0.0f, r.h)};
    const std::string name =
        "##a" + std::to_string(component_key_) + "_" + std::to_string(loose_count_++);
    open_root(RootKind::Area, name, at, style ? style->padding : UiEdges{}, false);
    if (style) emit_background(at, *style, style->background);
}

void GuiContext::end_area() {
    if (!active("end_area")) return;
    // Only the innermost area closes, with whatever it left open.
    for (auto it = open_roots_.rbegin(); it != open_roots_.rend(); ++it) {
        if (roots_[std::size_t(*it)].kind != RootKind::Area) continue;
        // The nearest area counts only if it is also the innermost root. Thus an end_area inside a
        // window's draw function cannot close an area opened around that window.
        if (it != open_roots_.rbegin()) break;
        close_groups_to(roots_[std::size_t(*it)].group_depth + 1, true);
        close_root();
        return;
    }
    report_once("interface: gui::end_area without begin_area; ignored");
}

// Opens the root, draws background and title, and runs draw at once, inside this call. r is
// already in screen coordinates and comes back unchanged. The name is built from the id and not
// the title, so a title may change from frame to frame.
UiRect GuiContext::window(int id, const UiRect& r, const std::function<void(int)>& draw,
                          std::string_view title, const GuiStyle& style) {
    if (!active("window")) return r;
    const std::string name = "###w" + std::to_string(component_key_) + "_" + std::to_string(id);
    open_root(RootKind::Window, name, r, style.padding, true);
    emit_background(r, style, style.background);
    if (!title.empty()) {
        GuiStyle t = style;
        t.padding = {style.padding.left, style.padding.right, 2, 0};
        // The title strip is as high as the style's top padding, but at least the font size plus
        // 4: with a font of 14, a padding of 20 gives 20 and one of 6 gives 18.
        emit_text({r.x, r.y, r.w, std::max(style.padding.top, skin_->font_size_of(style) + 4)},
                  title, t);
    }
    // Counted with the window's own root already open, so the loop below stops at the window
    // itself.
    const std::size_t open = open_roots_.size();
    // Calling an empty std::function would throw.
    if (draw) draw(id);
    // The window function may have left its own areas and groups open: close them here.
    while (open_roots_.size() > open)
        close_root();
    close_groups_to(roots_[std::size_t(open_roots_.back())].group_depth + 1, true);
    close_root();
    return r;
}

// Only notes the name for end_pass. The list is emptied at every begin_pass, so a window that
// should stay above the others needs this call in each pass.
void GuiContext::focus_window(int id) {
    if (!active("focus_window")) return;
    focus_.emplace_back("###w" + std::to_string(component_key_) + "_" + std::to_string(id), true);
}

bool GuiContext::editing_text() const {
    // Read from this context's own IO, so it works whichever ImGui context is current.
    return imgui_ && imgui_->IO.WantTextInput;
}

}  // namespace engine

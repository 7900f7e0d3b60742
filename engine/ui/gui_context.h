// GuiContext: the immediate-mode pass behind engine/ui/gui.h on a Dear ImGui context (with or
// without a window): ImGui places controls, tracks the pointer, edits text and scrolls; the
// controls are drawn into the frame's UiDrawList in this game's styles. One per UiSystem.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"

struct ImGuiContext;
struct ImGuiWindow;

namespace engine {

class GuiContext {
  public:
    explicit GuiContext(UiSystem& ui);
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    // The context of the pass now running; nullptr outside it.
    static GuiContext* current() { return current_; }

    // ---- Input, applied at the next pass (one press or release per pass, as ImGui wants) --
    void queue_pointer(glm::vec2 pos, int button_state);  // -1 a move, 0 released, 1 pressed
    void queue_wheel(float steps) { wheel_ += steps; }
    void queue_text(std::string_view utf8) { text_.append(utf8); }
    void queue_key(UiSystem::EditKey key, bool down) { keys_.emplace_back(key, down); }
    // A text field has the keyboard (as of the latest pass).
    bool editing_text() const;

    // ---- The pass ----------------------------------------------------------------------------
    void begin_pass();
    void end_pass();
    void before_component(Component& c);
    void after_component(Component& c);

    // ---- State (gui.h) ------------------------------------------------------------------------
    int ui_width() const { return ui_.screen_width(); }
    int ui_height() const { return ui_.screen_height(); }
    GuiSkin& skin() { return *skin_; }
    void set_skin(GuiSkin* s);
    Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    int depth() const { return depth_; }
    void set_depth(int d) { depth_ = d; }
    bool changed() const { return changed_; }
    void set_changed(bool on) { changed_ = on; }
    const GuiStyle& style(std::string_view name, std::string_view fallback) const;

    // ---- Layout -------------------------------------------------------------------------------
    void begin_area(const UiRect& r, const GuiStyle* style);
    void end_area();
    void begin_group(bool horizontal, const GuiStyle* style, gui::Size size);
    void end_group(bool horizontal);
    void space(float pixels);
    void flexible_space();

    // ---- Controls -------------------------------------------------------------------------------
    void text_item(std::string_view text, const GuiStyle& style, gui::Size size);
    bool button_item(std::string_view text, const GuiStyle& style, gui::Size size);
    bool text_field(std::string& text, const GuiStyle& style, gui::Size size, int max_chars);
    glm::vec2 begin_scroll_view(glm::vec2 scroll, gui::Size size, bool always_vertical);
    void end_scroll_view();
    void text_at(const UiRect& r, std::string_view text, const GuiStyle& style);
    bool button_at(const UiRect& r, std::string_view text, const GuiStyle& style);
    void sprite_at(const UiRect& r, std::string_view sprite);
    UiRect window(int id, const UiRect& r, const std::function<void(int)>& draw,
                  std::string_view title, const GuiStyle& style);
    void focus_window(int id);

  private:
    enum class Kind : unsigned char { Root, Horizontal, Vertical };
    // A layout group (a root is the vertical group an area, window or scroll view starts).
    struct Group {
        Kind kind = Kind::Vertical;
        uint32_t id = 0;
        int items = 0;
        uint32_t children = 0;                           // ids handed to children so far
        glm::vec2 start{0.0f};                           // outer top left, pixels
        float left = 0, top = 0, right = 0, bottom = 0;  // content limits
        float fixed_w = -1, fixed_h = -1;
        UiEdges pad;
        int flex_count = 0;
        float flex_used = 0;
        long bg_cmd = -1;
        int root = -1;           // roots_ index when this group starts a root
        bool scroll = false;     // the content of a scroll view (an ImGui child window)
        glm::vec2 origin{0.0f};  // where rectangles inside are measured from
    };
    enum class RootKind : unsigned char { Screen, Area, Window, Scroll, Loose };
    // Something ImGui sees as a window (or a loose control outside any): the unit of drawing
    // order and of pointer blocking.
    struct Root {
        RootKind kind = RootKind::Screen;
        std::string name;
        ImGuiWindow* window = nullptr;
        glm::vec2 origin{0.0f};  // where rectangles inside are measured from
        int depth = 0;
        bool window_layer = false;  // a window, or an area inside one: over plain controls
        int parent = -1;            // the root it was opened in (an area in a window)
        bool focused = false;
        bool interactive = false;  // holds controls that take the pointer
        uint32_t seq = 0;
        std::size_t group_depth = 0;  // groups_.size() when it began
        bool open = false;
    };

    void apply_input();
    bool active(const char* what);
    void ensure_root();
    int open_root(RootKind kind, std::string name, const UiRect& r, const UiEdges& pad,
                  bool is_window);
    void close_root();
    void close_groups_to(std::size_t depth, bool report);
    void push_group(Kind kind, const GuiStyle* style, gui::Size size, float, float);
    void pop_group();
    Group& top() { return groups_.back(); }
    uint32_t child_id(std::string_view salt);
    void prepare_item();
    UiRect commit_item(glm::vec2 size);
    glm::vec2 item_size(std::string_view text, const GuiStyle& style, gui::Size size, bool stretch);
    void set_layer();
    std::size_t emit_background(const UiRect& r, const GuiStyle& s, Color bg);
    void emit_text(const UiRect& r, std::string_view text, const GuiStyle& s);
    bool press(const UiRect& r, uint32_t id, std::string_view text, bool* hovered, bool* held);
    Root& root() { return roots_[std::size_t(open_roots_.back())]; }
    float flex_share(uint32_t group_id) const;
    glm::vec2 origin() const;
    void emit_scrollbar();
    void set_clip();
    UiRect clip() const;

    // Each line once per context (an on_gui runs every frame).
    void report_once(const std::string& line);

    // The pass running on this thread: the immediate-mode calls have no other way to it.
    static inline thread_local GuiContext* current_ = nullptr;

    UiSystem& ui_;
    ImGuiContext* imgui_ = nullptr;
    bool in_pass_ = false;

    // Queued input.
    std::deque<std::pair<glm::vec2, int>> pointer_;
    float wheel_ = 0;
    std::string text_;
    std::deque<std::pair<UiSystem::EditKey, bool>> keys_;

    // Per-component state.
    GuiSkin* skin_ = nullptr;
    Color tint_;
    bool enabled_ = true;
    int depth_ = 0;
    bool changed_ = false;
    uint32_t component_key_ = 0;
    int component_ordinal_ = 0;
    int loose_count_ = 0;
    bool reported_ = false;
    std::set<std::string, std::less<>> said_;

    // The pass.
    std::vector<Group> groups_;
    std::vector<Root> roots_;
    std::vector<int> open_roots_;
    std::vector<char> buffer_;  // text field editing
    bool click_consumed_ = false;

    // Memory between passes: flexible space shares, screen roots' heights, scroll positions
    // handed out, roots that held controls.
    std::unordered_map<uint32_t, float> flex_;
    std::unordered_map<uint32_t, float> flex_next_;
    std::unordered_map<uint32_t, glm::vec2> scroll_;
    std::unordered_map<std::string, float> screen_height_;
    std::unordered_map<std::string, bool> interactive_;
    std::unordered_map<std::string, bool> interactive_next_;
    std::vector<std::pair<std::string, bool>> focus_;  // windows to raise, by name
};

}  // namespace engine

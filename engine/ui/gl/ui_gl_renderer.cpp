// The GL side: Dear ImGui's OpenGL 3 backend (compiled from Debian's copy, on epoxy) draws
// the painter's triangles; it keeps its state in an ImGui context of its own.
#include "engine/ui/gl/ui_gl_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace engine {

namespace {

// The backend keeps its state in the current ImGui context: make ours current, put back
// whatever was current (the interface pass's own context) afterwards.
class Current {
  public:
    explicit Current(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~Current() { ImGui::SetCurrentContext(previous_); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

  private:
    ImGuiContext* previous_;
};

}  // namespace

UiGlRenderer::UiGlRenderer(FontLibrary& fonts) : fonts_(fonts), painter_(fonts) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    imgui_ = ImGui::CreateContext(fonts_.atlas());
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::SetCurrentContext(previous);
}

UiGlRenderer::~UiGlRenderer() {
    if (ready_) {
        Current use(imgui_);
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(imgui_);
}

bool UiGlRenderer::init() {
    if (ready_) return true;
    Current use(imgui_);
    ready_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    return ready_;
}

void UiGlRenderer::render(const UiDrawList& list, glm::ivec2 screen, glm::ivec2 framebuffer) {
    if (!ready_ || screen.x <= 0 || screen.y <= 0) return;
    Current use(imgui_);
    fonts_.ensure_built();
    if (fonts_.version() != uploaded_atlas_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();  // sets the atlas's texture for the painter
        uploaded_atlas_ = fonts_.version();
    }
    ImGui_ImplOpenGL3_NewFrame();  // makes the shader and buffers the first time
    painter_.paint(
        list, screen.x, screen.y,
        {float(framebuffer.x) / float(screen.x), float(framebuffer.y) / float(screen.y)});
    ImGui_ImplOpenGL3_RenderDrawData(painter_.draw_data());
}

}  // namespace engine

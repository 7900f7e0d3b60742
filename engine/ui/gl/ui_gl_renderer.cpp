// The GL side: Dear ImGui's OpenGL 3 backend (compiled from Debian's copy, on epoxy) draws
// the painter's triangles; it keeps its state in an ImGui context of its own.
#include "engine/ui/gl/ui_gl_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/render/gpu_textures.h"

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
    painter_.set_sprite_lookup(
        [this](std::string_view name, UiPainter::SpriteImage& out) { return sprite_image(name, out); });
    ImGuiContext* previous = ImGui::GetCurrentContext();
    imgui_ = ImGui::CreateContext(fonts_.atlas());
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::SetCurrentContext(previous);
}

UiGlRenderer::~UiGlRenderer() {
    if (ready_) {
        for (const auto& [name, tex] : sprite_textures_)
            if (tex) glDeleteTextures(1, &tex);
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

bool UiGlRenderer::sprite_image(std::string_view name, UiPainter::SpriteImage& out) {
    auto it = sprite_textures_.find(name);
    if (it == sprite_textures_.end()) {
        // Painting happens inside render(), so the context is current here.
        const Image& img = sprites_.get(name);
        GLuint tex = 0;
        if (!img.empty()) {
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            // Sprites shrink a lot on small screens: mip levels keep their edges smooth.
            const int n = upload_mip_chain(img);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        }
        it = sprite_textures_.emplace(std::string(name), tex).first;
    }
    if (!it->second) return false;
    out.texture = reinterpret_cast<void*>(intptr_t(it->second));
    out.uv_min = {0, 0};
    out.uv_max = {1, 1};
    out.slice = SpriteLibrary::slice_of(name);
    return true;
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

// bh_wardrobe_sheet: the contact sheet of the wardrobe, every coat and every accessory worn by
// the puppy in the photo booth scene "wardrobe_sheet", one captioned tile each, a row per kind.
//     bh_wardrobe_sheet OUT.png [--data DIR] [--full] [--only KIND] [--outfit C,H,G,F,K,P]
// (under xvfb-run). --full keeps the booth's pictures whole (256 pixels, for a close look),
// --only one kind (COAT, HAT, GLASSES, FLAG, COLLAR, PENDANT); --outfit writes one larger
// picture of the pet wearing coat C, hat H, glasses G, flag F, collar K and pendant P.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gl/ui_gl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kSide = 256;        // the booth's picture
constexpr int kOutfitSide = 640;  // the picture of one outfit
constexpr int kColumns = 12;
constexpr float kPi = 3.14159265f;

// One kind of the wardrobe: its group under the model ("" for the coats, which are textures),
// how many entries, and where the camera looks from (in the booth's frame, the pet turned).
struct Kind {
    const char* caption;
    const char* group;
    int entries;
    glm::vec3 look_at;
    float distance, yaw, pitch;  // metres; degrees round the pet and down
};

const Kind kKinds[] = {
    {"COAT", "", 9, {0, 0.3f, 0}, 1.25f, 35, 16},
    {"HAT", "Head/Hats", 18, {0, 0.53f, 0.1f}, 0.85f, 30, 14},
    {"GLASSES", "Head/Glasses", 34, {0, 0.46f, 0.18f}, 0.62f, 22, 6},
    {"FLAG", "Flags", 28, {0, 0.5f, -0.05f}, 1.2f, 40, 12},
    {"COLLAR", "Collars", 26, {0, 0.36f, 0.12f}, 0.72f, 20, 4},
    {"PENDANT", "Pendants", 17, {0, 0.3f, 0.18f}, 0.5f, 15, 2},
};

// Every accessory off, the plain coat on.
void undress(engine::Object& model) {
    for (const Kind& k : kKinds)
        if (engine::Object* g = *k.group ? model.find_child(k.group) : nullptr)
            for (engine::Object* item : g->children())
                item->set_active(false);
    model.get_component<engine::MeshRenderer>()->main_texture = "pet_coat_0";
}

void aim(engine::Object& camera, const engine::Object& pet, const Kind& k) {
    const float yaw = glm::radians(k.yaw), pitch = glm::radians(k.pitch);
    // The view's angle is about the pet, which stands turned in the booth.
    const glm::vec3 target = pet.transform_point(k.look_at);
    const float pet_yaw = glm::radians(pet.euler_angles().y);
    const float a = pet_yaw + yaw;
    const glm::vec3 eye =
        target + k.distance * glm::vec3(std::sin(a) * std::cos(pitch), std::sin(pitch),
                                        std::cos(a) * std::cos(pitch));
    camera.set_position(eye);
    // The camera's forward is its +z.
    camera.set_rotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
}

void paste(engine::Image& sheet, const engine::Image& tile, int x0, int y0) {
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x)
            sheet.set(x0 + x, y0 + y, tile.at(x, y));
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, data = BH_DATA_DIR, only;
    std::vector<int> outfit;
    bool full = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--full")
            full = true;
        else if (a == "--outfit" && i + 1 < argc) {
            int v[6];
            if (std::sscanf(argv[++i], "%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5]) != 6) {
                std::cerr << "bh_wardrobe_sheet: --outfit wants six numbers, C,H,G,F,K,P\n";
                return 1;
            }
            outfit.assign(v, v + 6);
        } else if (out.empty() && a.rfind("--", 0) != 0)
            out = a;
        else
            out.clear(), i = argc;
    }
    if (out.empty()) {
        std::cerr << "usage: bh_wardrobe_sheet OUT.png [--data DIR] [--full] [--only KIND] "
                     "[--outfit C,H,G,F,K,P]\n";
        return 1;
    }
    engine::Log::set_echo(false);
    engine::EngineOptions o;
    o.data_dir = data;
    o.headless = true;  // no sound; the window is opened here
    engine::Engine e(o);
    const int side = outfit.empty() ? kSide : kOutfitSide;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    try {
        window = std::make_unique<engine::Window>(
            e, engine::WindowOptions{"Barkhollow wardrobe", side, side, false, false});
        renderer = std::make_unique<engine::Renderer>(e);
    } catch (const std::runtime_error& err) {
        std::cerr << "bh_wardrobe_sheet: no display (run under xvfb-run): " << err.what() << "\n";
        return 1;
    }
    engine::UiGlRenderer ui(e.fonts());
    std::string error;
    if (!e.scenes().load("wardrobe_sheet", &error)) {
        std::cerr << "bh_wardrobe_sheet: " << error << "\n";
        return 2;
    }
    engine::Object* pet = e.world().find("Pet");
    engine::Object* model = e.world().find("Pet/Model");
    engine::Object* camera = e.world().find("Camera");
    engine::Object* text = e.world().find("Caption/Text");
    engine::Label* caption = text ? text->get_component<engine::Label>() : nullptr;
    if (!pet || !model || !camera || !caption || !model->get_component<engine::MeshRenderer>()) {
        std::cerr << "bh_wardrobe_sheet: the booth lacks Pet/Model, Camera or Caption/Text\n";
        return 2;
    }
    if (!ui.init()) std::cerr << "bh_wardrobe_sheet: no captions (the interface cannot draw)\n";

    // A tile of the sheet: the booth's picture halved, or whole.
    const int tile_side = full ? kSide : kSide / 2;
    auto wanted = [&](const Kind& k) { return only.empty() || only == k.caption; };
    int rows = 0;
    for (const Kind& k : kKinds)
        if (wanted(k)) rows += (k.entries + kColumns - 1) / kColumns;
    if (rows == 0) {
        std::cerr << "bh_wardrobe_sheet: no kind called " << only << "\n";
        return 1;
    }
    engine::Image sheet(kColumns * tile_side, rows * tile_side, {236, 232, 246, 255});
    auto shoot = [&](const std::string& label) {
        caption->set_text(label);
        const int w = window->drawable_width(), h = window->drawable_height();
        engine::Image shot;
        for (int f = 0; f < 3; ++f) {  // the interface sizes itself a frame late
            window->pump_events();
            e.ui().set_screen_size(w, h);
            e.frame(1.0 / 60);
            renderer->render(w, h);
            if (ui.ready()) ui.render(e.ui().draw_list(), {w, h}, {w, h});
            if (f == 2) shot = renderer->read_pixels(w, h);
            window->swap();
        }
        return full ? shot : engine::downsampled(shot);
    };

    if (!outfit.empty()) {
        undress(*model);
        model->get_component<engine::MeshRenderer>()->main_texture =
            "pet_coat_" + std::to_string(outfit[0]);
        for (int i = 1; i < 6; ++i) {
            const Kind& k = kKinds[i];
            engine::Object* group = model->find_child(k.group);
            if (!group || outfit[std::size_t(i)] < 0 ||
                outfit[std::size_t(i)] >= int(group->children().size())) {
                std::cerr << "bh_wardrobe_sheet: no " << k.caption << " " << outfit[std::size_t(i)]
                          << "\n";
                return 1;
            }
            group->children()[std::size_t(outfit[std::size_t(i)])]->set_active(true);
        }
        aim(*camera, *pet, {"", "", 0, {0, 0.38f, 0.02f}, 1.3f, 32, 14});
        full = true;
        if (!engine::write_png(out, shoot(""))) {
            std::cerr << "bh_wardrobe_sheet: cannot write " << out << "\n";
            return 1;
        }
        std::printf("wrote %s\n", out.c_str());
        return 0;
    }

    int row = 0;
    for (const Kind& k : kKinds) {
        if (!wanted(k)) continue;
        aim(*camera, *pet, k);
        engine::Object* group = *k.group ? model->find_child(k.group) : nullptr;
        if (*k.group && (!group || int(group->children().size()) != k.entries)) {
            std::cerr << "bh_wardrobe_sheet: " << k.group << " should hold " << k.entries
                      << " entries\n";
            return 2;
        }
        for (int n = 0; n < k.entries; ++n) {
            undress(*model);
            if (group) {
                group->children()[std::size_t(n)]->set_active(true);
                // A charm hangs from a collar: the plainest one holds it.
                if (std::string(k.group) == "Pendants")
                    if (engine::Object* c = model->find_child("Collars/Collar1"))
                        c->set_active(true);
            } else {
                model->get_component<engine::MeshRenderer>()->main_texture =
                    "pet_coat_" + std::to_string(n);
            }
            const engine::Image tile = shoot(std::string(k.caption) + " " + std::to_string(n));
            paste(sheet, tile, (n % kColumns) * tile_side, (row + n / kColumns) * tile_side);
        }
        row += (k.entries + kColumns - 1) / kColumns;
    }
    if (!engine::write_png(out, sheet)) {
        std::cerr << "bh_wardrobe_sheet: cannot write " << out << "\n";
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.c_str(), sheet.width, sheet.height);
    return 0;
}

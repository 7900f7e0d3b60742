// OcclusionCuller: a coarse depth image of the big faces of static boxes (walls, floors) seen
// from the eye, to skip whatever lies wholly behind them, such as the rooms behind a wall.
// Conservative: a cell counts as covered only where one face covers all of it. CPU only.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class MeshRenderer;

class OcclusionCuller {
  public:
    // Cells across and down the screen (the picture's 1280 × 720 gives 8 × 8 pixels a cell).
    static constexpr int kWidth = 160, kHeight = 90;
    // Faces smaller than this (square metres) hide too little to be worth drawing.
    static constexpr float kMinFaceArea = 0.5f;

    // The faces of the boxes among these renderers become the occluders; each counts only
    // while its renderer is switched on. The renderers must outlive their use here.
    void set_occluders(const std::vector<MeshRenderer*>& renderers);

    // Draws the occluders as seen through a perspective view_projection (clip w: metres in
    // front of the eye) whose near plane lies `near_clip` metres ahead of `eye`.
    void begin_frame(const glm::mat4& view_projection, glm::vec3 eye, float near_clip);
    // Nothing drawn: begin_frame was not called, or the culler was switched off.
    void clear();

    // Whether every point of the box lies behind an occluder (false when unsure).
    bool box_hidden(glm::vec3 lo, glm::vec3 hi) const;
    bool sphere_hidden(glm::vec3 centre, float radius) const {
        return box_hidden(centre - glm::vec3(radius), centre + glm::vec3(radius));
    }

    int occluder_faces() const { return int(faces_.size()); }
    int faces_drawn() const { return faces_drawn_; }

  private:
    struct Face {
        const MeshRenderer* renderer;
        glm::vec3 corner[4];  // in order round the face
        glm::vec3 normal;     // outwards, unit
    };
    void draw_face(const Face& f);

    std::vector<Face> faces_;
    // Per cell: metres from the eye beyond which all of the cell is hidden (far: nothing).
    std::vector<float> depth_;
    glm::mat4 view_projection_{1.0f};
    float near_clip_ = 0.1f;
    bool drawn_ = false;
    int faces_drawn_ = 0;
};

}  // namespace engine

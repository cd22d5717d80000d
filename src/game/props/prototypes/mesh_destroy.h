#pragma once
// A mesh-cutting trial: at each press of the primary button the object's mesh is cut by random
// planes into pieces, each a new body (with its own MeshDestroy, so it is cut again at the next
// press), and the object itself is destroyed.
//
// Data flow: the renderer's MeshData (object space) -> PartMesh lists, clipped plane by plane, with
// the cut faces capped -> one object per part with a renderer, a convex collider and a body. The
// pieces keep the cut object's pose, so together they stand where it stood.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

class MeshDestroy : public engine::Component {
public:
    /// A plane: points p with dot(normal, p) + distance = 0; positive side where that is above 0.
    struct Plane {
        glm::vec3 normal{0, 1, 0};
        float distance = 0;
        bool getSide(glm::vec3 p) const { return glm::dot(normal, p) + distance > 0; }
    };

    /// One piece under construction.
    class PartMesh {
    public:
        std::vector<glm::vec3> _Verticies, _Normals;
        std::vector<glm::vec2> _UVs;
        std::vector<std::vector<int>> _Triangles;  ///< per sub-mesh
        std::vector<glm::vec3> Vertices, Normals;
        std::vector<glm::vec2> UV;
        std::vector<std::vector<int>> Triangles;
        engine::Ref<engine::Object> GameObject;
        engine::Bounds Bounds;

        void AddTriangle(size_t subMesh, glm::vec3 v1, glm::vec3 v2, glm::vec3 v3, glm::vec3 n1, glm::vec3 n2,
                         glm::vec3 n3, glm::vec2 uv1, glm::vec2 uv2, glm::vec2 uv3);
        void FillArrays();
        bool empty() const;
        void MakeGameobject(MeshDestroy& original);
    };

    int CutCascades = 1;
    float ExplodeForce = 0;
    bool edgeSet = false;
    glm::vec3 edgeVertex{0};
    glm::vec2 edgeUV{0};
    Plane edgePlane;

    void DestroyMesh();

protected:
    void onFrame() override;

private:
    PartMesh GenerateMesh(const PartMesh& original, const Plane& plane, bool left);
    void clipTriangle(const PartMesh& original, size_t subMesh, const int* tri, const Plane& plane, bool left,
                      PartMesh& part);
    void AddEdge(size_t subMesh, PartMesh& part, glm::vec3 normal, glm::vec3 vertex1, glm::vec3 vertex2,
                 glm::vec2 uv1, glm::vec2 uv2);
    bool madeThisFrame_ = false;  ///< a piece cut by this press waits for the next one
};

}  // namespace game

/*
 * Checks mesh geometry through the direction its triangles face. FaceNormal turns vertex order
 * into a vector, and the tests compare that with the outward side, for the built-in shapes and for
 * a triangle read from an OBJ file. A reversed winding therefore shows up as a flipped sign.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "tests/helpers/TempDir.h"

namespace {

using hw::Vector3;

// Here t is the position of the triangle's first index in triangles, so it moves in steps of 3.
// The result is not normalized: its length is twice the area, and it is zero for a triangle with
// no area.
Vector3 FaceNormal(const hw::Mesh& m, size_t t) {
    const auto& v = m.vertices;
    Vector3 a = v[m.triangles[t]], b = v[m.triangles[t + 1]], c = v[m.triangles[t + 2]];
    return Vector3::Cross(b - a, c - a);
}

// Every primitive must be whole and wind clockwise seen from outside, or the
// renderer culls the wrong faces.
TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutward) {
    struct Case {
        hw::PrimitiveType type;
        Vector3 min, max;
        bool convex;       // faces point away from the centre
        Vector3 facing;    // flat shapes: the one face direction
    };
    const Case cases[] = {
        {hw::PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
        {hw::PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
        {hw::PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {}},
        {hw::PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {}},
        {hw::PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, false, {0, 1, 0}},
        {hw::PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        auto m = hw::Mesh::CreatePrimitive(c.type);
        ASSERT_TRUE(m);
        SCOPED_TRACE(m->name);
        EXPECT_TRUE(m->IsValid());
        EXPECT_GT(m->triangleCount(), 0u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->boundsMin()[k], c.min[k], 1e-4f);
            EXPECT_NEAR(m->boundsMax()[k], c.max[k], 1e-4f);
        }
        int wrong = 0;
        for (size_t t = 0; t < m->triangles.size(); t += 3) {
            Vector3 n = FaceNormal(*m, t);
            Vector3 centroid = (m->vertices[m->triangles[t]] + m->vertices[m->triangles[t + 1]] +
                                m->vertices[m->triangles[t + 2]]) / 3.0f;
            // The convex shapes are centred on the origin, so the centroid of a face also points
            // outward and the dot product must be positive. This would not hold for a shape that
            // is hollowed or off centre.
            float d = c.convex ? Vector3::Dot(n, centroid) : Vector3::Dot(n, c.facing);
            // Zero counts as wrong too, which catches triangles collapsed to a line or point.
            if (d <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (size_t i = 0; i < m->normals.size(); ++i)
            EXPECT_NEAR(m->normals[i].magnitude(), 1, 1e-4f);
    }
}

TEST(MeshTest, ObjFileIsMirroredIntoTheEngineFrameKeepingFacesOutward) {
    hw::testing::TempDir dir;
    // A right-handed triangle facing +Z there, counter-clockwise; here it faces -Z.
    hw::testing::WriteFile(dir.File("tri.obj"),
                           "# one triangle\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                           "f 1/1 2/2 3/3\n");
    std::string error;
    auto m = hw::Mesh::LoadFile(dir.File("tri.obj"), error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->triangleCount(), 1u);
    EXPECT_TRUE(m->IsValid());
    // Read unchanged, the vertices would give (1, 0, 0) x (0, 1, 0) = +Z, so a negative z shows
    // that the conversion took place.
    EXPECT_LT(FaceNormal(*m, 0).z, 0);
    // The file has no vn lines, so this normal must have been worked out while loading.
    EXPECT_NEAR(m->normals[0].z, -1, 1e-5f);

    hw::testing::WriteFile(dir.File("bad.obj"), "v 0 0 0\nf 1 2 3\n");
    EXPECT_FALSE(hw::Mesh::LoadFile(dir.File("bad.obj"), error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace

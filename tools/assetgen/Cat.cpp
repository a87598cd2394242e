// The cat: four legs, a tail of four joints, paws on the origin, facing +Z,
// its left at -X; 0.38 m to the tips of the ears at size 1.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "Builders.h"
#include "Rig.h"
#include "Shapes.h"

namespace hw::assetgen {
namespace {

// Bones are kept as indices into skeleton.bones, as handed out by Skeleton::Add. The same indices
// address a Pose in Clips.
struct Body {
    Skeleton skeleton;
    int hips, spine, chest, neck, head, tail[4];
    // [front/hind][left/right]
    int upper[2][2], lower[2][2], paw[2][2];
};

const char* const kEnd[2][2] = {{"_front_l", "_front_r"}, {"_hind_l", "_hind_r"}};

// Positions are absolute in the rest pose, not offsets from the parent: the spine's 0.205 is its
// height above the ground, not above the hips. A parent is added before its children, because they
// need its index.
Body MakeSkeleton(float k) {
    Body s;
    auto& sk = s.skeleton;
    s.hips = sk.Add("hips", -1, glm::vec3(0, 0.2f, -0.12f) * k);
    s.spine = sk.Add("spine", s.hips, glm::vec3(0, 0.205f, -0.02f) * k);
    s.chest = sk.Add("chest", s.spine, glm::vec3(0, 0.21f, 0.08f) * k);
    s.neck = sk.Add("neck", s.chest, glm::vec3(0, 0.23f, 0.14f) * k);
    s.head = sk.Add("head", s.neck, glm::vec3(0, 0.28f, 0.18f) * k);
    const glm::vec3 tail[4] = {{0, 0.215f, -0.19f}, {0, 0.245f, -0.27f}, {0, 0.29f, -0.33f}, {0, 0.34f, -0.36f}};
    for (int i = 0; i < 4; ++i)
        s.tail[i] = sk.Add("tail_" + std::to_string(i + 1), i == 0 ? s.hips : s.tail[i - 1], tail[i] * k);
    for (int end = 0; end < 2; ++end)
        for (int side = 0; side < 2; ++side) {
            const float x = (side == 0 ? -0.05f : 0.05f) * k;
            // Front legs hang from the chest and hind legs from the hips, so a flexing spine
            // carries the two pairs apart.
            const int parent = end == 0 ? s.chest : s.hips;
            const glm::vec3 top = end == 0 ? glm::vec3(x, 0.17f * k, 0.10f * k) : glm::vec3(x, 0.18f * k, -0.13f * k);
            const glm::vec3 mid = end == 0 ? glm::vec3(x, 0.09f * k, 0.11f * k) : glm::vec3(x, 0.10f * k, -0.17f * k);
            const glm::vec3 low = end == 0 ? glm::vec3(x, 0.025f * k, 0.115f * k) : glm::vec3(x, 0.025f * k, -0.15f * k);
            s.upper[end][side] = sk.Add(std::string("upper_leg") + kEnd[end][side], parent, top);
            s.lower[end][side] = sk.Add(std::string("lower_leg") + kEnd[end][side], s.upper[end][side], mid);
            s.paw[end][side] = sk.Add(std::string("paw") + kEnd[end][side], s.lower[end][side], low);
        }
    return s;
}

glm::vec3 At(const Body& s, int bone) { return s.skeleton.bones[static_cast<std::size_t>(bone)].at; }

// Sweeps a circle along an open path, giving each corner the same `round`. `up` must not run along
// the path: the callers' points share one x, so {1, 0, 0} is square to each stretch.
Mesh TubeAlong(std::vector<glm::vec3> points, float radius, glm::vec3 up, float round) {
    std::vector<Corner<glm::vec3>> corners;
    for (glm::vec3 p : points) corners.push_back({p, round});
    return Extruded(Circle(radius, 10), RoundCorners(corners, false, 20), false, up, 90);
}

void Coat(const CatRecipe& c, const Body& s, Wardrobe& w) {
    const float k = c.size;
    // The body: turned along +Z, deeper than wide, chest fuller than the rump.
    Mesh body = Placed(Limb({{0, -0.1f}, {0.055f, -0.095f}, {0.075f, -0.05f}, {0.07f, 0.05f},
                             {0.075f, 0.14f}, {0.05f, 0.2f}, {0, 0.21f}}, 16),
                       glm::vec3(0, 0.205f, -0.09f) * k, glm::vec3(0.78f, 1, 1) * k, {90, 0, 0});
    // The 90 degree pitch takes the profile's y to +Z, so at size 1 the body runs from z -0.19,
    // the root of the tail, to 0.12. The neck's position ends the chain after the chest bone.
    SkinAlong(body, s.skeleton, {s.hips, s.spine, s.chest}, At(s, s.neck), 0.05f * k);
    w.Add(c.fur, body);
    // Sits low enough to show through the fur: at z 0.1 the body's underside is at about 0.151,
    // the ball's at 0.19 - 0.05 * 0.9 = 0.145.
    Mesh belly = Placed(Ball(0.05f, 12), glm::vec3(0, 0.19f, 0.1f) * k, glm::vec3(0.75f, 0.9f, 0.7f) * k);
    SkinAlong(belly, s.skeleton, {s.spine, s.chest}, At(s, s.neck), 0.03f * k);
    w.Add(c.belly, belly);

    Mesh neck = TubeAlong({At(s, s.chest), At(s, s.head)}, 0.042f * k, {1, 0, 0}, 0);
    SkinAlong(neck, s.skeleton, {s.chest, s.neck}, At(s, s.head), 0.03f * k);
    w.Add(c.fur, neck);

    const glm::vec3 face = glm::vec3(0, 0.29f, 0.21f) * k;
    // Takes the mesh by value because skinning changes it. The mesh must already be placed on the
    // head in the rest pose.
    auto onHead = [&](int material, Mesh m) {
        SkinRigid(m, s.head);
        w.Add(material, m);
    };
    onHead(c.fur, Placed(Ball(0.062f * k, 16), face, {1.05f, 0.92f, 1}));
    onHead(c.belly, Placed(Ball(0.03f * k, 10), face + glm::vec3(0, -0.022f, 0.048f) * k, {1.25f, 0.8f, 0.9f}));
    onHead(c.nose, Placed(Ball(0.009f * k, 8), face + glm::vec3(0, -0.006f, 0.076f) * k, {1.3f, 0.8f, 1}));
    for (float x : {-1.0f, 1.0f}) {
        onHead(c.eyes, Placed(Ball(0.012f * k, 8), face + glm::vec3(x * 0.026f, 0.012f, 0.052f) * k, {1, 1, 0.6f}));
        // The roll's sign follows the side, so both ears lean 18 degrees outwards. The z scale of
        // 0.5 flattens the cone from front to back.
        onHead(c.fur, Placed(Limb({{0, 0}, {0.022f, 0}, {0, 0.05f}}, 8), face + glm::vec3(x * 0.035f, 0.035f, -0.005f) * k,
                             glm::vec3(1, 1, 0.5f) * k, {0, 0, -x * 18}));
    }

    std::vector<glm::vec3> tail = {At(s, s.tail[0])};
    for (int i = 1; i < 4; ++i) tail.push_back(At(s, s.tail[i]));
    // The tip is a point of the tube but has no bone; it gives the fourth tail bone a length to
    // bend.
    tail.push_back(glm::vec3(0, 0.39f, -0.37f) * k);
    Mesh tailMesh = TubeAlong(tail, 0.017f * k, {1, 0, 0}, 0.04f * k);
    SkinAlong(tailMesh, s.skeleton, {s.tail[0], s.tail[1], s.tail[2], s.tail[3]}, tail.back(), 0.03f * k);
    w.Add(c.fur, tailMesh);

    for (int end = 0; end < 2; ++end)
        for (int side = 0; side < 2; ++side) {
            const int u = s.upper[end][side], l = s.lower[end][side], p = s.paw[end][side];
            // The tube starts 0.03 above the joint, near the height of the body's axis, so leg and
            // body still overlap when the leg swings.
            Mesh leg = TubeAlong({At(s, u) + glm::vec3(0, 0.03f * k, 0), At(s, l), At(s, p)},
                                 (end == 0 ? 0.022f : 0.027f) * k, {1, 0, 0}, 0.02f * k);
            SkinAlong(leg, s.skeleton, {u, l}, At(s, p), 0.025f * k);
            w.Add(c.fur, leg);
            Mesh paw = Placed(Ball(0.026f * k, 10), At(s, p) + glm::vec3(0, -0.007f, 0.012f) * k, {1, 0.6f, 1.35f});
            SkinRigid(paw, p);
            w.Add(c.fur, paw);
            // At size 1 the pad's underside is at 0.025 - 0.019 - 0.0049 = 0.0011 and the paw's at
            // 0.0024, so the pad shows below the fur and stays above the ground.
            Mesh pad = Placed(Ball(0.014f * k, 8), At(s, p) + glm::vec3(0, -0.019f, 0.012f) * k, {1.1f, 0.35f, 1.3f});
            SkinRigid(pad, p);
            w.Add(c.pads, pad);
        }
}

// Pitch (x) swings a leg back when positive. The walk moves the diagonal
// pairs together; the run gallops with the front pair, then the hind one.
std::vector<ClipRecipe> Clips(const Body& s) {
    const float tau = glm::two_pi<float>(), pi = glm::pi<float>();
    const auto at = [](int bone) { return static_cast<std::size_t>(bone); };
    auto leg = [&s, at](Pose& p, int end, int side, float a, float swing, float bend) {
        const float c = std::max(0.0f, std::cos(a));
        // Lift is there only while cos(a) is positive. From a = pi/2 to 3pi/2 the leg stays unbent
        // and sweeps from +swing to -swing, which is the planted half. Squaring makes the lift
        // start and stop without a jerk.
        const float lift = bend * c * c;
        const float forward = swing * std::sin(a) + lift / 3;
        const float knee = end == 0 ? -lift : lift;  // elbows fold back, hocks forward
        p[at(s.upper[end][side])].x = -forward;
        p[at(s.lower[end][side])].x = knee;
        // Cancels the two joints above, so the paw keeps its rest angle to the body. In front at a
        // = 0 with a bend of 40: -13.3 - 40 + 53.3 = 0.
        p[at(s.paw[end][side])].x = forward - knee;
    };
    // Each joint trails the one before by 0.6 rad, so the sway travels to the tip. The turns add
    // up along the chain, hence a quarter of `lift` for each joint.
    auto tail = [&s, at](Pose& p, float a, float sway, float lift) {
        for (int i = 0; i < 4; ++i)
            p[at(s.tail[i])] = {-lift / 4, sway * std::sin(a - 0.6f * static_cast<float>(i)), 0};
    };
    // The poses hold `s` by reference, so the Body must outlive the clips. The looping ones use
    // whole turns of `a`, which makes t = 0 and t = 1 the same pose.
    return {
        {"idle", 3.0f, 24, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             tail(p, a, 12, 10);
             p[at(s.chest)].x = 1.5f * std::sin(a);
             p[at(s.head)] = {3 * std::sin(2 * a), 10 * std::sin(a), 0};
         }},
        {"walk", 0.8f, 16, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             leg(p, 0, 0, a, 22, 40);
             leg(p, 1, 1, a, 22, 40);
             leg(p, 0, 1, a + pi, 22, 40);
             leg(p, 1, 0, a + pi, 22, 40);
             tail(p, a, 8, 20);
             p[at(s.chest)].y = 4 * std::sin(a);
             // Takes back most of the chest's yaw, which the head inherits: 4 - 3 leaves 1 degree.
             p[at(s.head)].y = -3 * std::sin(a);
         }},
        {"run", 0.45f, 12, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             for (int side = 0; side < 2; ++side) {
                 // Added to the phase, so a right leg reaches each pose 0.3 / tau, about 5 percent
                 // of the cycle, before the left one.
                 const float lag = side == 0 ? 0.0f : 0.3f;
                 leg(p, 0, side, a + lag, 40, 60);
                 leg(p, 1, side, a + pi + lag, 40, 60);
             }
             tail(p, a, 5, -30);
             p[at(s.spine)].x = 10 * std::sin(a);  // the back flexes and stretches
             // The chest undoes most of the spine's pitch: 10 - 8 leaves 2 degrees for the front
             // of the body.
             p[at(s.chest)].x = -8 * std::sin(a);
             p[at(s.neck)].x = 5 * std::sin(a);
         }},
        {"swat", 0.6f, 12, false,
         [=, &s](float t, Pose& p) {
             // The right front paw rises, reaches out and swipes across.
             p[at(s.upper[0][1])] = {Keyed(t, {{0, 0}, {0.4f, -95}, {0.7f, -70}, {1, 0}}),
                                     Keyed(t, {{0, 0}, {0.4f, 15}, {0.7f, -25}, {1, 0}}), 0};
             p[at(s.lower[0][1])].x = Keyed(t, {{0, 0}, {0.4f, -50}, {0.7f, -10}, {1, 0}});
             p[at(s.paw[0][1])].x = Keyed(t, {{0, 0}, {0.4f, 40}, {0.7f, 10}, {1, 0}});
             p[at(s.chest)].x = Keyed(t, {{0, 0}, {0.4f, -8}, {1, 0}});
             p[at(s.head)].y = Keyed(t, {{0, 0}, {0.5f, -10}, {1, 0}});
             // A full turn over the clip, so the tail ends in the pose it started from.
             tail(p, t * tau, 10, 10);
         }},
    };
}

}  // namespace

// The skeleton comes first, since Coat places and skins the meshes by its bones. Take() moves the
// pieces out of the wardrobe, so it is called once, after Coat.
Model BuildCat(const ModelRecipe& recipe, const ModelBook& book) {
    Model model = Model::Named(recipe.name);
    const Body body = MakeSkeleton(recipe.cat.size);
    Wardrobe w(model, book);
    Coat(recipe.cat, body, w);
    AddRig(model, body.skeleton, w.Take(), Clips(body));
    return model;
}

}  // namespace hw::assetgen

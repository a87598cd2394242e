// The rigged figure: Granny, the townspeople and the seller. Feet on the
// origin, facing +Z, its left at -X. Measures are those of a 1.92 m figure
// (to the top of the head), scaled to the recipe's height; `build` widens it.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "Builders.h"
#include "Rig.h"
#include "Shapes.h"

namespace hw::assetgen {
namespace {

// Divides the recipe's height to give the scale k: a height of 1.68 gives 0.875, which puts the
// hips at 0.95 * 0.875 = 0.83.
constexpr float kTall = 1.92f;

// Bone numbers index both skeleton.bones and the Pose in Clips. The paired arrays are indexed by
// side, 0 for left and 1 for right.
struct Body {
    Skeleton skeleton;
    int hips, spine, chest, neck, head;
    int upperArm[2], lowerArm[2], hand[2], upperLeg[2], lowerLeg[2], foot[2];
};

// Side 0 is the left (-X), side 1 the right.
float Side(int side) { return side == 0 ? -1.0f : 1.0f; }

// `k` scales the whole skeleton, while `b` moves only the arms and legs further from the middle.
// Positions are absolute in the rest pose, and each parent is added before its children because
// they need its index.
Body MakeSkeleton(float k, float b) {
    Body s;
    auto& sk = s.skeleton;
    s.hips = sk.Add("hips", -1, {0, 0.95f * k, 0});
    s.spine = sk.Add("spine", s.hips, {0, 1.10f * k, 0});
    s.chest = sk.Add("chest", s.spine, {0, 1.30f * k, 0});
    s.neck = sk.Add("neck", s.chest, {0, 1.56f * k, 0});
    s.head = sk.Add("head", s.neck, {0, 1.64f * k, 0});
    for (int i = 0; i < 2; ++i) {
        const char* side = i == 0 ? "_l" : "_r";
        const float x = Side(i);
        // The arm's joints drift outwards from 0.30 to 0.32, so the arm hangs slightly off the
        // vertical; Dress turns the sleeve to match.
        s.upperArm[i] = sk.Add(std::string("upper_arm") + side, s.chest, {x * 0.30f * k * b, 1.49f * k, 0});
        s.lowerArm[i] = sk.Add(std::string("lower_arm") + side, s.upperArm[i], {x * 0.31f * k * b, 1.20f * k, 0});
        s.hand[i] = sk.Add(std::string("hand") + side, s.lowerArm[i], {x * 0.32f * k * b, 0.93f * k, 0});
    }
    for (int i = 0; i < 2; ++i) {
        const char* side = i == 0 ? "_l" : "_r";
        // Hip, knee and ankle share one x, so the leg is upright and its mesh needs no turning in
        // Dress.
        const float x = Side(i) * 0.12f * k * b;
        s.upperLeg[i] = sk.Add(std::string("upper_leg") + side, s.hips, {x, 0.90f * k, 0});
        s.lowerLeg[i] = sk.Add(std::string("lower_leg") + side, s.upperLeg[i], {x, 0.50f * k, 0});
        s.foot[i] = sk.Add(std::string("foot") + side, s.lowerLeg[i], {x, 0.09f * k, 0});
    }
    return s;
}

// The bone's place in the rest pose, in model space, ready to be used for placing a mesh.
glm::vec3 At(const Body& s, int bone) { return s.skeleton.bones[static_cast<std::size_t>(bone)].at; }

// A profile in the 1.92 m figure's measures, scaled.
std::vector<glm::vec2> Scaled(std::vector<glm::vec2> profile, float k) {
    for (auto& p : profile) p *= k;
    return profile;
}

// Each piece is shaped and placed in the rest pose, tied to its bones, then filed under its
// material. `k` and `b` must be the values MakeSkeleton got, or the meshes would sit off their
// bones. `b` widens body, limbs and clothes, while head, neck and hands keep their size.
void Dress(const FigureRecipe& f, const Body& s, Wardrobe& w) {
    const float k = f.height / kTall, b = f.build;
    const Outfit& o = f.outfit;
    const glm::vec3 wide(b, 1, b);

    // Torso from the hips to the neck, oval across; an inner layer under a dress.
    Mesh torso = Placed(Limb(Scaled({{0, 0.86f}, {0.19f, 0.87f}, {0.215f, 0.96f}, {0.2f, 1.1f},
                                     {0.23f, 1.33f}, {0.25f, 1.45f}, {0.2f, 1.53f}, {0.07f, 1.59f},
                                     {0, 1.6f}}, k), 20),
                        {0, 0, 0}, {1.04f * b, 1, 0.66f * b});
    SkinAlong(torso, s.skeleton, {s.hips, s.spine, s.chest, s.neck}, At(s, s.head), 0.07f * k);
    w.Add(o.top, torso);

    // Slightly wider and deeper than the torso where the two overlap, so the bottom's material
    // covers the top's up to a height of 1.0. There, for instance, its radius is 0.215 against the
    // torso's 0.211.
    Mesh pelvis = Placed(Limb(Scaled({{0, 0.8f}, {0.18f, 0.8f}, {0.22f, 0.9f}, {0.215f, 1.0f}, {0, 1.01f}}, k), 20),
                         {0, 0, 0}, {1.04f * b, 1, 0.7f * b});
    SkinAlong(pelvis, s.skeleton, {s.hips, s.spine}, At(s, s.chest), 0.05f * k);
    w.Add(o.bottom, pelvis);

    // Both ends are hidden: 1.5 lies inside the torso and 1.66 inside the head, whose underside is
    // at about 1.6.
    Mesh neck = Limb(Scaled({{0, 1.5f}, {0.055f, 1.5f}, {0.05f, 1.66f}, {0, 1.66f}}, k), 10);
    SkinAlong(neck, s.skeleton, {s.chest, s.neck, s.head}, At(s, s.head) + glm::vec3(0, 0.2f * k, 0), 0.04f * k);
    w.Add(o.skin, neck);

    // Head and face follow the head only.
    const glm::vec3 face(0, 1.76f * k, 0);
    // Takes the mesh by value because skinning changes it; the mesh must already be in its
    // rest-pose place.
    auto onHead = [&](int material, Mesh m) {
        SkinRigid(m, s.head);
        w.Add(material, m);
    };
    // The skull's top is at 1.76 + 0.15 * 1.07 = 1.92, which is what makes the recipe's height
    // come out right. Moving or resizing it means changing kTall too.
    onHead(o.skin, Placed(Ball(0.15f * k, 20), face, {1, 1.07f, 1}));
    onHead(o.skin, Placed(Ball(0.03f * k, 10), face + glm::vec3(0, -0.01f, 0.145f) * k, {0.9f, 1.1f, 1}));
    for (int i = 0; i < 2; ++i)
        onHead(o.eyes, Placed(Ball(0.019f * k, 8), face + glm::vec3(Side(i) * 0.055f, 0.03f, 0.128f) * k,
                              {1, 1, 0.6f}));
    // The hair is a flattened ball, larger than the skull but moved up and back, so it covers the
    // crown and leaves the face free. A value without a case adds no hair.
    switch (f.hair) {
        case FigureRecipe::Hair::Short:
            onHead(o.hair, Placed(Ball(0.16f * k, 20), face + glm::vec3(0, 0.08f, -0.03f) * k, {1, 0.69f, 1}));
            break;
        case FigureRecipe::Hair::Bun:
            onHead(o.hair, Placed(Ball(0.155f * k, 20), face + glm::vec3(0, 0.09f, -0.06f) * k, {1, 0.71f, 0.94f}));
            // The bun reaches 1.76 + 0.2 + 0.075 = 2.035, above the nominal height, which counts
            // the skull alone.
            onHead(o.hair, Placed(Ball(0.075f * k, 14), face + glm::vec3(0, 0.2f, -0.14f) * k));
            break;
        case FigureRecipe::Hair::Long:
            onHead(o.hair, Placed(Ball(0.16f * k, 20), face + glm::vec3(0, 0.08f, -0.03f) * k, {1, 0.72f, 1}));
            // A slab behind the head, from 1.87 down to 1.57, so the hair falls to the neck. Being
            // rigid on the head, it turns with it.
            onHead(o.hair, Placed(RoundedBox(glm::vec3(0.3f, 0.3f, 0.08f) * k, 0.035f * k, 15), face + glm::vec3(0, -0.04f, -0.11f) * k));
            break;
    }
    // One bar across both eyes, in the eyes' material. Its back is at 0.144 ahead of the face's
    // centre, just clear of the eyes, which end at 0.139.
    if (f.glasses)
        onHead(o.eyes, Placed(RoundedBox(glm::vec3(0.2f, 0.014f, 0.012f) * k, 0.005f * k, 30),
                              face + glm::vec3(0, 0.03f, 0.15f) * k));

    for (int i = 0; i < 2; ++i) {
        // Arms hang straight from the shoulder; sleeves to the wrist.
        const glm::vec3 shoulder = At(s, s.upperArm[i]), wrist = At(s, s.hand[i]);
        // Divided by k because Scaled multiplies the profile by k again; without this the arm
        // would be scaled twice.
        const float len = glm::length(shoulder - wrist) / k;
        Mesh arm = Limb(Scaled({{0, -len}, {0.04f * b, -len}, {0.048f * b, -len + 0.02f}, {0.052f * b, -0.3f},
                                {0.066f * b, -0.04f}, {0.062f * b, 0.03f}, {0, 0.05f}}, k));
        const glm::vec3 down = glm::normalize(wrist - shoulder);
        // The arm is modelled hanging down from the origin, so its roll is the angle between
        // straight down and the line to the wrist. On the right at build 1 that is atan(0.02 /
        // 0.56), about 2 degrees; the left gets the opposite sign.
        arm = Placed(arm, shoulder, glm::vec3(1), {0, 0, glm::degrees(std::atan2(down.x, -down.y))});
        SkinAlong(arm, s.skeleton, {s.upperArm[i], s.lowerArm[i]}, wrist, 0.05f * k);
        w.Add(o.top, arm);

        // The ball's top ends 0.003 above the wrist, so the hand meets the sleeve without a gap.
        Mesh hand = Placed(Ball(0.055f * k, 12), wrist + glm::vec3(0, -0.06f, 0) * k, {0.9f, 1.15f, 0.8f});
        SkinAlong(hand, s.skeleton, {s.lowerArm[i], s.hand[i]}, wrist + glm::vec3(0, -0.15f, 0) * k, 0.03f * k);
        w.Add(o.skin, hand);

        const glm::vec3 hip = At(s, s.upperLeg[i]), ankle = At(s, s.foot[i]);
        // Measured down from the hip at 0.90: -0.4 is the knee at 0.50, and -0.82 ends the leg at
        // 0.08, inside the shoe.
        Mesh leg = Placed(Limb(Scaled({{0, -0.82f}, {0.05f * b, -0.8f}, {0.066f * b, -0.52f},
                                       {0.064f * b, -0.4f}, {0.082f * b, -0.2f}, {0.088f * b, 0.02f},
                                       {0, 0.03f}}, k)), hip);
        SkinAlong(leg, s.skeleton, {s.upperLeg[i], s.lowerLeg[i]}, ankle, 0.06f * k);
        w.Add(o.bottom, leg);

        // The centre is at half the shoe's height, which puts the sole exactly on the ground. The
        // shift along z leaves more shoe ahead of the ankle than behind it.
        Mesh shoe = Placed(RoundedBox(glm::vec3(0.15f * b, 0.09f, 0.29f) * k, 0.035f * k, 15),
                           {ankle.x, 0.045f * k, 0.05f * k});
        SkinRigid(shoe, s.foot[i]);
        w.Add(o.shoes, shoe);
    }

    if (f.dress) {
        // A bell from the chest to the calves; it moves with the hips and body only.
        Mesh dress = Placed(Limb(Scaled({{0, 0.36f}, {0.34f, 0.36f}, {0.3f, 0.6f}, {0.245f, 0.95f},
                                         {0.225f, 1.15f}, {0.255f, 1.4f}, {0.18f, 1.52f}, {0, 1.53f}}, k), 24),
                            {0, 0, 0}, {1.05f * b, 1, 0.8f * b});
        SkinAlong(dress, s.skeleton, {s.hips, s.spine, s.chest}, At(s, s.neck), 0.08f * k);
        w.Add(o.top, dress);
    }
    // A negative material means no apron. `z` is the front of the garment beneath at about waist
    // height, its radius times its depth scale, so the apron has to follow when those profiles
    // change.
    if (o.apron >= 0) {
        // Over the front of the dress (a bib to the knees) or of the shirt.
        const float z = (f.dress ? 0.245f * 0.8f : 0.2f * 0.66f) * k * b;
        // The pitch of -7 degrees brings the lower edge forward by 0.31 * sin(7) = 0.038,
        // following the flare of the skirt.
        Mesh apron = f.dress ? Placed(RoundedBox(glm::vec3(0.36f * b, 0.62f, 0.025f) * k, 0.01f * k, 30),
                                      {0, 0.68f * k, z + 0.03f * k}, glm::vec3(1), {-7, 0, 0})
                             : Placed(RoundedBox(glm::vec3(0.42f * b, 0.56f, 0.025f) * k, 0.01f * k, 30),
                                      {0, 1.02f * k, z + 0.02f * k});
        SkinAlong(apron, s.skeleton, {s.hips, s.spine, s.chest}, At(s, s.neck), 0.08f * k);
        w.Add(o.apron, apron);
    }
}

// Clip poses. Pitch (x) swings a hanging limb back when positive; roll (z)
// swings it towards +X. The walk starts at the passing pose (feet together)
// and reaches mid-stride, left foot forward, a quarter of the way through.
std::vector<ClipRecipe> Clips(const Body& s) {
    const float tau = glm::two_pi<float>();
    // Each leg bends only while its cos(a) is positive and is straight for the other half of the
    // cycle, when it carries the body. The right leg runs half a cycle from the left.
    auto legs = [&s](Pose& p, float phase, float swing, float knee) {
        for (int i = 0; i < 2; ++i) {
            const float a = phase + (i == 0 ? 0.0f : glm::pi<float>());
            const float c = std::max(0.0f, std::cos(a));
            const float bend = knee * c * c;                       // the swinging leg's knee
            const float forward = swing * std::sin(a) + bend / 2;  // thigh ahead of the hip
            p[static_cast<std::size_t>(s.upperLeg[i])].x = -forward;
            p[static_cast<std::size_t>(s.lowerLeg[i])].x = bend;
            // Cancels thigh and knee so the sole stays level with the hips. In the walk at a = 0:
            // -22.5 + 45 - 22.5 = 0.
            p[static_cast<std::size_t>(s.foot[i])].x = forward - bend;
        }
    };
    // The same phase as in `legs` swings an arm back while the leg on its side goes forward. It
    // overwrites the whole upper arm pose, so clips that adjust the arms do it after this call.
    auto arms = [&s](Pose& p, float phase, float swing, float elbow) {
        for (int i = 0; i < 2; ++i) {
            const float a = phase + (i == 0 ? 0.0f : glm::pi<float>());
            p[static_cast<std::size_t>(s.upperArm[i])] = {swing * std::sin(a), 0, -Side(i) * 5};
            p[static_cast<std::size_t>(s.lowerArm[i])].x = -elbow;
        }
    };
    const auto at = [](int bone) { return static_cast<std::size_t>(bone); };
    // The poses refer to `s`, so the Body must outlive the clips. Looping clips are built from
    // constants and whole turns of `a`, so their last pose equals the first.
    return {
        {"idle", 3.0f, 24, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             arms(p, 0, 0, 8);
             p[at(s.chest)].x = 1.5f * std::sin(a);
             p[at(s.neck)].x = -1.0f * std::sin(a);
             p[at(s.head)] = {2 * std::sin(2 * a), 6 * std::sin(a), 0};
             // Replaces just the pitch, so the roll set by `arms` stays.
             p[at(s.upperArm[0])].x = p[at(s.upperArm[1])].x = 2 * std::sin(a);
         }},
        {"walk", 1.0f, 16, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             legs(p, a, 24, 45);
             arms(p, a, 20, 15);
             p[at(s.hips)].y = -4 * std::sin(a);
             // Turns against the hips: 6 - 4 leaves the shoulders 2 degrees the opposite way.
             p[at(s.chest)].y = 6 * std::sin(a);
             // Runs at twice the pace of the legs, so the hips tilt alike for the left and the
             // right step.
             p[at(s.hips)].z = 2 * std::cos(2 * a);
         }},
        {"run", 0.6f, 12, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             legs(p, a, 38, 95);
             arms(p, a, 45, 80);
             p[at(s.spine)].x = 12;
             // Takes back 8 of the spine's 12 degrees of lean, so the head stays more upright than
             // the body.
             p[at(s.neck)].x = -8;
             p[at(s.hips)].y = -6 * std::sin(a);
             p[at(s.chest)].y = 10 * std::sin(a);
         }},
        {"talk", 2.0f, 20, true,
         [=, &s](float t, Pose& p) {
             const float a = t * tau;
             arms(p, 0, 0, 10);
             p[at(s.head)] = {6 * std::sin(2 * a), 8 * std::sin(a), 3 * std::sin(a)};
             // Replaces the pose `arms` gave the right arm: it is held forward by 25 to 45
             // degrees, while the left one keeps hanging.
             p[at(s.upperArm[1])] = {-35 - 10 * std::sin(a), 0, 10};
             p[at(s.lowerArm[1])].x = -55 + 15 * std::sin(2 * a);
             p[at(s.hand[1])].z = 20 * std::sin(2 * a);
             p[at(s.chest)].y = 5 * std::sin(a);
         }},
        {"strike", 0.9f, 18, false,
         [=, &s](float t, Pose& p) {
             // Wind up over the shoulder, bring it down in front, recover.
             arms(p, 0, 0, 10);
             p[at(s.upperArm[1])] = {Keyed(t, {{0, 0}, {0.4f, -160}, {0.6f, -40}, {1, 0}}), 0,
                                     Keyed(t, {{0, 0}, {0.4f, 12}, {0.6f, 0}, {1, 0}})};
             // Starts and ends at -10, the elbow bend `arms` gives the left arm, so the two match
             // at both ends of the clip.
             p[at(s.lowerArm[1])].x = Keyed(t, {{0, -10}, {0.4f, -50}, {0.6f, -5}, {1, -10}});
             p[at(s.chest)].y = Keyed(t, {{0, 0}, {0.4f, -20}, {0.6f, 15}, {1, 0}});
             p[at(s.spine)].x = Keyed(t, {{0, 0}, {0.4f, -4}, {0.6f, 10}, {1, 0}});
             p[at(s.upperLeg[1])].x = Keyed(t, {{0, 0}, {0.6f, -15}, {1, 0}});
             // Equal and opposite to the thigh's pitch, so the foot stays level without keys of
             // its own.
             p[at(s.lowerLeg[1])].x = Keyed(t, {{0, 0}, {0.6f, 15}, {1, 0}});
         }},
    };
}

}  // namespace

// The skeleton is built first because Dress reads its bones for placing and skinning. The pieces
// are taken once Dress is done, as Take() moves them out, and `body` stays alive through AddRig
// because the clips refer to it.
Model BuildFigure(const ModelRecipe& recipe, const ModelBook& book) {
    Model model = Model::Named(recipe.name);
    const Body body = MakeSkeleton(recipe.figure.height / kTall, recipe.figure.build);
    Wardrobe w(model, book);
    Dress(recipe.figure, body, w);
    AddRig(model, body.skeleton, w.Take(), Clips(body));
    return model;
}

}  // namespace hw::assetgen

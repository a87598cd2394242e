/*
 * Builds the primitive shapes in code and reads Wavefront OBJ text into the same mesh arrays.
 * Shape functions give a point and normal for each u, v, while Builder samples them, appends the
 * vertices and turns the triangles to face their normals. LoadFile tries a primitive name first,
 * then reads the file and passes its text to ParseObj, which computes normals when no face corner
 * supplies one. Triangles hold vertex indices, so the vertices have to be appended before the
 * triangles that use them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/datafile/DataFile.h"
#include "platform/math/Mathf.h"

namespace hw {
namespace {

// Appends to a mesh it does not own, so the mesh must outlive it. Vertex grows the three attribute
// arrays together, which is what makes one index serve all of them.
class Builder {
public:
    explicit Builder(Mesh& m) : m_(m) {}

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        m_.vertices.push_back(p);
        m_.normals.push_back(n);
        m_.uv.push_back(uv);
        return static_cast<std::uint32_t>(m_.vertices.size() - 1);
    }
    // Adds the triangle facing its vertices' normals, whatever order it was given in.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = m_.vertices;
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (face.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole)
        Vector3 n = m_.normals[a] + m_.normals[b] + m_.normals[c];
        // The cross product must point the same way as the summed normals. On the plane, edges
        // along +X and then +X+Z give a product along -Y against normals of +Y, so b and c are
        // swapped.
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        m_.triangles.insert(m_.triangles.end(), {a, b, c});
    }
    // Takes the corners in order round the outline and cuts along a-c. At a sphere's pole two
    // corners coincide, so one half is dropped as degenerate and the other still closes the
    // surface.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (cols+1) x (rows+1) vertices from `at(u, v)` with u, v in 0..1.
    template <class At>
    void Grid(int cols, int rows, At at) {
        // Indices start after the vertices already in the mesh, which lets a cube's six faces or a
        // capsule's three parts follow one another.
        const std::uint32_t base = static_cast<std::uint32_t>(m_.vertices.size());
        // Both ends are included: the sphere's 24 x 16 cells need 25 x 17 = 425 vertices. On round
        // shapes the last column repeats the first one's positions with u = 1, so the texture does
        // not run backwards across the seam.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                float u = static_cast<float>(c) / static_cast<float>(cols);
                float v = static_cast<float>(r) / static_cast<float>(rows);
                Vector3 p, n;
                at(u, v, p, n);
                Vertex(p, n, {u, v});
            }
        const auto stride = static_cast<std::uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // The cell's first corner. With 24 columns the stride is 25, so row 1, column 2
                // starts at base + 27 and the corner one row up is base + 52.
                std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride +
                                  static_cast<std::uint32_t>(c);
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
    }

private:
    Mesh& m_;
};

void Cube(Builder& b) {
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two axes spanning the face.
        Vector3 t = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // t must not be parallel to n or this product would be zero, hence the switch to X for the
        // top and bottom faces. For n = +Z, t is +Y and s is +X.
        Vector3 s = Vector3::Cross(t, n);
        b.Grid(1, 1, [&](float u, float v, Vector3& p, Vector3& nn) {
            p = n * 0.5f + s * (u - 0.5f) + t * (v - 0.5f);
            nn = n;
        });
    }
}

// Returns a unit vector, usable both as the normal and, scaled by the radius, as the position. At
// v = 0.5, u = 0 gives (0, 0, -1) and u = 0.25 gives (1, 0, 0).
Vector3 OnSphere(float u, float v) {
    // u around Y (0 at -Z), v from the bottom pole to the top one.
    float theta = u * 2 * Mathf::PI;
    float phi = (v - 0.5f) * Mathf::PI;
    return {std::cos(phi) * std::sin(theta), std::sin(phi), -std::cos(phi) * std::cos(theta)};
}

void Sphere(Builder& b) {
    b.Grid(24, 16, [](float u, float v, Vector3& p, Vector3& n) {
        n = OnSphere(u, v);
        p = n * 0.5f;
    });
}

// A fan round a centre vertex at height y; ny is 1 or -1 and, through Triangle, also decides the
// winding.
void Disc(Builder& b, float y, float ny, int segments) {
    std::uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    std::uint32_t prev = 0;
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * Mathf::PI;
        Vector3 p{0.5f * std::sin(a), y, -0.5f * std::cos(a)};
        std::uint32_t idx =
            b.Vertex(p, {0, ny, 0}, {0.5f + p.x, 0.5f - p.z});
        // The first rim point has no predecessor. The last one repeats the first position, so 24
        // segments make 25 rim vertices and 24 triangles.
        if (i > 0) b.Triangle(centre, prev, idx);
        prev = idx;
    }
}

void Cylinder(Builder& b) {
    const int segments = 24;
    b.Grid(segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        Vector3 ring = OnSphere(u, 0.5f);
        n = ring;
        p = Vector3{ring.x * 0.5f, v * 2 - 1, ring.z * 0.5f};
    });
    // The caps get rim vertices of their own: the side's normals point outwards and the caps'
    // along Y, and sharing them would shade the edge as if it were rounded.
    Disc(b, 1, 1, segments);
    Disc(b, -1, -1, segments);
}

void Capsule(Builder& b) {
    // Hemispheres of radius 0.5 centred at y = +-0.5, joined by a tube.
    const int rows = 8;
    b.Grid(24, rows, [](float u, float v, Vector3& p, Vector3& n) {  // bottom cap
        // Halving v keeps to the lower half of the sphere, from the pole to the equator. With the
        // centre at y = -0.5 the pole lands at y = -1.
        n = OnSphere(u, v * 0.5f);
        p = n * 0.5f + Vector3{0, -0.5f, 0};
    });
    b.Grid(24, 1, [](float u, float v, Vector3& p, Vector3& n) {
        n = OnSphere(u, 0.5f);
        p = n * 0.5f + Vector3{0, v - 0.5f, 0};
    });
    b.Grid(24, rows, [](float u, float v, Vector3& p, Vector3& n) {  // top cap
        n = OnSphere(u, 0.5f + v * 0.5f);
        p = n * 0.5f + Vector3{0, 0.5f, 0};
    });
}

void Plane(Builder& b) {
    b.Grid(10, 10, [](float u, float v, Vector3& p, Vector3& n) {
        p = {u * 10 - 5, 0, v * 10 - 5};
        n = {0, 1, 0};
    });
}

void Quad(Builder& b) {
    b.Grid(1, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = {u - 0.5f, v - 0.5f, 0};
        n = {0, 0, -1};
    });
}

// Indexed by the value of PrimitiveType, so the order here must match the enum.
const char* const kPrimitiveNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};

// Reads line by line and skips tags it does not know. Positions, normals and texture coordinates
// are only collected; mesh vertices come from face corners, one per corner with no sharing between
// faces. On failure the mesh may be partly filled, and error names the line.
bool ParseObj(std::istream& in, Mesh& mesh, std::string& error) {
    std::vector<Vector3> pos, nor;
    std::vector<Vector2> tex;
    Builder b(mesh);
    std::string line;
    int lineNo = 0;
    bool anyNormal = false;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            Vector3 p;
            if (!(ls >> p.x >> p.y >> p.z)) return error = "line " + std::to_string(lineNo) + ": bad vertex", false;
            pos.push_back(p);
        } else if (tag == "vn") {
            Vector3 n;
            if (!(ls >> n.x >> n.y >> n.z)) return error = "line " + std::to_string(lineNo) + ": bad normal", false;
            nor.push_back(n);
        } else if (tag == "vt") {
            Vector2 t;
            if (!(ls >> t.x >> t.y)) return error = "line " + std::to_string(lineNo) + ": bad texture coordinate", false;
            tex.push_back(t);
        } else if (tag == "f") {
            std::vector<std::uint32_t> face;
            std::string corner;
            while (ls >> corner) {
                long idx[3] = {0, 0, 0};
                size_t start = 0;
                for (int k = 0; k < 3 && start <= corner.size(); ++k) {
                    size_t slash = corner.find('/', start);
                    std::string part = corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    // An empty part keeps index 0, which means not given. "3//7" yields position
                    // 3, no texture coordinate and normal 7.
                    if (!part.empty()) idx[k] = std::strtol(part.c_str(), nullptr, 10);
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
                // OBJ indices count from 1, and negative ones count back from the latest entry
                // read so far. With 5 entries, 1 becomes 0 and -1 becomes 4; 0, 6 and -6 give -1.
                auto resolve = [](long i, size_t n) -> long {
                    if (i < 0) i += static_cast<long>(n) + 1;
                    return (i >= 1 && i <= static_cast<long>(n)) ? i - 1 : -1;
                };
                long p = resolve(idx[0], pos.size());
                if (p < 0) return error = "line " + std::to_string(lineNo) + ": face index out of range", false;
                // Only the position is required. A texture coordinate or normal that is absent or
                // out of range falls back to a default value.
                long t = idx[1] ? resolve(idx[1], tex.size()) : -1;
                long n = idx[2] ? resolve(idx[2], nor.size()) : -1;
                anyNormal = anyNormal || n >= 0;
                // OBJ files come from right-handed tools: mirror Z into our frame.
                Vector3 vp = pos[static_cast<size_t>(p)];
                vp.z = -vp.z;
                Vector3 vn = n >= 0 ? nor[static_cast<size_t>(n)] : Vector3{};
                vn.z = -vn.z;
                face.push_back(b.Vertex(vp, vn, t >= 0 ? tex[static_cast<size_t>(t)] : Vector2{}));
            }
            if (face.size() < 3) return error = "line " + std::to_string(lineNo) + ": face with fewer than 3 corners", false;
            // Mirroring flipped the winding; each fan triangle is reversed back.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh.triangles.insert(mesh.triangles.end(), {face[0], face[i + 1], face[i]});
        }
    }
    // One usable normal anywhere in the file turns this off for the whole mesh. As faces share no
    // vertices, the computed normals give flat shading.
    if (!anyNormal) mesh.RecalculateNormals();
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    Builder b(*m);
    switch (type) {
        case PrimitiveType::Sphere: Sphere(b); break;
        case PrimitiveType::Capsule: Capsule(b); break;
        case PrimitiveType::Cylinder: Cylinder(b); break;
        case PrimitiveType::Cube: Cube(b); break;
        case PrimitiveType::Plane: Plane(b); break;
        case PrimitiveType::Quad: Quad(b); break;
    }
    m->name = kPrimitiveNames[static_cast<int>(type)];
    return m;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(const std::string& name) {
    // The match is exact, including case, and the bound must equal the length of kPrimitiveNames.
    for (int i = 0; i < 6; ++i)
        if (name == kPrimitiveNames[i]) return CreatePrimitive(static_cast<PrimitiveType>(i));
    return nullptr;
}

std::shared_ptr<Mesh> Mesh::LoadFile(const std::string& fullPath, std::string& error) {
    const std::string marker = "primitives/";
    if (auto at = fullPath.rfind(marker); at != std::string::npos) {
        std::string name = fullPath.substr(at + marker.size());
        // A path ending in "primitives/Cube" needs no file. An unknown name, such as
        // "primitives/rock.obj", goes on to be read as an ordinary one.
        if (auto m = CreatePrimitive(name)) return m;
    }
    std::string text;
    if (!datafile::ReadText(fullPath, text, error)) return nullptr;
    std::istringstream in(text);
    auto mesh = std::make_shared<Mesh>();
    if (!ParseObj(in, *mesh, error)) return nullptr;
    auto slash = fullPath.find_last_of('/');
    // The name keeps the extension: "models/rock.obj" gives "rock.obj".
    mesh->name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    return mesh;
}

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return {};
    // Starting from a vertex rather than zero keeps the origin out of the box of a mesh that lies
    // away from it.
    Vector3 r = vertices[0];
    for (const Vector3& v : vertices) r = {std::min(r.x, v.x), std::min(r.y, v.y), std::min(r.z, v.z)};
    return r;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vector3 r = vertices[0];
    for (const Vector3& v : vertices) r = {std::max(r.x, v.x), std::max(r.y, v.y), std::max(r.z, v.z)};
    return r;
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (normals.size() != vertices.size() || uv.size() != vertices.size()) return false;
    if (!boneWeights.empty()) {
        if (boneWeights.size() != vertices.size() || bindposes.empty() || bindposes.size() > kMaxBones)
            return false;
        // All four bone slots are checked, even those with zero weight, so unused slots must hold
        // a valid index too.
        for (const BoneWeight& w : boneWeights)
            for (std::uint16_t b : w.bone)
                if (b >= bindposes.size()) return false;
    }
    return std::all_of(triangles.begin(), triangles.end(),
                       [&](std::uint32_t i) { return i < vertices.size(); });
}

// Each cross product is twice as long as its triangle's area, so summing before normalizing lets
// larger triangles weigh more at a shared vertex. Triangles with an index out of range are
// skipped, and so is an incomplete one at the end.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    // Brings uv to one entry per vertex, as IsValid requires; existing entries within that count
    // are kept.
    uv.resize(vertices.size());
}

}  // namespace hw

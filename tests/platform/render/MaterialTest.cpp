/*
 * Checks how materials are read from JSON files, shared between renderers, copied for one renderer
 * and named in scene data. The fixture points the asset root at a temporary folder holding
 * water.json, and the tests load that file by its relative path. Much of the checking compares
 * pointers, because whether two renderers hold the same object decides who sees a change. The root
 * is state shared by the whole process, so it is put back after the test.
 */
#include <gtest/gtest.h>

#include "platform/assets/Asset.h"
#include "platform/log/Debug.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

namespace {

class MaterialTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::RegisterRenderTypes();
        // Must come before any Load, since "water.json" is looked up under this root.
        hw::AssetDatabase::SetRoot(dir.Path());
        hw::testing::WriteFile(dir.File("water.json"), R"({
            // comments are allowed
            "shader": "Unlit/Water",
            "colors": { "_Color": [0.1, 0.2, 0.3] },
            "floats": { "_Exposure": 1.5 },
            "ints": { "_Flip": 1 },
            "textures": { "_MainTex": { "offset": [0.25, 0], "scale": [2, 2] } },
            "keywords": ["_EMISSION"]
        })");
    }
    // Without this, later tests in the same process would go on looking for assets in this test's
    // folder.
    void TearDown() override { hw::AssetDatabase::SetRoot("assets"); }

    hw::MeshRenderer* Renderer(const char* name, std::shared_ptr<hw::Material> m) {
        auto* r = world.CreateObject(name)->AddComponent<hw::MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // As a member it exists before SetUp writes into it and lasts until after TearDown has moved
    // the root away.
    hw::testing::TempDir dir;
};

TEST_F(MaterialTest, FileGivesEveryKindOfProperty) {
    auto m = hw::Material::Load("water.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shaderName(), "Unlit/Water");
    EXPECT_EQ(m->name(), "water");
    // The file lists three numbers for the colour; the missing alpha reads as 1.
    EXPECT_EQ(m->color(), (hw::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Exposure"), 1.5f);
    EXPECT_EQ(m->GetInt("_Flip"), 1);
    EXPECT_EQ(m->mainTextureOffset(), (hw::Vector2{0.25f, 0}));
    EXPECT_EQ(m->mainTextureScale(), (hw::Vector2{2, 2}));
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    // Never-set properties read as defaults without complaint.
    EXPECT_FLOAT_EQ(m->GetFloat("_Rotation"), 0);
    EXPECT_EQ(m->GetTextureScale("_BumpMap"), (hw::Vector2{1, 1}));
    // The same path gives the same shared object; resource-style names may leave ".json" off.
    EXPECT_EQ(hw::Material::Load("water.json"), m);
    auto byName = hw::Material::Load("water");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->GetFloat("_Exposure"), 1.5f);
}

TEST_F(MaterialTest, BadFilesAreRefusedWithThePlace) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"[1, 2]", "a material holds an object, got a list"},
        {R"({"colors": {"_Color": "red"}})", "/colors/_Color"},
        {R"({"ints": {"_Flip": 0.5}})", "/ints/_Flip"},
        {R"({"textures": {"_MainTex": {"offset": [1]}}})", "/textures/_MainTex/offset"},
        {R"({"textures": {"_MainTex": {"texture": "missing.png"}}})", "/textures/_MainTex/texture"},
        {R"({"keywords": [3]})", "/keywords/0"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so text left by an earlier failure cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(hw::Material::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(MaterialTest, RendererCopyIsPrivateAndSharedChangesShowEverywhere) {
    auto shared = hw::Material::Load("water.json");
    ASSERT_TRUE(shared);
    auto* a = Renderer("A", shared);
    auto* b = Renderer("B", shared);

    // The first material() makes a copy; later ones return that copy.
    std::shared_ptr<hw::Material> own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);
    // Once the copy is made it takes the shared one's place in this renderer, so A no longer
    // follows changes to the shared material.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->name(), "water (Instance)");
    own->SetColor("_EmissionColor", hw::Color::green());
    own->DisableKeyword("_EMISSION");
    own->SetMainTextureOffset({0.5f, 0});
    // The file never sets _EmissionColor, so the shared material still reads the default, clear,
    // while the copy holds green.
    EXPECT_EQ(shared->GetColor("_EmissionColor"), hw::Color::clear());
    EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(shared->mainTextureOffset(), (hw::Vector2{0.25f, 0}));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A change to the shared material reaches every renderer still using it, not the copy.
    shared->SetInt("_Flip", -1);
    EXPECT_EQ(b->sharedMaterial()->GetInt("_Flip"), -1);
    // The copy was taken while _Flip was 1, before the shared value became -1.
    EXPECT_EQ(own->GetInt("_Flip"), 1);

    // Copies handed back stay this renderer's own; a new shared one is copied afresh.
    auto list = b->materials();
    ASSERT_EQ(list.size(), 1u);
    list[0]->SetColor(hw::Color::red());
    b->SetMaterials(list);
    // Handing the copies back must not count as setting a new shared material, or material() would
    // make another copy and this pointer would differ.
    EXPECT_EQ(b->material(), list[0]);
    b->SetSharedMaterial(shared);
    EXPECT_NE(b->material(), shared);
    // Red went into B's copy through the list; the shared colour is still the one from the file.
    EXPECT_EQ(shared->color(), (hw::Color{0.1f, 0.2f, 0.3f, 1}));

    // With no material at all, material() still gives something to change.
    auto* bare = world.CreateObject("Bare")->AddComponent<hw::MeshRenderer>();
    EXPECT_TRUE(bare->material());
}

TEST_F(MaterialTest, SceneFieldNamesTheAssetAndWritesThePathBack) {
    const hw::TypeInfo& type = hw::TypeRegistry::Get<hw::Renderer>();
    // The field is looked up on the base type Renderer, yet is used below on a MeshRenderer
    // through a Component pointer.
    const hw::FieldInfo* field = type.FindField("sharedMaterials");
    ASSERT_TRUE(field);
    auto* r = world.CreateObject("R")->AddComponent<hw::MeshRenderer>();
    hw::Component* c = r;
    // The value is a list of asset paths; here its one entry becomes the material that
    // sharedMaterial() returns.
    EXPECT_TRUE(field->set(c, hw::Value(hw::ValueList{hw::Value("water.json")})));
    ASSERT_TRUE(r->sharedMaterial());
    EXPECT_EQ(r->sharedMaterial(), hw::Material::Load("water.json"));
    EXPECT_EQ(field->get(c), hw::Value(hw::ValueList{hw::Value("water.json")}));
    hw::LogCapture log;
    EXPECT_FALSE(field->set(c, hw::Value(hw::ValueList{hw::Value("nope.json")})));
    // The refused value leaves the earlier material in place rather than clearing it.
    EXPECT_EQ(r->sharedMaterial(), hw::Material::Load("water.json"));
}

}  // namespace

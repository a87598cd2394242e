/*
 * Checks that a data file loads into one shared record per path and that a faulty file is refused
 * with a message naming the spot. The tests write small JSON files into the fixture's folder and
 * load them by their path within it.
 */
#include <gtest/gtest.h>

#include "tests/platform/loader/LoaderFixture.h"

namespace lt {
namespace {

using DataAssets = LoaderTest;

TEST_F(DataAssets, OneSharedInstancePerPath) {
    Write("data/a.json", R"({"ID": 4, "Amount": 3, "Next": "data/b.json"})");
    // The type key is optional, as the file above shows, but when given it must match the record
    // being loaded.
    Write("data/b.json", R"({"type": "LtRecord", "ID": 5})");
    hw::AssetRef<LtRecord> first("data/a.json"), second("data/a.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first->Amount, 3);
    EXPECT_EQ(first->Description, "");  // left out: keeps the default
    ASSERT_TRUE(first->Next);
    EXPECT_EQ(first->Next->ID, 5);
    // The change shows through the second reference without a reload, as both point at one record.
    hw::MutableAsset(first)->Amount = 1;
    EXPECT_EQ(second->Amount, 1);
}

TEST_F(DataAssets, FaultsAreRefusedWithTheirPointer) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"ID": "four"})", "/ID: expected an int, got a string"},
        {R"({"Title": "x"})", "/Title: unknown field 'Title' of LtRecord"},
        {R"({"type": "LtLamp"})", "/type: this file is loaded as a LtRecord"},
        {R"({"ID": 1,)", "not valid JSON"},
        {R"({"Next": "data/self.json"})", "reference cycle"},
    };
    for (const Case& c : cases) {
        // The cases share one path, so nothing kept from the previous case may answer for the new
        // text.
        hw::AssetDatabase::ClearCache();
        Write("data/self.json", c.text);
        std::string error;
        auto asset = hw::AssetDatabase::Load<LtRecord>("data/self.json", &error);
        EXPECT_FALSE(asset) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST_F(DataAssets, ACycleThroughTwoFilesIsRefused) {
    Write("data/a.json", R"({"Next": "data/b.json"})");
    Write("data/b.json", R"({"Next": "data/a.json"})");
    std::string error;
    EXPECT_FALSE(hw::AssetDatabase::Load<LtRecord>("data/a.json", &error));
    // The message nests from the outside in: a.json fails because b.json does, and b.json fails
    // because it asks for a.json while that is still loading.
    EXPECT_NE(error.find("/Next: LtRecord 'data/b.json' does not load: /Next: LtRecord 'data/a.json' does "
                         "not load: reference cycle: "),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace lt

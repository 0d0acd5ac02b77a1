/*
 * Checks that the atlas cache changes only how sprites are loaded, not how they look. LoadOrBuild
 * uses the cache file when it is whole and belongs to the given sprites; otherwise it rasterises
 * them and writes the file anew. The tests run it twice or more on one path, sometimes harming the
 * file in between, then draw through a SpriteAtlas and compare texels and log lines. The last test
 * repeats this with the whole game in separate processes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/IconSet.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteSheet.h"
#include "tests/settings/TempFolder.h"

using namespace eng;

namespace {

const char* kSprites =
    "Coin shape=disc back=#ffcc00 size=40\n"
    "Wall shape=rect back=#705040 size=120x60 slice=10\n"
    "Gem shape=diamond back=#30c0ff size=64\n";

// The sprite's texels as an offscreen renderer's texture holds them after the upload.
std::vector<Uint32> Texels(SpriteSheet& sheet, const std::string& name) {
    // The sprite is drawn at the top left corner and read back from there, so its rect has to fit
    // into 256x256.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    std::vector<Uint32> out;
    {
        // The block ends the atlas, which works with textures of this renderer, before the
        // renderer is destroyed below.
        SpriteAtlas atlas(r, sheet, 0);
        const SheetEntry* e = sheet.Find(name);
        // An unknown name leaves the result empty. Two empty results would compare equal, so a
        // caller has to check for that.
        if (e) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
            SDL_RenderClear(r);
            // Without blending, the copy carries colour and alpha over unchanged; blending would
            // alter half-transparent edge texels.
            SDL_SetTextureBlendMode(atlas.Page(e->page), SDL_BLENDMODE_NONE);
            SDL_Rect to{0, 0, e->rect.w, e->rect.h};
            SDL_RenderCopy(r, atlas.Page(e->page), &e->rect, &to);
            out.resize(static_cast<size_t>(e->rect.w) * static_cast<size_t>(e->rect.h));
            SDL_RenderReadPixels(r, &to, SDL_PIXELFORMAT_RGBA32, out.data(), e->rect.w * 4);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

// Changes one byte and keeps the file's length. The offset counts back from the end, so 1 is the
// last byte, and XOR with a mask other than zero is certain to give a different value.
void FlipByte(const std::string& file, long fromEnd) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(-fromEnd, std::ios::end);
    char c = 0;
    f.read(&c, 1);
    // The read moved the position on by one, and a file stream needs a seek between reading and
    // writing.
    f.seekp(-fromEnd, std::ios::end);
    c = static_cast<char>(c ^ 0x5A);
    f.write(&c, 1);
}

struct Damage {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    void (*apply)(const std::string& file);
    const char* logged; // the one line that says why it is rebuilt
};

// Each entry expects the log line of its own kind of harm. HeaderChanged passes the size less 40,
// which is offset 40 from the start: in a file of 1000 bytes, 960 from the end. It expects only
// the ending that the rebuild lines share.
const Damage kDamages[] = {
    {"PixelsChanged", [](const std::string& f) { FlipByte(f, 4000); }, "is damaged; rebuilding it"},
    {"Truncated", [](const std::string& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); },
     "is damaged (its size is wrong); rebuilding it"},
    {"HeaderChanged", [](const std::string& f) { FlipByte(f, static_cast<long>(std::filesystem::file_size(f)) - 40); },
     "; rebuilding it"},
    {"NotAnAtlas", [](const std::string& f) { TempFolder::Write(f, "hello"); }, "is not an atlas cache; rebuilding it"},
    {"Empty", [](const std::string& f) { TempFolder::Write(f, ""); }, "is not an atlas cache; rebuilding it"},
    {"Stale", [](const std::string& f) {
         // The cache of another set of sprites sits where this one's belongs.
         SpriteManifest other;
         other.Parse("Coin shape=disc back=#00ff00 size=40\n", "other");
         SpriteSheet s;
         // The cache already at this path does not match the other manifest, so this call replaces
         // it with one that is intact but made for different sprites. The page size stays 512, so
         // that the sprites alone make the difference.
         s.LoadOrBuild(other, IconSet::DefaultPath(), f, 512);
     }, "is out of date; rebuilding it"},
};

class AtlasCacheDamage : public ::testing::TestWithParam<Damage> {};

} // namespace

// Read back from the cache, every sprite is what the build rasterised.
TEST(AtlasCache, ASecondStartReadsTheCacheAndDrawsTheSameTexels) {
    TempFolder dir;
    SpriteManifest m;
    m.Parse(kSprites, "test");
    const std::string file = dir.File("cache/atlas.bin");
    SpriteSheet built;
    built.LoadOrBuild(m, IconSet::DefaultPath(), file, 512);
    // The folder is new, so the first sheet has to come from a build; otherwise the comparison
    // would set the cache against itself.
    ASSERT_FALSE(built.fromCache());
    ASSERT_TRUE(std::filesystem::exists(file));
    SpriteSheet read;
    LogCapture log;
    read.LoadOrBuild(m, IconSet::DefaultPath(), file, 512);
    EXPECT_TRUE(read.fromCache()) << log.Text();
    EXPECT_FALSE(read.holdsPixels()) << "a cached sheet reads its pixels only to upload them";
    EXPECT_EQ(log.Count("rebuilding"), 0) << log.Text();
    for (const char* name : {"Coin", "Wall", "Gem"}) {
        ASSERT_NE(read.Find(name), nullptr);
        EXPECT_EQ(read.Find(name)->rect.w, built.Find(name)->rect.w);
        std::vector<Uint32> a = Texels(built, name), b = Texels(read, name);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b) << name;
    }
    EXPECT_EQ(read.pageSize(0).x, 512);
}

// A damaged or stale file is rebuilt with one line in the log, draws right, and is good again after.
TEST_P(AtlasCacheDamage, IsRebuiltWithOneLogLineAndDrawsRight) {
    TempFolder dir;
    SpriteManifest m;
    m.Parse(kSprites, "test");
    const std::string file = dir.File("atlas.bin");
    std::vector<Uint32> want;
    {
        SpriteSheet fresh;
        // Gives the expected texels and also writes the good file that is harmed next.
        fresh.LoadOrBuild(m, IconSet::DefaultPath(), file, 512);
        want = Texels(fresh, "Gem");
    }
    GetParam().apply(file);

    LogCapture log;
    SpriteSheet sheet;
    sheet.LoadOrBuild(m, IconSet::DefaultPath(), file, 512);
    // Has to come before the log is counted: a cached sheet reads its pixels only for the upload,
    // so damage among them may not come to light until the sprite is drawn.
    EXPECT_EQ(Texels(sheet, "Gem"), want);
    EXPECT_EQ(log.Count("rebuilding it"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Text();

    LogCapture again;
    SpriteSheet next;
    next.LoadOrBuild(m, IconSet::DefaultPath(), file, 512);
    EXPECT_TRUE(next.fromCache()) << again.Text();
    EXPECT_EQ(Texels(next, "Gem"), want);
    EXPECT_EQ(again.Count("rebuilding"), 0) << again.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, AtlasCacheDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The XDG rules say that a relative path is to be ignored, so it is treated like an unset variable
// (nullptr) and the folder under the home directory is used.
TEST(AtlasCache, FolderFollowsXdgAndIgnoresARelativeOne) {
    EXPECT_EQ(CacheFolder("/x/cache", "/home/p"), "/x/cache/tilecrawl");
    EXPECT_EQ(CacheFolder("relative", "/home/p"), "/home/p/.cache/tilecrawl");
    EXPECT_EQ(CacheFolder(nullptr, "/home/p"), "/home/p/.cache/tilecrawl");
}

TEST(AtlasCache, KeyChangesWithWhatTheAtlasIsMadeOf) {
    SpriteManifest a, b;
    a.Parse(kSprites, "test");
    b.Parse(std::string(kSprites) + "Extra shape=hex back=#ff00ff size=30\n", "test");
    const uint64_t base = AtlasKey(a, "1.0.0", 4096, 2.0f);
    // Equal inputs must give equal keys, or each start would find its cache out of date and
    // rebuild it.
    EXPECT_EQ(base, AtlasKey(a, "1.0.0", 4096, 2.0f));
    EXPECT_NE(base, AtlasKey(b, "1.0.0", 4096, 2.0f)) << "a sprite more";
    EXPECT_NE(base, AtlasKey(a, "1.0.1", 4096, 2.0f)) << "another icon package";
    EXPECT_NE(base, AtlasKey(a, "1.0.0", 2048, 2.0f)) << "another page size";
    // A copy of kSprites with one digit of Coin's colour changed. Keep the two in step, or another
    // difference could be what changes the key.
    SpriteManifest c;
    c.Parse("Coin shape=disc back=#ffcc01 size=40\nWall shape=rect back=#705040 size=120x60 slice=10\n"
            "Gem shape=diamond back=#30c0ff size=64\n", "test");
    EXPECT_NE(base, AtlasKey(c, "1.0.0", 4096, 2.0f)) << "one colour changed";
}

// The whole game, in new processes: a first start builds the cache, a start on a damaged cache
// rebuilds it and draws the same picture, and the start after that reads it.
TEST(AtlasCache, TheGameStartsOnADamagedCacheAndDrawsTheSamePicture) {
    TempFolder dir;
    const std::string script = dir.File("shot.sim");
    TempFolder::Write(script, "enter WideTestbed\nframes 20\nshot " + dir.File("shot.png") + "\n");
    // Starts the game as a new process and returns its exit status and picture. The runs share the
    // cache folder and the seed, but each has its own data folder, so saves from one cannot change
    // the next picture.
    auto run = [&](const std::string& tag) {
        std::string cmd = "XDG_CACHE_HOME='" + dir.File("cache") + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          std::string(TC_BUILD_DIR) + "/tilecrawl-sim' --seed 3 --data-dir '" + dir.File("data-" + tag) +
                          "' --script '" + script + "' >'" + dir.File(tag + ".log") + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::string shot = TempFolder::Read(dir.File("shot.png"));
        // Removed so that a later run that takes no picture cannot pass with this one.
        std::filesystem::remove(dir.File("shot.png"));
        return std::make_pair(status, shot);
    };
    auto [firstStatus, first] = run("first");
    ASSERT_EQ(firstStatus, 0) << TempFolder::Read(dir.File("first.log"));
    ASSERT_FALSE(first.empty());
    const std::string file = dir.File("cache/tilecrawl/atlas-4096.bin");
    ASSERT_TRUE(std::filesystem::exists(file)) << TempFolder::Read(dir.File("first.log"));

    // The file has to be longer than 100000 bytes for this offset to fall inside it.
    FlipByte(file, 100000);
    auto [damagedStatus, damaged] = run("damaged");
    std::string log = TempFolder::Read(dir.File("damaged.log"));
    EXPECT_EQ(damagedStatus, 0) << log;
    EXPECT_EQ(damaged, first) << "the rebuilt atlas draws the same picture";
    size_t lines = 0;
    for (size_t p = log.find("rebuilding it"); p != std::string::npos; p = log.find("rebuilding it", p + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;

    auto [thirdStatus, third] = run("third");
    EXPECT_EQ(thirdStatus, 0);
    EXPECT_EQ(third, first);
    EXPECT_NE(TempFolder::Read(dir.File("third.log")).find("from the cache"), std::string::npos)
        << TempFolder::Read(dir.File("third.log"));
}

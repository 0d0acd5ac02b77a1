/*
 * Checks that values written through one settings store come back unchanged from another, and that
 * a file the store cannot parse is kept under a new name. Loading happens in the constructor, so a
 * file must be in place before the store is made, and a reread is simply a second store on the
 * same path. Log output is captured around construction and saving, because failures are reported
 * there and through return values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/settings/TempFolder.h"

using namespace eng;

namespace {

struct SettingsStoreTest : ::testing::Test {
    TempFolder dir;
    // Declared after dir, because members are initialised in order and this one asks dir for the
    // path.
    std::string file = dir.File("settings.txt");
};

// Every byte value in keys and values, and the characters the format itself uses.
std::string AllBytes() {
    std::string s;
    // The counter is an int, since a char could not reach 256. The first byte is 0, so the string
    // also tests that lengths are kept instead of stopping at a terminator.
    for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
    return s;
}

} // namespace

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefaultAndTypesDoNotMix) {
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("TopScore"), 0);
    EXPECT_EQ(store.GetInt("BestRuntime", 99999999), 99999999);
    EXPECT_EQ(store.GetString("LanguageName", "Unset"), "Unset");
    EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);

    store.SetString("Key", "text");
    // The key exists but as a string, so the caller's default comes back instead of a converted
    // number.
    EXPECT_EQ(store.GetInt("Key", -1), -1);
    store.SetInt("Key", 7); // a set replaces the type
    EXPECT_EQ(store.GetInt("Key"), 7);
    EXPECT_EQ(store.GetString("Key", "none"), "none");
}

TEST_F(SettingsStoreTest, HasDeleteAndDeleteAll) {
    SettingsStore store(file);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.5f);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(SettingsStoreTest, SavedValuesReadBackEqualWithAnyCharacters) {
    const std::string bytes = AllBytes();
    {
        SettingsStore store(file);
        store.SetInt("min", -2147483647 - 1);
        store.SetInt("max", 2147483647);
        store.SetFloat("third", 1.0f / 3.0f);
        // Below the smallest normal float, about 1.18e-38, so it is held as a subnormal with
        // reduced precision and must still come back exactly.
        store.SetFloat("tiny", 1e-38f);
        store.SetString("Player", "Version=1;WeaponType=1;FindChance=15;");
        store.SetString("empty", "");
        store.SetString(bytes, bytes);
        // The value holds a backslash and then x41 as plain text, which must not come back as the
        // letter A.
        store.SetString("with=equals\\and\nnewline", "a=b\\x41\r\n");
        store.SetString("Unicode: 日本語", "Ünïcödé ✓");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore again(file);
    SettingsStore original;
    EXPECT_EQ(again.GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(again.GetInt("max"), 2147483647);
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(again.GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(again.GetString("Player"), "Version=1;WeaponType=1;FindChance=15;");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString(bytes), bytes);
    EXPECT_EQ(again.GetString("with=equals\\and\nnewline"), "a=b\\x41\r\n");
    EXPECT_EQ(again.GetString("Unicode: 日本語"), "Ünïcödé ✓");
    EXPECT_EQ(again.Values().size(), 9u);
    EXPECT_TRUE(again.MovedAsidePath().empty());
}

TEST_F(SettingsStoreTest, NumbersIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text the pointer refers to.
    std::string saved = previous ? previous : "C";
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    {
        SettingsStore store(file);
        store.SetFloat("f", 1234.5f);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_NE(TempFolder::Read(file).find("f f=1234.5\n"), std::string::npos);
    EXPECT_EQ(SettingsStore(file).GetFloat("f"), 1234.5f);
    // Put back before the skip, which returns from the test; the locale belongs to the whole
    // process and would otherwise reach later tests.
    std::setlocale(LC_ALL, saved.c_str());
    if (!german) GTEST_SKIP() << "de_DE.UTF-8 is not installed; checked under the C locale only";
}

TEST_F(SettingsStoreTest, UnreadableFilesAreMovedAsideLoggedAndPlayStartsFresh) {
    struct Case {
        const char* what;
        std::string text;
    };
    // A good file has the header, one line per entry and an end line with the entry count. Each
    // text breaks this somewhere: the wrong count has one entry but says 2, and 2147483648 is one
    // more than a 32-bit int holds.
    const Case cases[] = {
        {"garbage", "not a settings file at all\n"},
        {"empty", ""},
        {"cut off before the end line", "tilecrawl-settings 1\ni a=1\n"},
        {"cut off inside a line", "tilecrawl-settings 1\ni a=1\ns b=hal"},
        {"wrong count", "tilecrawl-settings 1\ni a=1\nend 2\n"},
        {"bad integer", "tilecrawl-settings 1\ni a=1x\nend 1\n"},
        {"integer out of range", "tilecrawl-settings 1\ni a=2147483648\nend 1\n"},
        {"bad escape", "tilecrawl-settings 1\ns a=\\q\nend 1\n"},
        {"duplicate key", "tilecrawl-settings 1\ni a=1\ni a=2\nend 2\n"},
        {"unknown type", "tilecrawl-settings 1\nx a=1\nend 1\n"},
        {"text after the end", "tilecrawl-settings 1\nend 0\ni a=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder local;
        std::string path = local.File("settings.txt");
        TempFolder::Write(path, c.text);
        LogCapture log;
        SettingsStore store(path);
        // Several cases hold a valid a=1 line before the damage, and even that is dropped: a file
        // counts whole or not at all.
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_FALSE(store.MovedAsidePath().empty());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(store.MovedAsidePath().rfind(path + ".unreadable-", 0), 0u);
        EXPECT_EQ(TempFolder::Read(store.MovedAsidePath()), c.text); // kept byte for byte
        EXPECT_TRUE(log.Contains("could not be read"));
        EXPECT_TRUE(log.Contains(store.MovedAsidePath()));
        // Play goes on and saves a fresh file beside the kept one.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(path).GetInt("fresh"), 1);
        EXPECT_EQ(local.Names().size(), 2u);
    }
}

TEST_F(SettingsStoreTest, TwoUnreadableFilesInOneSecondKeepBoth) {
    TempFolder::Write(file, "bad one\n");
    SettingsStore first(file);
    TempFolder::Write(file, "bad two\n");
    SettingsStore second(file);
    ASSERT_NE(first.MovedAsidePath(), second.MovedAsidePath());
    EXPECT_EQ(TempFolder::Read(first.MovedAsidePath()), "bad one\n");
    EXPECT_EQ(TempFolder::Read(second.MovedAsidePath()), "bad two\n");
}

TEST_F(SettingsStoreTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    struct NoRename : FileOps {
        FileOps& real = SystemFileOps();
        int Open(const std::string& p) override { return real.Open(p); }
        long Write(int fd, const char* d, size_t n) override { return real.Write(fd, d, n); }
        bool Sync(int fd) override { return real.Sync(fd); }
        bool Close(int fd) override { return real.Close(fd); }
        // Only the rename is refused. Opening and writing still work, so a save that wrote
        // directly over the path would change the bytes checked below.
        bool Rename(const std::string&, const std::string&) override { return false; }
        bool Remove(const std::string& p) override { return real.Remove(p); }
        bool SyncFolder(const std::string& f) override { return real.SyncFolder(f); }
    } ops;
    TempFolder::Write(file, "damaged\n");
    LogCapture log;
    SettingsStore store(file, ops);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(TempFolder::Read(file), "damaged\n");
    EXPECT_TRUE(log.Contains("nor moved aside"));
    EXPECT_TRUE(log.Contains("Settings not saved"));
}

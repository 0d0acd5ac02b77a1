/*
 * Pins down how text becomes numbers and flags and back, and that the result does not depend on
 * the locale. The first tests run tables of accepted and rejected text through the parsers. The
 * fixture then swaps in a decimal-comma locale around a test and puts the old one back, and the
 * same text must still read alike, both directly and through a whole game data load. A last test
 * covers the search for text between two marks.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

#include "core/InvariantText.h"
#include "data/GameDataLoader.h"
#include "tests/data/MiniGameData.h"

namespace tc {
namespace {

TEST(InvariantText, IntegersReadLikeThePlatform) {
    struct Case {
        const char* text;
        int value;
    } ok[] = {{"0", 0}, {"42", 42}, {" -3 ", -3}, {"+7", 7}, {"\t12\r\n", 12}, {"007", 7},
              {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : ok) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    // The two numbers just outside the int range must throw instead of wrapping. A sign needs
    // digits right after it, and blanks are allowed around the number but not inside it.
    for (const char* bad : {"", " ", "-", "+-1", "1 2", "1.0", "0x10", "2147483648", "-2147483649", "12a",
                            "99999999999999999999", "1,000"})
        EXPECT_THROW(ParseInt(bad), DataFormatError) << '"' << bad << '"';
}

TEST(InvariantText, RealsAndFlags) {
    EXPECT_DOUBLE_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ParseDouble(" -0.75 "), -0.75);
    EXPECT_DOUBLE_EQ(ParseDouble("+1"), 1.0);
    EXPECT_DOUBLE_EQ(ParseDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ParseDouble("1e3"), 1000.0);
    EXPECT_FLOAT_EQ(ParseFloat("0.1"), 0.1f);
    for (const char* bad : {"", "2,5", "1.2.3", "inf", "nan", ".", "e5", "1e", "--1", "1 .5"})
        EXPECT_THROW(ParseDouble(bad), DataFormatError) << '"' << bad << '"';
    EXPECT_TRUE(ParseFlag("TRUE"));
    EXPECT_TRUE(ParseFlag(" true "));
    EXPECT_FALSE(ParseFlag("False"));
    for (const char* bad : {"", "yes", "1", "truee", "t"}) EXPECT_THROW(ParseFlag(bad), DataFormatError) << bad;
}

// A locale with a decimal comma and a point for grouping, as German has.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The single byte 3 means groups of three digits, repeated. A stream under this locale writes
    // 1234567 as 1.234.567, which FormatInt must not do.
    std::string do_grouping() const override { return "\3"; }
};

class UnderACommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The text setlocale returns may be overwritten by its next call, so it is copied into a
        // string at once.
        previousC_ = std::setlocale(LC_ALL, nullptr);
        previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        // Where a German locale is installed the C library switches too; this machine may only have C.
        germanC_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    void TearDown() override {
        // Restoring a named C++ locale also sets the C locale, so the saved C locale has to go
        // back after it.
        std::locale::global(previous_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    bool germanC_ = false;

private:
    std::string previousC_;
    std::locale previous_;
};

TEST_F(UnderACommaLocale, NumbersKeepTheDecimalPoint) {
    std::ostringstream localeText;
    localeText << 2.5;
    ASSERT_EQ(localeText.str(), "2,5"); // the locale is really in force for the standard streams
    EXPECT_DOUBLE_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_FLOAT_EQ(ParseFloat("1234.5"), 1234.5f);
    EXPECT_THROW(ParseDouble("2,5"), DataFormatError);
    EXPECT_EQ(ParseInt("1234"), 1234);
    EXPECT_EQ(FormatFloat(2.5f), "2.5");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatInt(1234567), "1234567");
    if (germanC_) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 2.5);
        EXPECT_STREQ(buf, "2,5");
    }

    // And a whole load: the real values of the game data are read with the point.
    std::string text = testdata::MiniAsset();
    GameData data;
    GameDataLoader(data, text, "mini").LoadAll();
    EXPECT_FLOAT_EQ(data.AllRoomMobs[0]->TimeBetweenAttacks, 4.0f);
    EXPECT_DOUBLE_EQ(data.WeaponSharpnessUpgrades[0]->criticalChance, 1.5);
    EXPECT_FLOAT_EQ(data.RingMaterialUpgrades[0]->chanceToSpecial, 2.5f);
}

TEST(InvariantText, GetTextBetween) {
    EXPECT_EQ(GetTextBetween("a<b>c</b>", "<b>", "</b>"), std::optional<std::string_view>("c"));
    // The search starts at index 3, behind the first opening mark, so the second value is found.
    EXPECT_EQ(GetTextBetween("x=\"1\" x=\"2\"", "x=\"", "\"", 3), std::optional<std::string_view>("2"));
    EXPECT_FALSE(GetTextBetween("abc", "<b>", "</b>"));
    EXPECT_FALSE(GetTextBetween("abc", "a", "c", 10));
    // A missing opening mark gives no value, but an opening mark without its closing one is an
    // error.
    EXPECT_THROW(GetTextBetween("<b>c", "<b>", "</b>"), DataFormatError);
}

} // namespace
} // namespace tc

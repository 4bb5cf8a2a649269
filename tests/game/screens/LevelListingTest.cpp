/*
 * Feeds LevelListing hand-made directory entries and raw names, with no disk and no engine. Order
 * filters and sorts the entries, DecodeName turns a folder's UTF-8 bytes into a String or refuses
 * them, and CampaignNumber decides whether a name belongs to the campaign. The campaign length
 * passed in decides how a name like "10" is sorted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/LevelListing.h"

namespace {
DirectoryEntry Folder(const std::string& name) {
    return {name, true};
}
DirectoryEntry File(const std::string& name) {
    return {name, false};
}
std::vector<std::string> AsUtf8(const std::vector<String>& names) {
    std::vector<std::string> result;
    for (const String& name : names) result.push_back(name.ToUtf8());
    return result;
}
}  // namespace

TEST(LevelListingTest, CampaignFoldersComeFirstInNumberOrderThenTheRestInByteOrder) {
    // As the platform lists them: sorted by name, so "10" sorts before "2".
    std::vector<DirectoryEntry> entries = {
        Folder("1"),  Folder("10"), Folder("2"),    Folder("3"), Folder("Alpha"), Folder("For_Map_Makers"),
        Folder("01"), Folder("9"),  Folder("zeta"), Folder("4"), Folder("5"),     Folder("6"),
        Folder("7"),  Folder("8"),  Folder("_mine")};
    // "01" has a leading zero and so is no campaign level; it sorts among the rest, before "10".
    // In byte order '_' lies between the capitals and the small letters, which puts "_mine" after
    // "Alpha" and before "zeta".
    std::vector<std::string> expected = {"1", "2", "3",  "4",  "5",     "6",     "7",
                                         "8", "9", "01", "10", "Alpha", "_mine", "zeta"};
    EXPECT_EQ(AsUtf8(LevelListing::Order(entries, 9)), expected);

    // With a ten-level campaign "10" is a campaign level and follows "9".
    std::vector<std::string> longer = {"1", "2", "3",  "4",  "5",     "6",     "7",
                                       "8", "9", "10", "01", "Alpha", "_mine", "zeta"};
    EXPECT_EQ(AsUtf8(LevelListing::Order(entries, 10)), longer);

    // No campaign: everything in byte order.
    EXPECT_EQ(AsUtf8(LevelListing::Order({Folder("b"), Folder("2"), Folder("10"), Folder("1")}, 0)),
              (std::vector<std::string>{"1", "10", "2", "b"}));
}

TEST(LevelListingTest, OnlyFoldersAPlayerCanOpenAreListed) {
    // Refused here are the guide, plain files, names with "..", the name ".", a backslash, and
    // bytes that are not valid UTF-8, such as "half\xc3", which ends in a lead byte without its
    // tail.
    std::vector<DirectoryEntry> entries = {
        Folder("For_Map_Makers"), File("readme.txt"), File("3"),
        Folder("a..b"),           Folder(".."),       Folder("."),
        Folder("back\\slash"),    Folder("\xff\xfe"), Folder("half\xc3"),
        Folder("caf\xc3\xa9"),    Folder("2"),        Folder("for_map_makers"),
    };
    // "3" is a plain file, and a case-changed guide folder is somebody's level.
    EXPECT_EQ(AsUtf8(LevelListing::Order(entries, 9)),
              (std::vector<std::string>{"2", "caf\xc3\xa9", "for_map_makers"}));
}

TEST(LevelListingTest, NonAsciiNamesDecodeToTheCharactersTheFolderIsOpenedBy) {
    String name;
    ASSERT_TRUE(LevelListing::DecodeName("caf\xc3\xa9", name));
    // Five bytes, four characters: the last two bytes form one.
    EXPECT_EQ(name.GetLength(), 4);
    EXPECT_EQ(name.CharAt(3), L'\u00e9');
    EXPECT_EQ(name.ToUtf8(), "caf\xc3\xa9");
    ASSERT_TRUE(LevelListing::DecodeName("\xe2\x82\xac\xf0\x9f\x8e\xae", name));
    // Three bytes and then four bytes make two characters; the one beyond U+FFFF counts once, not
    // as a surrogate pair.
    EXPECT_EQ(name.GetLength(), 2);
    // Each entry breaks a different UTF-8 rule. Decoded loosely, C0 AF would give 0x2F, a slash
    // inside a folder name, and ED A0 80 would give U+D800.
    struct {
        const char* bytes;
        const char* why;
    } refused[] = {
        {"\xc0\xaf", "overlong slash"},         {"\xed\xa0\x80", "a lone surrogate"},
        {"\x80", "a tail without lead"},        {"ab\xe2\x82", "cut short"},
        {"\xf8\x88\x80\x80\x80", "five bytes"},
    };
    for (const auto& c : refused) EXPECT_FALSE(LevelListing::DecodeName(c.bytes, name)) << c.why;
}

// The answer 0 means "not a campaign level", so "0" itself can't be one. Only plain digits without
// sign, space or leading zero count, and a zero or negative count means no campaign. The last case
// is larger than an int holds and must give 0 instead of wrapping to some valid number.
TEST(LevelListingTest, CampaignNumbersAreThePlainNamesUpToTheCount) {
    struct {
        const char* name;
        int count, number;
    } cases[] = {
        {"1", 9, 1},
        {"9", 9, 9},
        {"10", 9, 0},
        {"10", 12, 10},
        {"0", 9, 0},
        {"01", 9, 0},
        {"+1", 9, 0},
        {" 1", 9, 0},
        {"1a", 9, 0},
        {"", 9, 0},
        {"3", 0, 0},
        {"3", -4, 0},
        {"99999999999", 2147483647, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelListing::CampaignNumber(String(c.name), c.count), c.number)
            << c.name << " / " << c.count;
    }
}

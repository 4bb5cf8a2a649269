/*
 * Pins down three value types: text in String, points and directions in Vector2d, and affine
 * transforms in Matrix2x3. The tests build small values, apply an operation and compare with
 * results worked out by hand, so they also document conventions such as the sign of angles and the
 * order of matrix products.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Matrix2x3.h"
#include "engine/String.h"
#include "engine/Vector2d.h"

namespace {
std::wstring Text(const String& s) { return s.ToWChar(); }
}  // namespace

TEST(StringTest, BufferLengthCountsTheTerminator) {
    EXPECT_EQ(String().GetBufferLength(), 1);
    EXPECT_EQ(String("Game Engine").GetBufferLength(), 12);
    EXPECT_EQ(String(L'x').GetBufferLength(), 2);
}

TEST(StringTest, NumbersFormatAsDecimalAndTwoPlaceFixedPoint) {
    // Doubles get two places and are rounded, not cut: 0.005 gives 0.01, as the nearest double
    // lies just above 0.005. The 1e20 row needs 24 characters, so it would catch a short fixed
    // buffer.
    struct Case {
        String value;
        const wchar_t* text;
    } cases[] = {
        {String(-7), L"-7"},          {String(0), L"0"},           {String(2.5), L"2.50"},
        {String(3.14159), L"3.14"},   {String(5.0), L"5.00"},      {String(-0.5), L"-0.50"},
        {String(1234567.891), L"1234567.89"}, {String(0.005), L"0.01"}, {String(1e20), L"100000000000000000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.text);
}

TEST(StringTest, ConcatenationAndEquality) {
    String a("song");
    a += String(".ogg");
    a += "!";
    EXPECT_EQ(Text(a), L"song.ogg!");
    EXPECT_EQ(Text(String("a") + String("b")), L"ab");
    EXPECT_TRUE(String("abc") == String("abc"));
    EXPECT_TRUE(String("abc") != String("abC"));
    EXPECT_TRUE(String("abc") != String("abcd"));
    String self("same");
    self = self;
    EXPECT_EQ(Text(self), L"same");
}

TEST(StringTest, CharacterAccessPastTheEndGivesZero) {
    String s("abc");
    EXPECT_EQ(s.CharAt(0), L'a');
    EXPECT_EQ(s.CharAt(2), L'c');
    EXPECT_EQ(s.CharAt(3), 0);
    EXPECT_EQ(s.CharAt(-1), 0);
    EXPECT_EQ(String().CharAt(0), 0);
}

TEST(StringTest, SubStringGivesNothingWhenItWouldRunPastTheEnd) {
    String s("abcdef");
    // The second argument is a count, not an end index. From 2, four characters end exactly at
    // length 6 and are given; ten would pass it, and the result is empty instead of shortened.
    EXPECT_EQ(Text(s.SubString(2, 3)), L"cde");
    EXPECT_EQ(Text(s.SubString(2, 4)), L"cdef");
    EXPECT_EQ(Text(s.SubString(2, 10)), L"");
    EXPECT_EQ(Text(s.SubString(0, 0)), L"");
}

TEST(StringTest, FindRules) {
    EXPECT_EQ(String("song.ogg").Find(String("ogg")), 5);
    EXPECT_EQ(String("a.ogg.wav").Find(String(".wav")), 5);
    // An empty search text counts as not found, unlike std::string::find, which would return 0.
    EXPECT_EQ(String("song.ogg").Find(String("")), -1);
    EXPECT_EQ(String("").Find(String("a")), -1);
    EXPECT_EQ(String("ab").Find(String("abc")), -1);
    EXPECT_EQ(String("abab").Find(String("ab")), 0);
    EXPECT_EQ(String("abc").Find(String("abc")), 0);
    EXPECT_EQ(String("abc").Find(String("x")), -1);
}

TEST(StringTest, NarrowTextIsTakenByteForByte) {
    // The escape ends at t, which is no hexadecimal digit. Byte 0xE9 becomes the character with
    // that same value, so UTF-8 output needs two bytes for it while narrow output gives the one
    // back.
    String s("\xE9t\xE9");
    EXPECT_EQ(s.CharAt(0), 0xE9);
    EXPECT_EQ(s.ToUtf8(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(s.ToNarrow(), "\xE9t\xE9");
}

TEST(Vector2dTest, DifferenceAndLength) {
    Vector2d d = Vector2d(5, 7) - Vector2d(2, 3);
    EXPECT_EQ(d, Vector2d(3, 4));
    EXPECT_DOUBLE_EQ(d.Length(), 5.0);
}

TEST(Vector2dTest, SignedAngleFollowsTheCrossProductSign) {
    const double pi = std::numbers::pi;
    // The size comes from the cosine of the normalised vectors and the sign from the cross
    // product: (1,0) to (0,1) has cross product 1 and gives pi/2, the swapped pair has -1 and
    // gives -pi/2.
    struct Case {
        Vector2d from, to;
        double angle;
    } cases[] = {
        {{1, 0}, {0, 1}, pi / 2},    // clockwise on screen: positive
        {{0, 1}, {1, 0}, -pi / 2},
        {{1, 0}, {-1, 0}, -pi},      // cross product zero: the negative value
        {{1, 0}, {3, 0}, -0.0},
        {{0, 0}, {1, 0}, -pi / 2},   // the zero vector normalises to (0, 0): cosine 0
        {{0.0005, 0}, {0, 1}, pi / 2},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.from.AngleWith(c.to), c.angle, 1e-12);
}

TEST(Matrix2x3Test, IdentityRotationTranslation) {
    Matrix2x3 m(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(Matrix2x3::CreateIdentityMatrix() * m, m);
    EXPECT_EQ(m * Matrix2x3::CreateIdentityMatrix(), m);
    Vector2d p = Matrix2x3::CreateRotationMatrix(std::numbers::pi / 2).TransformPoint({1, 0});
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    EXPECT_EQ(Matrix2x3::CreateTranslationMatrix(3, -2).TransformPoint({1, 1}), Vector2d(4, -1));
}

TEST(Matrix2x3Test, ProductAppliesTheLeftMatrixFirst) {
    Matrix2x3 scale = Matrix2x3::CreateScalingMatrix(2, 3);
    Matrix2x3 move = Matrix2x3::CreateTranslationMatrix(10, 20);
    // (1,1) scaled is (2,3), then moved (12,23); in the other order it is moved to (11,21), then
    // scaled to (22,63).
    EXPECT_EQ((scale * move).TransformPoint({1, 1}), Vector2d(12, 23));
    EXPECT_EQ((move * scale).TransformPoint({1, 1}), Vector2d(22, 63));
    Matrix2x3 a(1, 2, 3, 4, 5, 6), b(7, 8, 9, 10, 11, 12);
    // The arguments are two rows of the linear part, then the translation. The first entry is 1*7
    // + 2*9 = 25; a's translation runs through b's linear part before b's own is added: 5*7 + 6*9
    // + 11 = 100.
    EXPECT_EQ(a * b, Matrix2x3(25, 28, 57, 64, 100, 112));
}

TEST(Matrix2x3Test, InverseUndoesTheTransform) {
    Matrix2x3 m = Matrix2x3::CreateRotationMatrix(0.7) * Matrix2x3::CreateScalingMatrix(3, 2) *
                  Matrix2x3::CreateTranslationMatrix(40, -15);
    Vector2d p = m.Inverse().TransformPoint(m.TransformPoint({12.5, -3}));
    EXPECT_NEAR(p.x, 12.5, 1e-9);
    EXPECT_NEAR(p.y, -3, 1e-9);
    // The linear part has determinant zero, so no inverse exists; the result equals a
    // default-constructed matrix.
    EXPECT_EQ(Matrix2x3(0, 0, 0, 0, 1, 1).Inverse(), Matrix2x3());
}

/*
 * Checks the Windows-1252 conversions against a round trip of every byte, a table of single bytes
 * and their characters, and a table of UTF-8 input that cannot be encoded. The three helpers are
 * tested together, so a case passes only when decode, encode and the representability check agree.
 * Judging by the expected results, a well-formed character with no byte becomes one '?', while
 * each byte of a malformed sequence becomes its own '?'.
 */
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using text::DecodeCp1252;
using text::EncodeCp1252;
using text::IsCp1252Representable;

// The five bytes with no character in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) must also
// decode to something that encodes back to the same byte, or this comparison fails.
TEST(Cp1252, EveryByteSurvivesDecodeAndEncode) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = DecodeCp1252(all);
    EXPECT_TRUE(IsCp1252Representable(text));
    EXPECT_EQ(EncodeCp1252(text), all);
}

struct MappingCase {
    unsigned char byte;
    std::string utf8;
};

class Cp1252Mapping : public testing::TestWithParam<MappingCase> {};

// Each case is checked both ways: the byte must decode to the character, and the character must
// encode to that single byte again.
TEST_P(Cp1252Mapping, ByteAndCharacterCorrespond) {
    const std::string byte(1, static_cast<char>(GetParam().byte));
    EXPECT_EQ(DecodeCp1252(byte), GetParam().utf8);
    EXPECT_EQ(EncodeCp1252(GetParam().utf8), byte);
}

// The undefined bytes are expected to decode to the C1 control with the same number, which is what
// lets the full round trip above succeed.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Mapping,
    testing::Values(MappingCase{'A', "A"}, MappingCase{0x80, "\u20AC"},        // euro sign
                    MappingCase{0x81, "\u0081"}, MappingCase{0x8A, "\u0160"},  // undefined, Š
                    MappingCase{0x8D, "\u008D"}, MappingCase{0x8F, "\u008F"},
                    MappingCase{0x90, "\u0090"}, MappingCase{0x96, "\u2013"},  // en dash
                    MappingCase{0x99, "\u2122"}, MappingCase{0x9D, "\u009D"},  // trade mark
                    MappingCase{0x9F, "\u0178"}, MappingCase{0xA0, "\u00A0"},  // Ÿ, no-break space
                    MappingCase{0xB0, "\u00B0"}, MappingCase{0xE9, "\u00E9"},  // degree, é
                    MappingCase{0xFF, "\u00FF"}));

struct SubstitutionCase {
    std::string utf8;
    std::string expected;
};

class Cp1252Substitution : public testing::TestWithParam<SubstitutionCase> {};

// Besides the substitution, the input must also be reported as not representable, so malformed
// UTF-8 counts as unencodable just as a character outside the code page does.
TEST_P(Cp1252Substitution, UnrepresentableOrMalformedBecomesQuestionMark) {
    EXPECT_EQ(EncodeCp1252(GetParam().utf8), GetParam().expected);
    EXPECT_FALSE(IsCp1252Representable(GetParam().utf8));
}

// The valid four-byte emoji gives a single '?', while the overlong, surrogate and beyond-range
// sequences give two, three and four, one for each of their bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Substitution,
    testing::Values(SubstitutionCase{"\u03B1 Ori", "? Ori"},        // Greek alpha
                    SubstitutionCase{"\u0085", "?"},                // C1 control without a byte
                    SubstitutionCase{"a\U0001F600b", "a?b"},        // four-byte sequence
                    SubstitutionCase{"x\xC3", "x?"},                // truncated sequence
                    SubstitutionCase{"\x80y", "?y"},                // stray continuation byte
                    SubstitutionCase{"\xC0\xAF", "??"},             // overlong '/'
                    SubstitutionCase{"\xED\xA0\x80", "???"},        // surrogate
                    SubstitutionCase{"\xF4\x90\x80\x80", "????"}));  // beyond U+10FFFF

}  // namespace

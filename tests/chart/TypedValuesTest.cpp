/*
 * Tests the chart engine's typed-value reader and writer. Reader inputs are built with
 * TypedValueBytes, including forms the writer never emits. Each reader test feeds bytes through
 * ReadInteger, ReadFloat or ReadString and checks AtEnd, so the whole value is known to be
 * consumed. Error tests run a read through readError and search the message. Writer tests check
 * the chosen type byte and size, then read the bytes back to confirm a round trip.
 */
#include "chart/engine/TypedValueReader.h"
#include "chart/engine/TypedValueWriter.h"

#include "TypedValueBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using chart::TReadError;
using chart::TTypedValueReader;
using chart::TTypedValueWriter;

// The name test.dat is what read-error messages quote, as the integer error test checks.
TTypedValueReader readerOf(const std::string& bytes) { return TTypedValueReader({bytes.data(), bytes.size()}, "test.dat"); }

// The message of the read error the call raises, or a failure.
std::string readError(const std::string& bytes, const std::function<void(TTypedValueReader&)>& read) {
    // Returns the message of the first TReadError the callback raises; any other exception type
    // propagates.
    TTypedValueReader reader = readerOf(bytes);
    try {
        read(reader);
    } catch (const TReadError& error) {
        return error.what();
    }
    // A read that succeeds is a non-fatal failure; the empty result then also fails the caller's
    // message search.
    ADD_FAILURE() << "no read error";
    return {};
}

// --- integers -------------------------------------------------------------

struct IntegerCase {
    std::string bytes;
    std::int32_t value;
};

// A narrow value must read as the same signed number: int8(-1) is the single byte 0xFF and must
// come back as -1, not 255.
TEST(TypedValueReader, IntegersOfEachWidthAreSignExtended) {
    const IntegerCase cases[] = {
        {TypedValueBytes().int8(-1).str(), -1},
        {TypedValueBytes().int8(127).str(), 127},
        {TypedValueBytes().int16(-2).str(), -2},
        {TypedValueBytes().int16(32767).str(), 32767},
        {TypedValueBytes().int32(-2147483647 - 1).str(), -2147483647 - 1},
        {TypedValueBytes().int32(200000).str(), 200000},
    };
    for (const IntegerCase& c : cases) {
        TTypedValueReader reader = readerOf(c.bytes);
        EXPECT_EQ(reader.ReadInteger(), c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

// Even a small 64-bit integer is refused. The bare type bytes 0x00 and 0xFF carry no payload, and
// the error is reported at byte 0, where the value starts.
TEST(TypedValueReader, AnIntegerOfAnyOtherTypeIsAReadError) {
    const std::string others[] = {TypedValueBytes().int64(5).str(), TypedValueBytes().float64(5).str(),
                                  TypedValueBytes().extended(5).str(), TypedValueBytes().shortString("5").str(),
                                  TypedValueBytes().type(0x00).str(), TypedValueBytes().type(0xFF).str()};
    for (const std::string& bytes : others) {
        const std::string message = readError(bytes, [](TTypedValueReader& r) { r.ReadInteger(); });
        EXPECT_NE(message.find("test.dat: read error at byte 0: a whole number was expected"), std::string::npos)
            << message;
    }
}

// --- floats ----------------------------------------------------------------

struct FloatCase {
    const char* form;
    std::string bytes;
    double value;
};

// 2^-16382 lies far below the smallest double, so it converts to 0.0. One third in extended form
// must equal the long double cast to double. -5e12 is exact in a double.
TEST(TypedValueReader, FloatsComeFromEveryNumericType) {
    const FloatCase cases[] = {
        {"extended", TypedValueBytes().extended(-12.375L).str(), -12.375},
        {"extended narrowed", TypedValueBytes().extended(1.0L / 3).str(), static_cast<double>(1.0L / 3)},
        {"extended smallest normal", TypedValueBytes().extended(0x1p-16382L).str(), 0.0},
        {"double", TypedValueBytes().float64(0.1).str(), 0.1},
        {"64-bit integer", TypedValueBytes().int64(-5'000'000'000'000LL).str(), -5e12},
        {"8-bit integer", TypedValueBytes().int8(-7).str(), -7},
        {"16-bit integer", TypedValueBytes().int16(1234).str(), 1234},
        {"32-bit integer", TypedValueBytes().int32(-123456).str(), -123456},
    };
    for (const FloatCase& c : cases) {
        TTypedValueReader reader = readerOf(c.bytes);
        EXPECT_EQ(reader.ReadFloat(), c.value) << c.form;
        EXPECT_TRUE(reader.AtEnd()) << c.form;
    }
}

TEST(TypedValueReader, ExtendedFloatsBeyondTheDoubleRangeBecomeInfinite) {
    // Magnitudes beyond the largest double become signed infinity rather than a read error; a NaN
    // stays a NaN.
    EXPECT_EQ(readerOf(TypedValueBytes().extended(1e4000L).str()).ReadFloat(), HUGE_VAL);
    EXPECT_EQ(readerOf(TypedValueBytes().extended(-1e4000L).str()).ReadFloat(), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(readerOf(TypedValueBytes().extended(std::nanl("")).str()).ReadFloat()));
    // An "unnormal": exponent set, integer bit clear; the x87 calls it invalid.
    const std::string unnormal = TypedValueBytes().type(0x05).little(0x4000000000000000ULL, 8).little(0x3FFF, 2).str();
    EXPECT_TRUE(std::isnan(readerOf(unnormal).ReadFloat()));
}

// Every extended value the double range holds converts as the FPU rounds
// it, to nearest with ties to even: significands just below, at and above
// each halfway point, those that round up into the next power of two, both
// signs, and random ones over every exponent.
TEST(TypedValueReader, ExtendedFloatsRoundAsTheFpuRoundsThem) {
    // Each pair is a 64-bit significand and a 16-bit sign-and-exponent word.
    std::vector<std::pair<std::uint64_t, unsigned>> values;
    // A double keeps 53 of the 64 significand bits, so 11 low bits are dropped. 0x400 is exactly
    // half of them, with 0x3FF just below and 0x401 just above. 0xC00 is also halfway but with the
    // lowest kept bit set, so ties to even round it up; under the all-ones high part that carries
    // into the next power of two. The exponents 0x3C01 and 0x43FE are 16383-1022 and 16383+1023,
    // the double's normal limits, with 0x3BFF and 0x4400 one step outside them.
    for (const unsigned exponent : {0x3FFFu, 0x4000u, 0x3C01u, 0x43FEu, 0x3BFFu, 0x4400u, 0x0001u, 0x7FFEu})
        for (const std::uint64_t low : {0x3FFULL, 0x400ULL, 0x401ULL, 0xBFFULL, 0xC00ULL, 0xC01ULL, 0x7FFULL, 0ULL})
            for (const std::uint64_t high : {0x8000000000000000ULL, 0xFFFFFFFFFFFFF000ULL, 0xA5A5A5A5A5A5A000ULL})
                for (const unsigned sign : {0u, 0x8000u}) values.emplace_back(high | low, exponent | sign);
    // A fixed seed makes the linear congruential sequence, and so every random case, the same on
    // each run.
    std::uint64_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Setting the top bit sets the integer bit, so every random significand is normalized.
        const std::uint64_t significand = state | 0x8000000000000000ULL;
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 16 bits of the next state give both the sign and an exponent over the whole
        // range; out-of-range results are filtered below.
        values.emplace_back(significand, static_cast<unsigned>(state >> 48));
    }
    for (const auto& [significand, signAndExponent] : values) {
        // Lays out the ten bytes as the reader expects: significand low byte first, then the
        // sign-and-exponent word low byte first.
        unsigned char bytes[10];
        std::memcpy(bytes, &significand, 8);
        bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
        bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
        long double wide = 0;
        std::memcpy(&wide, bytes, 10);
        // NaNs and values beyond the double range are covered by the previous test; subnormal
        // results are kept.
        if (std::isnan(wide) || std::fabs(wide) > std::numeric_limits<double>::max()) continue;
        // The expected double comes from the platform's own long double to double conversion.
        const double expected = static_cast<double>(wide), converted = chart::ExtendedBytesToDouble(bytes);
        // Comparing bits separates -0.0 from 0.0, which == would treat as equal. ASSERT stops at
        // the first mismatch instead of reporting thousands.
        ASSERT_EQ(std::memcmp(&converted, &expected, sizeof expected), 0)
            << std::hex << significand << " " << signAndExponent << ": " << converted << " != " << expected;
    }
}

// Type 0x01 appears with no payload at all.
TEST(TypedValueReader, AFloatOfATextTypeIsAReadError) {
    for (const std::string& bytes : {TypedValueBytes().shortString("1.5").str(), TypedValueBytes().utf8String("1").str(),
                                     TypedValueBytes().type(0x01).str()}) {
        const std::string message = readError(bytes, [](TTypedValueReader& r) { r.ReadFloat(); });
        EXPECT_NE(message.find("a number was expected"), std::string::npos) << message;
    }
}

// --- strings ----------------------------------------------------------------

struct StringCase {
    const char* form;
    std::string bytes;
    std::string text;  // UTF-8
};

// Every result is UTF-8. Short and long strings are read as code page 1252 bytes, so 0xE9 becomes
// é and 0x80 becomes €. Wide and UTF-8 forms are narrowed to that code page first, hence the '?'
// cases.
TEST(TypedValueReader, StringsReadTheSameInAllFourForms) {
    const StringCase cases[] = {
        {"short", TypedValueBytes().shortString("Orion Nebula").str(), "Orion Nebula"},
        {"long", TypedValueBytes().longString("Orion Nebula").str(), "Orion Nebula"},
        {"wide", TypedValueBytes().wideString(u"Orion Nebula").str(), "Orion Nebula"},
        {"UTF-8", TypedValueBytes().utf8String("Orion Nebula").str(), "Orion Nebula"},
        {"short 1252", TypedValueBytes().shortString("Caf\xE9 \x80").str(), "Café €"},
        {"long 1252", TypedValueBytes().longString("Caf\xE9 \x80").str(), "Café €"},
        {"wide", TypedValueBytes().wideString(u"Café €").str(), "Café €"},
        {"UTF-8", TypedValueBytes().utf8String("Café €").str(), "Café €"},
        {"empty short", TypedValueBytes().shortString("").str(), ""},
        {"empty wide", TypedValueBytes().wideString(u"").str(), ""},
        // 1252's undefined positions stand for the C1 controls.
        {"undefined 1252 byte", TypedValueBytes().shortString("\x81").str(), "\xC2\x81"},
        // Characters 1252 cannot hold become '?', as on conversion to the code page.
        {"UTF-8 beyond 1252", TypedValueBytes().utf8String("M\xC4\x81ori \xF0\x9F\x8C\x8C").str(), "M?ori ?"},
        {"wide beyond 1252", TypedValueBytes().wideString(u"M\u0101ori \U0001F30C").str(), "M?ori ?"},
        {"malformed UTF-8", TypedValueBytes().utf8String("a\xC3(b\xFF").str(), "a?(b?"},
        {"unpaired surrogate", TypedValueBytes().wideString(std::u16string(u"x") + char16_t(0xD800) + u"y").str(), "x?y"},
    };
    for (const StringCase& c : cases) {
        TTypedValueReader reader = readerOf(c.bytes);
        EXPECT_EQ(reader.ReadString(), c.text) << c.form;
        EXPECT_TRUE(reader.AtEnd()) << c.form;
    }
}

// Refusal depends on the type byte alone; a numeric payload is never reinterpreted as text.
TEST(TypedValueReader, AStringOfANumericTypeIsAReadError) {
    for (const std::string& bytes : {TypedValueBytes().int8(1).str(), TypedValueBytes().float64(1).str(),
                                     TypedValueBytes().extended(1).str()}) {
        const std::string message = readError(bytes, [](TTypedValueReader& r) { r.ReadString(); });
        EXPECT_NE(message.find("a text was expected"), std::string::npos) << message;
    }
}

// --- data that ends early -------------------------------------------------------

TEST(TypedValueReader, DataEndingInsideAValueIsAReadErrorAtThatValue) {
    // Only the multi-byte values are listed, because a cut must leave at least the type byte and
    // drop at least one byte.
    const std::string whole[] = {
        TypedValueBytes().int16(300).str(),         TypedValueBytes().int32(70000).str(),
        TypedValueBytes().int64(1).str(),           TypedValueBytes().float64(1).str(),
        TypedValueBytes().extended(1).str(),        TypedValueBytes().shortString("abc").str(),
        TypedValueBytes().longString("abc").str(),  TypedValueBytes().utf8String("abc").str(),
        TypedValueBytes().wideString(u"abc").str(),
    };
    // int8 takes two bytes, a type byte and one payload byte.
    const std::string prefix = TypedValueBytes().int8(1).str();  // the broken value starts at byte 2
    for (const std::string& value : whole) {
        // Tries every proper prefix: a cut of 1 keeps only the type byte, and the largest cut
        // drops only the last payload byte.
        for (std::size_t cut = 1; cut < value.size(); ++cut) {
            const std::string bytes = prefix + value.substr(0, cut);
            const std::string message = readError(bytes, [&](TTypedValueReader& r) {
                r.ReadInteger();
                // The reading call is chosen from the value's own type byte, so the error must
                // come from running out of data, not from a type mismatch.
                const auto type = static_cast<std::uint8_t>(value[0]);
                if (type == 0x06 || type == 0x0C || type == 0x12 || type == 0x14)
                    r.ReadString();
                else
                    r.ReadFloat();
            });
            EXPECT_NE(message.find("read error at byte 2: the data ends"), std::string::npos) << message;
        }
    }
    // With no bytes at all there is no type byte, and a different message is expected.
    EXPECT_NE(readError("", [](TTypedValueReader& r) { r.ReadString(); }).find("the data ends where another value"),
              std::string::npos);
}

TEST(TypedValueReader, LengthsBeyondTheDataAreRefusedBeforeAnythingIsAllocated) {
    // The declared length of 0x7FFFFFFF is far beyond the 3 bytes present, so it must fail by
    // comparison with the remaining data.
    const std::string huge = TypedValueBytes().type(0x0C).little(0x7FFFFFFF, 4).raw("abc").str();
    EXPECT_NE(readError(huge, [](TTypedValueReader& r) { r.ReadString(); }).find("the data ends inside a value"),
              std::string::npos);
    // A wide length counts code units, each two bytes long, so the bytes needed are twice the
    // count.
    const std::string wide = TypedValueBytes().type(0x12).little(0x7FFFFFFF, 4).raw("abcd").str();
    EXPECT_NE(readError(wide, [](TTypedValueReader& r) { r.ReadString(); }).find("UTF-16 code units"),
              std::string::npos);
    // 0xFFFFFFFF read as a signed 32-bit length is -1.
    const std::string negative = TypedValueBytes().type(0x14).little(0xFFFFFFFF, 4).str();
    EXPECT_NE(readError(negative, [](TTypedValueReader& r) { r.ReadString(); }).find("negative length -1"),
              std::string::npos);
}

// --- writing -----------------------------------------------------------------------

TEST(TypedValueWriter, IntegersTakeTheNarrowestType) {
    // The size is the type byte plus the payload width: 1, 2 or 4 bytes for the -128..127,
    // -32768..32767 and wider ranges.
    const struct {
        std::int32_t value;
        std::uint8_t type;
        std::size_t size;
    } cases[] = {{0, 0x02, 2},          {-128, 0x02, 2},      {127, 0x02, 2},
                 {128, 0x03, 3},        {-129, 0x03, 3},      {32767, 0x03, 3},
                 {-32768, 0x03, 3},     {32768, 0x04, 5},     {-32769, 0x04, 5},
                 {2147483647, 0x04, 5}, {-2147483647 - 1, 0x04, 5}};
    for (const auto& c : cases) {
        TTypedValueWriter writer;
        writer.WriteInteger(c.value);
        ASSERT_EQ(writer.Bytes().size(), c.size) << c.value;
        EXPECT_EQ(static_cast<std::uint8_t>(writer.Bytes()[0]), c.type) << c.value;
        EXPECT_EQ(readerOf(writer.Bytes()).ReadInteger(), c.value);
    }
}

TEST(TypedValueWriter, FloatsAreAlwaysExtendedAndComeBackExactly) {
    // The list includes -0.0, the smallest subnormal, the largest double and infinity. The signbit
    // check is needed because -0.0 == 0.0.
    for (const double value : {0.0, -0.0, 1.0 / 3, -123.456, 99.0, 5e-324, 1.7976931348623157e308, HUGE_VAL}) {
        TTypedValueWriter writer;
        writer.WriteFloat(value);
        // 11 bytes are the type byte plus the ten extended bytes.
        ASSERT_EQ(writer.Bytes().size(), 11u);
        EXPECT_EQ(static_cast<std::uint8_t>(writer.Bytes()[0]), 0x05);
        const double back = readerOf(writer.Bytes()).ReadFloat();
        EXPECT_EQ(back, value);
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // The bytes are the x87 format: 1.0 has the integer bit and exponent 16383.
    TTypedValueWriter one;
    one.WriteFloat(1.0);
    // After the type byte come the significand 0x8000000000000000, low byte first, then exponent
    // 0x3FFF as 0xFF, 0x3F. The explicit length 11 keeps the embedded zero bytes.
    EXPECT_EQ(one.Bytes(), std::string("\x05\0\0\0\0\0\0\0\x80\xFF\x3F", 11));
}

// Up to 255 bytes fits the one-byte length; 256 moves to the four-byte long form. Any byte outside
// ASCII, like é, selects UTF-8 whatever the length. headerSize is the type byte plus the length
// field.
TEST(TypedValueWriter, StringsAreShortLongOrUtf8) {
    const struct {
        std::string text;
        std::uint8_t type;
        std::size_t headerSize;
    } cases[] = {{"", 0x06, 2},
                 {"NGC 2244", 0x06, 2},
                 {std::string(255, 'x'), 0x06, 2},
                 {std::string(256, 'x'), 0x0C, 5},
                 {"Café", 0x14, 5},
                 {std::string(300, 'x') + "é", 0x14, 5}};
    for (const auto& c : cases) {
        TTypedValueWriter writer;
        writer.WriteString(c.text);
        ASSERT_EQ(writer.Bytes().size(), c.headerSize + c.text.size());
        EXPECT_EQ(static_cast<std::uint8_t>(writer.Bytes()[0]), c.type) << c.text;
        EXPECT_EQ(readerOf(writer.Bytes()).ReadString(), c.text);
    }
}

}  // namespace

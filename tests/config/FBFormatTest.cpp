/*
 * Checks the store's binary image format. SaveImage turns a header and a tree of typed entries
 * into bytes, and LoadImage parses bytes back into a tree, or into an error code with no tree.
 * Version 1 images have a 64-byte header; version 2 images have 80 bytes, with checksums made by
 * FBChecksum at 64 and 68 and the index offset at 76. Saved images are compared byte for byte with
 * fixtures from StoreFixtures, unusual content must survive a load and a save, and a table of
 * damaged images fixes the error code of each. The last tests cover very deep or very long trees
 * and AddChild's rules.
 */
#include "config/FBFormat.h"

#include "config/StoreFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace config;
using storetest::Bytes;
using storetest::FromHex;
using storetest::ToHex;

// The header size follows the version, 80 for 2 and 64 for any other. The fixed time makes the
// bytes match the fixtures. The description is copied without a terminator, so callers pass at
// most the array's size.
TFBHeader FixedHeader(std::uint16_t version, const std::string& description) {
    TFBHeader header;
    header.FormatVersion = version;
    header.HeaderSize = version == 2 ? 80 : 64;
    header.Created = header.Modified = storetest::FixedNow;
    std::memcpy(header.Description.data(), description.data(), description.size());
    return header;
}

// Uses a default extension; the index vector is filled only when one is passed.
Bytes Save(const TFBHeader& header, const TFBRoot& root,
           std::vector<TFBIndexRecord>* index = nullptr) {
    TFBHeaderExtension extension;
    return SaveImage(header, root, extension, index);
}

// The version 2 checksum fields recomputed after a test has edited bytes.
void Reseal(Bytes& file) {
    // The index offset is stored little-endian at bytes 76 to 79.
    const std::uint32_t indexOffset = file[76] | file[77] << 8 | file[78] << 16 | file[79] << 24;
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The header checksum covers bytes 0 to 63 and is stored at 64. The data checksum covers the
    // region from 80 up to the index and is stored at 68.
    put(64, FBChecksum(std::span(file).first(64)));
    put(68, FBChecksum(std::span(file).subspan(80, indexOffset - 80)));
}

TEST(FBChecksum, IsTheComplementOfTheStandardCrc32) {
    const std::string check = "123456789";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
    // ~0xCBF43926 is the complement of the usual CRC-32 check value for "123456789". Passing the
    // first part's result as the start value for the rest must give the same checksum as the
    // whole.
    EXPECT_EQ(FBChecksum(bytes), ~0xCBF43926u);
    EXPECT_EQ(FBChecksum(bytes.subspan(4), FBChecksum(bytes.first(4))), ~0xCBF43926u);
    // With no bytes, the start value comes back unchanged.
    EXPECT_EQ(FBChecksum({}), 0xFFFFFFFFu);
}

TEST(FBSaveImage, EmptyStoreInBothVersions) {
    TFBRoot root;
    root.SetName("unbenannt");
    std::vector<TFBIndexRecord> index;
    // An empty version 2 store is 91 bytes, and its index holds one record, of type 0 at offset
    // 81.
    const Bytes v2 = Save(FixedHeader(2, "unbenannt"), root, &index);
    ASSERT_EQ(v2.size(), 91u);
    EXPECT_EQ(ToHex(v2), ToHex(storetest::EmptyStoreV2));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].Offset, 81u);
    EXPECT_EQ(index[0].Type, 0);
    // Version 1 is saved without an index.
    EXPECT_EQ(ToHex(Save(FixedHeader(1, "unbenannt"), root)), ToHex(storetest::EmptyStoreV1));
}

TEST(FBSaveImage, NodeWithIntegerHasItsDataRegionAndFourIndexRecords) {
    TFBRoot root;
    TFBEntry* main = root.AddChild(FBTypeNode);
    main->SetName("Main");
    // AddChild returns the base type, so a nested child needs the node cast and a value needs the
    // integer cast.
    auto* left = static_cast<TFBInteger*>(static_cast<TFBNode*>(main)->AddChild(FBTypeInteger));
    left->SetName("Left");
    left->Value = 100;
    std::vector<TFBIndexRecord> index;
    const Bytes file = Save(FixedHeader(2, "Lumarel Settings"), root, &index);
    EXPECT_EQ(ToHex(file), ToHex(storetest::MainLeftStoreV2));
    EXPECT_EQ(ToHex(Bytes(file.begin() + 80, file.begin() + 113)),
              "01040000004d61696e00000000"    // node "Main", Tag 0
              "02040000004c6566740000000064000000"  // integer "Left", Tag 0, 100
              "000000");                       // node end, root end, end of data
    ASSERT_EQ(index.size(), 4u);
    // The node and the integer are recorded at their offsets in the data region with type codes 1
    // and 2; two records of type 0 follow.
    const std::pair<std::uint32_t, int> expected[] = {{80, 1}, {93, 2}, {111, 0}, {112, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(index[i].Offset, expected[i].first) << i;
        EXPECT_EQ(index[i].Type, expected[i].second) << i;
    }
}

TEST(FBSaveImage, FloatOneAndEmptyBinaryPayloads) {
    TFBRoot root;
    auto* one = static_cast<TFBFloat*>(root.AddChild(FBTypeFloat));
    one->SetValue(1.0L);
    root.AddChild(FBTypeBinary);
    const Bytes file = Save(FixedHeader(1, ""), root);
    // In version 1 the data region starts right after the 64-byte header; a float takes ten bytes.
    EXPECT_EQ(ToHex(Bytes(file.begin() + 64, file.end())),
              "050000000000000000" "0000000000000080ff3f"  // float, no name, Tag 0, 1.0
              "040000000000000000" "00000000"              // binary of size 0, no data
              "0000");
    // Value() reads the stored ten bytes back as a long double.
    EXPECT_EQ(one->Value(), 1.0L);
}

TEST(FBLoadImage, ReadsTheTreeNamesTagsAndHeader) {
    const TFBLoadResult loaded = LoadImage(storetest::MainLeftStoreV2);
    ASSERT_EQ(loaded.Error, FBLoadOk);
    // The root was saved without a name, yet it loads with the description's text.
    EXPECT_EQ(loaded.Root->Name(), "Lumarel Settings");
    EXPECT_EQ(loaded.Header.FormatVersion, 2);
    EXPECT_EQ(loaded.Header.Created, storetest::FixedNow);
    const TFBEntry* main = loaded.Root->FirstChild();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Type(), FBTypeNode);
    EXPECT_EQ(main->Name(), "Main");
    // A first child's Previous is its parent, not null.
    EXPECT_EQ(main->Previous(), loaded.Root.get());
    EXPECT_EQ(main->Next(), nullptr);
    const auto* left = static_cast<const TFBNode*>(main)->FirstChild();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Type(), FBTypeInteger);
    EXPECT_EQ(static_cast<const TFBInteger*>(left)->Value, 100);
    EXPECT_EQ(left->Previous(), main);
}

// Floats (any bit pattern, here a signalling NaN with payload), binaries,
// tags, 1252 bytes and a description without NUL must come back unchanged.
TEST(FBLoadImage, UnusedTypesTagsAndTextBytesSurviveLoadAndSave) {
    TFBHeader header = FixedHeader(2, "");
    // All 32 bytes are used, so the loaded name has no terminator to stop at.
    header.Description.fill('D');  // 32 bytes, no NUL
    header.RootTag = -7;
    TFBRoot root;
    root.SetName(std::string(32, 'D'));
    root.Tag = -7;
    auto* nan = static_cast<TFBFloat*>(root.AddChild(FBTypeFloat));
    // Raw is set directly, so no conversion can alter the bits.
    nan->Raw = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xA0, 0xFF, 0xFF};
    nan->Tag = 0x12345678;
    auto* blob = static_cast<TFBBinary*>(root.AddChild(FBTypeBinary));
    blob->Data = {0x00, 0xFF, 0x80};
    auto* text = static_cast<TFBString*>(root.AddChild(FBTypeString));
    text->SetName("Caf\u00E9");
    text->Value = "\u20AC \u0081";
    const Bytes file = Save(header, root);

    const TFBLoadResult loaded = LoadImage(file);
    ASSERT_EQ(loaded.Error, FBLoadOk);
    EXPECT_EQ(loaded.Root->Name(), std::string(32, 'D'));
    EXPECT_EQ(loaded.Root->Tag, -7);
    const auto* first = static_cast<const TFBFloat*>(loaded.Root->FirstChild());
    EXPECT_EQ(first->Raw, nan->Raw);
    EXPECT_EQ(first->Tag, 0x12345678);
    const auto* second = static_cast<const TFBBinary*>(first->Next());
    EXPECT_EQ(second->Data, blob->Data);
    const auto* third = static_cast<const TFBString*>(second->Next());
    EXPECT_EQ(third->Name(), "Caf\u00E9");
    EXPECT_EQ(third->Value, "\u20AC \u0081");
    // Saving the loaded tree with the loaded header must reproduce every byte.
    EXPECT_EQ(Save(loaded.Header, *loaded.Root), file);
}

// Bytes 128..255 where a type code is due are passed over and left out of
// the data checksum; saving drops them.
TEST(FBLoadImage, SkipsHighBytesBeforeTypeCodes) {
    Bytes file = storetest::MainLeftStoreV2;
    // Inserting from the highest offset down keeps each later offset valid for the original
    // layout.
    file.resize(113);  // no index; the store never reads it
    file.insert(file.begin() + 111, {0xFF, 0x80});  // before the root's terminator
    file.insert(file.begin() + 93, std::uint8_t{0xC8});  // before "Left"
    file.insert(file.begin() + 80, std::uint8_t{0x80});  // before "Main"
    // The checksum as stored stays the one of the file without the extra bytes.
    const TFBLoadResult loaded = LoadImage(file);
    ASSERT_EQ(loaded.Error, FBLoadOk);
    // Loading accepts the stored checksum, and saving leaves out the inserted bytes, so the
    // fixture comes back.
    EXPECT_EQ(Save(loaded.Header, *loaded.Root), storetest::MainLeftStoreV2);
}

// The table expects 5 for every structural fault, 7 for an edited description and 8 for an edited
// value.
struct DamageCase {
    std::string what;
    Bytes file;
    int error;
};

// at() throws for an offset past the end rather than writing there.
Bytes Edited(Bytes file, std::size_t at, std::uint8_t value) {
    file.at(at) = value;
    return file;
}

// size must not exceed file.size().
Bytes Truncated(const Bytes& file, std::size_t size) {
    return Bytes(file.begin(), file.begin() + size);
}

// A version 1 image of the empty store's header followed by a data region.
Bytes V1WithData(const std::string& hex) {
    // The first 64 bytes of the empty version 1 store serve as its header.
    Bytes file(storetest::EmptyStoreV1.begin(), storetest::EmptyStoreV1.begin() + 64);
    const Bytes data = FromHex(hex);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Puts the index offset at the end of the file and recomputes both checksums, so only the
// structure of the data can be at fault.
Bytes ResealedWithData(const std::string& hex) {
    Bytes file(storetest::EmptyStoreV2.begin(), storetest::EmptyStoreV2.begin() + 80);
    const Bytes data = FromHex(hex);
    file.insert(file.end(), data.begin(), data.end());
    const auto offset = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i) file[76 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    Reseal(file);
    return file;
}

class FBLoadDamage : public testing::TestWithParam<DamageCase> {};

// On any failure no tree is handed back.
TEST_P(FBLoadDamage, FailsWithItsCodeAndNoTree) {
    const TFBLoadResult loaded = LoadImage(GetParam().file);
    EXPECT_EQ(loaded.Error, GetParam().error) << GetParam().what;
    EXPECT_EQ(loaded.Root, nullptr) << GetParam().what;
}

const Bytes& V2 = storetest::MainLeftStoreV2;

INSTANTIATE_TEST_SUITE_P(
    Table, FBLoadDamage,
    testing::Values(
        DamageCase{"empty", {}, 5},
        DamageCase{"eight bytes", Truncated(V2, 8), 5},
        DamageCase{"magic in other case", Edited(V2, 3, 'b'), 5},
        DamageCase{"version 3", Edited(V2, 6, 3), 5},
        DamageCase{"version 0", Edited(V2, 6, 0), 5},
        DamageCase{"version 2 with header size 64", Edited(V2, 4, 64), 5},
        DamageCase{"version 1 with header size 80", Edited(storetest::EmptyStoreV1, 4, 80), 5},
        DamageCase{"header cut short", Truncated(V2, 60), 5},
        DamageCase{"extension cut short", Truncated(V2, 70), 5},
        DamageCase{"description changed", Edited(V2, 30, 'x'), 7},
        DamageCase{"value changed", Edited(V2, 106, 101), 8},
        DamageCase{"root terminator missing", Truncated(V2, 111), 5},
        DamageCase{"no data region", Truncated(storetest::EmptyStoreV1, 64), 5},
        DamageCase{"type code 6", V1WithData("0600000000000000000000"), 5},
        DamageCase{"type code 127", V1WithData("7f00000000000000000000"), 5},
        DamageCase{"name cut short", V1WithData("0205000000414243"), 5},
        DamageCase{"negative name length", V1WithData("02ffffffff00000000000000000000"), 5},
        DamageCase{"tag cut short", V1WithData("020100000041000000"), 5},
        DamageCase{"float cut short", V1WithData("050000000000000000000000000000"), 5},
        DamageCase{"string longer than the file", V1WithData("0300000000000000002000000041"), 5},
        DamageCase{"binary of negative size", V1WithData("0400000000000000000000008000"), 5},
        DamageCase{"huge binary", V1WithData("04000000000000000000ffffff7f0000"), 5},
        DamageCase{"node never closed", V1WithData("010000000000000000"), 5},
        DamageCase{"only high bytes", V1WithData("80ff80"), 5},
        // Structure is checked before the checksum: damage wins over a mismatch.
        DamageCase{"structure damage in version 2", ResealedWithData("07"), 5}));

// Byte 106 is Left's value, 100 in the fixture. After resealing, the checksum matches again and
// the new value 101 loads.
TEST(FBLoadImage, ResealedImageOfAChangedValueLoads) {
    Bytes file = Edited(V2, 106, 101);
    Reseal(file);
    const TFBLoadResult loaded = LoadImage(file);
    ASSERT_EQ(loaded.Error, FBLoadOk);
    const auto* main = static_cast<const TFBNode*>(loaded.Root->FirstChild());
    EXPECT_EQ(static_cast<const TFBInteger*>(main->FirstChild())->Value, 101);
}

// A damaged file can nest nodes as deep as its size allows; loading, saving
// and freeing such a tree must not run out of stack.
TEST(FBLoadImage, DeepNestingAndLongListsNeedNoRecursion) {
    // Each node record is nine bytes. The zeros that follow are one terminator per node plus one
    // for the root and one for the end of data.
    constexpr int Depth = 200000;
    Bytes file(storetest::EmptyStoreV1.begin(), storetest::EmptyStoreV1.begin() + 64);
    const Bytes node = FromHex("010000000000000000");
    for (int i = 0; i < Depth; ++i) file.insert(file.end(), node.begin(), node.end());
    file.insert(file.end(), Depth + 2, 0);
    TFBLoadResult loaded = LoadImage(file);
    ASSERT_EQ(loaded.Error, FBLoadOk);
    EXPECT_EQ(Save(loaded.Header, *loaded.Root), file);
    // Freeing the tree here is part of the test: destruction of 200000 levels must not overflow
    // the stack.
    loaded.Root.reset();

    TFBRoot wide;
    for (int i = 0; i < Depth; ++i) wide.AddChild(FBTypeInteger);
    // An unnamed integer takes 13 bytes: a type byte and three four-byte fields for name length,
    // tag and value. The header and two closing zeros make up the rest.
    EXPECT_EQ(Save(FixedHeader(1, ""), wide).size(), 64u + Depth * 13u + 2u);
}

TEST(FBEntry, AddChildAppendsInOrderAndRejectsOtherCodes) {
    TFBRoot root;
    // Codes 0 and 6 return null and add nothing, as FirstChild below shows.
    EXPECT_EQ(root.AddChild(0), nullptr);
    EXPECT_EQ(root.AddChild(6), nullptr);
    TFBEntry* a = root.AddChild(FBTypeString);
    TFBEntry* b = root.AddChild(FBTypeNode);
    TFBEntry* c = root.AddChild(FBTypeFloat);
    EXPECT_EQ(root.FirstChild(), a);
    EXPECT_EQ(a->Next(), b);
    EXPECT_EQ(b->Next(), c);
    EXPECT_EQ(c->Previous(), b);
    EXPECT_EQ(a->Previous(), &root);
    EXPECT_EQ(c->Tag, 0);
    EXPECT_EQ(static_cast<TFBFloat*>(c)->Value(), 0.0L);
    // -2.5 as ten little-endian bytes of an 80-bit extended value.
    EXPECT_EQ(ExtendedToBytes(-2.5L),
              (TFBFloat::Bytes{0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}));
}

}  // namespace

#include "MainFormFixture.h"

#include "app/BSCPaths.h"
#include "astro/CalendarDate.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "config/FreeBase.h"

#include <QGuiApplication>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The settings file, bsc.ini in the data folder, over the lifetimes of
// main windows. The working folders are those of the test's data folder.
class MainFormSettingsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fixture.create({Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5), Star(1713, "Rigel", "*b", 19, "Ori", 0.12)});
        BSCPaths::Initialize(fixture.dataFolder());
    }

    fs::path settingsFile() const { return fs::path(fixture.dataFolder()) / "bsc.ini"; }

    // Writes a store with the given values, as an earlier session would have.
    void storeSettings(const std::function<void(config::TFreeBase&)>& write) const {
        config::TFreeBase store;
        store.SetFileName(settingsFile().string());
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        write(store);
        store.Close();
        ASSERT_EQ(store.LastError(), 0);
    }

    static const QPoint Designed;
};

const QPoint MainFormSettingsTest::Designed(TBSCMainForm::DesignedLeft, TBSCMainForm::DesignedTop);

TEST_F(MainFormSettingsTest, PositionAndFoldersKeptAcrossTwoSessions) {
    ASSERT_FALSE(fs::exists(settingsFile()));
    {
        auto form = openForm(fixture.dataFolder());
        EXPECT_EQ(form->pos(), Designed);
        EXPECT_TRUE(form->settingsStore().Active());
        EXPECT_EQ(form->colourProfilePath(), fixture.dataFolder() + "black-white.csf");
        form->move(20, 140);
    }
    ASSERT_TRUE(fs::exists(settingsFile()));
    config::TFreeBase store;
    store.SetFileName(settingsFile().string());
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.Description(), "Lumarel Settings");
    EXPECT_EQ(store.ReadInteger("\\Main\\Left", -1), 20);
    EXPECT_EQ(store.ReadInteger("\\Main\\Top", -1), 140);
    EXPECT_EQ(store.ReadString("\\Main\\PDF\\ColorProfile", ""), "black-white.csf");
    EXPECT_EQ(store.ReadString("\\Main\\PDF\\Path", ""), fixture.dataFolder() + "Export/");
    // Without a chart window the chart's visibility is not the window's to write.
    EXPECT_EQ(store.ReadInteger("Star Chart\\Visible", -1), -1);
    store.Close();

    auto again = openForm(fixture.dataFolder());
    EXPECT_EQ(again->pos(), QPoint(20, 140));
    EXPECT_TRUE(errors.isEmpty());
}

// The installed program keeps bsc.ini in the user's settings folder; a file
// written by the portable program and copied there is read as it is, and the
// data folder (read-only for the installed program) gets no settings file.
TEST_F(MainFormSettingsTest, PortableSettingsCopiedToTheUsersFolderAreRead) {
    {
        auto portable = openForm(fixture.dataFolder());
        portable->move(15, 150);
    }
    const fs::path userFolder = fs::path(fixture.dataFolder()) / "user-config";
    fs::create_directories(userFolder);
    fs::rename(settingsFile(), userFolder / "bsc.ini");
    {
        auto form = std::make_unique<TBSCMainForm>(fixture.dataFolder(), nullptr, userFolder.string() + "/");
        form->show();
        EXPECT_EQ(form->pos(), QPoint(15, 150));
        form->move(10, 170);
    }
    EXPECT_FALSE(fs::exists(settingsFile()));
    config::TFreeBase store;
    store.SetFileName((userFolder / "bsc.ini").string());
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.ReadInteger("\\Main\\Left", -1), 10);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainFormSettingsTest, StoredColourSchemeAndExportFolderAreTaken) {
    const fs::path elsewhere = fs::path(fixture.dataFolder()) / "sheets";
    fs::create_directory(elsewhere);
    storeSettings([&](config::TFreeBase& store) {
        store.WriteString("\\Main\\PDF\\ColorProfile", "night.csf");
        store.WriteString("\\Main\\PDF\\Path", elsewhere.string());
    });
    {
        auto form = openForm(fixture.dataFolder());
        EXPECT_EQ(form->colourProfilePath(), fixture.dataFolder() + "night.csf");
        EXPECT_EQ(BSCPaths::ExportFolder(), elsewhere.string() + "/");
        EXPECT_EQ(form->pos(), Designed);  // no position stored yet
    }
    config::TFreeBase store;
    store.SetFileName(settingsFile().string());
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.ReadString("\\Main\\PDF\\ColorProfile", ""), "night.csf");
    EXPECT_EQ(store.ReadString("\\Main\\PDF\\Path", ""), elsewhere.string() + "/");
}

TEST_F(MainFormSettingsTest, VanishedExportFolderAndUnreachablePositionAreIgnored) {
    storeSettings([&](config::TFreeBase& store) {
        store.WriteString("\\Main\\PDF\\Path", fixture.dataFolder() + "gone/");
        store.WriteInteger("\\Main\\Left", -5000);
        store.WriteInteger("\\Main\\Top", -5000);
    });
    auto form = openForm(fixture.dataFolder());
    EXPECT_EQ(BSCPaths::ExportFolder(), fixture.dataFolder() + "Export/");
    EXPECT_EQ(form->pos(), Designed);
}

// A place whose title bar is on the screen but whose window reaches past
// its edges (as one kept at another scale factor does) opens with the whole
// window on the screen, moved no farther than that.
TEST_F(MainFormSettingsTest, PositionReachingPastTheScreenIsMovedOntoIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = openForm(fixture.dataFolder())->frameGeometry().size();
    struct Case {
        const char* what;
        QPoint stored, expected;
    };
    const Case cases[] = {
        {"past the right edge", {screen.right() - size.width() / 2 - 20, 10},
         {screen.right() + 1 - size.width(), 10}},
        {"past the bottom", {0, screen.bottom() - 40}, {0, screen.bottom() + 1 - size.height()}},
        {"past both", {screen.right() - size.width() / 2 - 20, screen.bottom() - 40},
         {screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()}},
    };
    for (const Case& c : cases) {
        storeSettings([&](config::TFreeBase& store) {
            store.WriteInteger("\\Main\\Left", c.stored.x());
            store.WriteInteger("\\Main\\Top", c.stored.y());
        });
        auto form = openForm(fixture.dataFolder());
        EXPECT_TRUE(screen.contains(form->frameGeometry())) << c.what;
        EXPECT_EQ(form->pos(), c.expected) << c.what;
    }
}

// The largest integers the file can hold are no place either (and no
// arithmetic on them overflows).
TEST_F(MainFormSettingsTest, PositionBeyondAnyScreenIsIgnored) {
    storeSettings([&](config::TFreeBase& store) {
        store.WriteInteger("\\Main\\Left", 2147483647);
        store.WriteInteger("\\Main\\Top", 2147483647);
    });
    EXPECT_EQ(openForm(fixture.dataFolder())->pos(), Designed);
}

struct DamagedCase {
    const char* what;
    // Makes the damaged file from a good one (or from nothing).
    std::function<void(const fs::path&, const std::string& good)> damage;
    std::int32_t error;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.what; }

class DamagedSettingsTest : public MainFormSettingsTest, public testing::WithParamInterface<DamagedCase> {};

// A settings file the store cannot load leaves the defaults in force, the
// window works, and the file is left exactly as it was.
TEST_P(DamagedSettingsTest, DefaultsAndTheFileIsNotOverwritten) {
    storeSettings([](config::TFreeBase& store) {
        store.SetDescription("Lumarel Settings");
        store.WriteInteger("\\Main\\Left", 120);
        store.WriteInteger("\\Main\\Top", 140);
        store.WriteString("\\Main\\PDF\\ColorProfile", "night.csf");
    });
    const std::string good = fileBytes(settingsFile());
    fs::remove(settingsFile());
    GetParam().damage(settingsFile(), good);
    const bool isFile = fs::is_regular_file(settingsFile());
    const std::string before = isFile ? fileBytes(settingsFile()) : std::string();
    {
        auto form = openForm(fixture.dataFolder());
        EXPECT_FALSE(form->settingsStore().Active());
        EXPECT_EQ(form->settingsStore().LastError(), GetParam().error);
        EXPECT_EQ(form->pos(), Designed);
        EXPECT_EQ(form->colourProfilePath(), fixture.dataFolder() + "black-white.csf");
        EXPECT_EQ(grid(*form)->model()->rowCount(), 2);
        form->move(10, 20);
    }
    EXPECT_EQ(fs::is_regular_file(settingsFile()), isFile);
    if (isFile) {
        EXPECT_EQ(fileBytes(settingsFile()), before);
    }
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

std::string flipped(std::string bytes, std::size_t at) {
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x01);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    testing::Values(
        DamagedCase{"not_a_store", [](const fs::path& p, const std::string&) { writeBytes(p, "[Main]\r\nLeft=120\r\n"); },
                    config::FBErrLoadFailed},
        DamagedCase{"magic_only", [](const fs::path& p, const std::string& good) { writeBytes(p, good.substr(0, 8)); },
                    config::FBErrLoadFailed},
        // Cut off in the middle of the last value.
        DamagedCase{"cut_short",
                    [](const fs::path& p, const std::string& good) {
                        writeBytes(p, good.substr(0, good.find("night.csf") + 4));
                    },
                    config::FBErrLoadFailed},
        // A changed byte of the description (which starts at byte 26).
        DamagedCase{"header_checksum", [](const fs::path& p, const std::string& good) { writeBytes(p, flipped(good, 28)); },
                    config::FBErrHeaderCrc},
        // A changed byte of the last value (the colour scheme's name).
        DamagedCase{"data_checksum",
                    [](const fs::path& p, const std::string& good) {
                        writeBytes(p, flipped(good, good.find("night.csf") + 2));
                    },
                    config::FBErrDataCrc},
        DamagedCase{"a_folder", [](const fs::path& p, const std::string&) { fs::create_directory(p); },
                    config::FBErrFileMissing}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

#include "formats/ListFile.h"
#include "platform/HostPath.h"
#include "platform/TerminationSignals.h"
#include "support/CleanerFixture.h"

#include <filesystem>

namespace swh {
namespace {

namespace fs = std::filesystem;

// A load or a walk never returns to the event loop on its way, so a signal would wait for its end;
// both look at the request at every entry and stop there.
class StopOnSignal : public test::CleanerFixture {
protected:
    void TearDown() override {
        SetTerminationRequestedForTesting(false);
        CleanerFixture::TearDown();
    }
};

TEST_F(StopOnSignal, TheListLoadStops) {
    ASSERT_TRUE(WriteListFile(folder / "list.lst",
                              {{"a", "/tmp/x", test::Sjis("間隔指定"), test::Sjis("1分"), ""},
                               {"b", "/tmp/x", test::Sjis("間隔指定"), test::Sjis("1分"), ""}}));
    ClassSettingData settings;
    settings.DefaultList = Cp932FromHostName(folder / "list.lst");
    SetTerminationRequestedForTesting(true);
    Start(settings);
    EXPECT_TRUE(ItemNames().empty());
}

TEST_F(StopOnSignal, TheWalkStopsWhereTheSignalFindsIt) {
    const std::string target = folder / "target";
    fs::create_directories(target + "/sub");
    test::WriteWholeFile(target + "/sub/a.txt", "x");
    test::WriteWholeFile(target + "/sub/b.txt", "x");
    TFormCleaner& cleaner = Start();
    cleaner.BeforeEnteringSubFolderForTesting = [](const std::string&) {
        SetTerminationRequestedForTesting(true);
    };
    cleaner.CleanFolder(Cp932FromHostName(target), "item", "");
    EXPECT_TRUE(fs::exists(target + "/sub/a.txt"));
    EXPECT_TRUE(fs::exists(target + "/sub/b.txt"));
}

} // namespace
} // namespace swh

// SPDX-License-Identifier: MIT
#include "core/list/ListFile.h"
#include "gui/qt/TerminationSignals.h"
#include "support/CleanerFixture.h"
#include "system/HostPath.h"

namespace swh {
namespace {

// A load never returns to the event loop on its way, so a signal would wait for its end; it looks
// at the request at every item and stops there. (The walk, on its worker, is stopped likewise.)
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

} // namespace
} // namespace swh

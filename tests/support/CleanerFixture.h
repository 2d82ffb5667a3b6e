// SPDX-License-Identifier: MIT
#pragma once
// A resident form in a folder of its own (FormFixture), made by the test with its settings.
#include "core/list/SettingsFile.h"
#include "gui/qt/MessageBox.h"
#include "gui/tray/TrayCleaner.h"
#include "gui/tray/TrayIcon.h"
#include "support/FormFixture.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"
#include "system/Clock.h"
#include "system/ExecutableFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace swh::test {

class CleanerFixture : public FormFixture {
protected:
    void TearDown() override {
        cleaner.reset();
        FormFixture::TearDown();
    }

    // Writes setting.ini with `settings` and creates the resident form, which loads its list.
    TrayCleaner& Start(const ClassSettingData& settings = {}) {
        EXPECT_TRUE(WriteSettings(folder / "setting.ini", settings));
        cleaner = std::make_unique<TrayCleaner>();
        return *cleaner;
    }

    std::vector<std::string> ItemNames() {
        std::vector<std::string> names;
        for (const Item& item : cleaner->Items())
            names.push_back(item.Name());
        return names;
    }

    std::unique_ptr<TrayCleaner> cleaner;
};

} // namespace swh::test

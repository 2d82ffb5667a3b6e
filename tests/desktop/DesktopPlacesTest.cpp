// SPDX-License-Identifier: MIT
#include "desktop/DesktopPlaces.h"
#include "desktop/AutostartEntry.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

TEST(AutostartEntry, FolderFromTheEnvironment) {
    EXPECT_EQ(AutostartFolder("/cfg", "/home/u"), "/cfg/autostart");
    EXPECT_EQ(AutostartFolder("", "/home/u"), "/home/u/.config/autostart");
    EXPECT_EQ(AutostartFolder("cfg", "/home/u"), "/home/u/.config/autostart");
    EXPECT_EQ(AutostartFolder(nullptr, nullptr), std::nullopt);
}

TEST(SpecialFolders, XdgVariablesCountOnlyWhenAbsolute) {
    struct Case {
        const char* Name;
        PlaceEnvironment Env;
        std::optional<std::string> Trash;
    };
    const Case cases[] = {
        {"set", {"/home/u", "/d", "/cfg", "/c"}, "/d/Trash"},
        {"trailing slashes", {"/home/u/", "/d//", "/cfg/", "/c/"}, "/d/Trash"},
        {"unset", {"/home/u", nullptr, nullptr, nullptr}, "/home/u/.local/share/Trash"},
        {"empty", {"/home/u", "", "", ""}, "/home/u/.local/share/Trash"},
        {"relative is ignored", {"/home/u", "d", "./cfg", "c"}, "/home/u/.local/share/Trash"},
        {"no home", {nullptr, "/d", nullptr, "c"}, "/d/Trash"},
        {"relative home", {"home/u", nullptr, nullptr, nullptr}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SpecialFolderPath(SpecialFolder::Trash, c.Env), c.Trash);
    }
}

TEST(SpecialFolders, OnlyTheTrashHasAFolderThatHoldsNoMoreThanItsName) {
    // The cache folder holds every program's caches and the autostart folder the user's switches
    // for programs the system starts: neither may be emptied as the browsers' files or the
    // programs started at login.
    const PlaceEnvironment all{"/home/u", "/d", "/cfg", "/c"};
    EXPECT_TRUE(HasDesktopCounterpart(SpecialFolder::Trash));
    for (SpecialFolder none :
         {SpecialFolder::Recent, SpecialFolder::InternetCache, SpecialFolder::Cookies,
          SpecialFolder::History, SpecialFolder::Startup}) {
        EXPECT_FALSE(HasDesktopCounterpart(none));
        EXPECT_EQ(SpecialFolderPath(none, all), std::nullopt);
    }
}

TEST(AutostartEntry, ExecQuotesEveryPathTheDesktopWouldSplitOrExpand) {
    const std::string head = "[Desktop Entry]\nType=Application\nName=Sorrelwickhaven\nComment=\n";
    const std::string tail =
        "\nIcon=sorrelwickhaven\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    struct Case {
        std::string Command;
        std::string Exec;    // quoted for the command line, then escaped as a string
        std::string TryExec; // escaped as a string only
    };
    const Case cases[] = {
        {"/opt/swh/sorrelwickhaven", R"(Exec="/opt/swh/sorrelwickhaven")",
         "TryExec=/opt/swh/sorrelwickhaven"},
        {"/home/u/my apps/swh", R"(Exec="/home/u/my apps/swh")", "TryExec=/home/u/my apps/swh"},
        {R"(/a"b`c$d\e)", R"(Exec="/a\\"b\\`c\\$d\\\\e")", R"(TryExec=/a"b`c$d\\e)"},
        {"/100%/swh", R"(Exec="/100%%/swh")", "TryExec=/100%/swh"},
        {"/ソフト/swh", R"(Exec="/ソフト/swh")", "TryExec=/ソフト/swh"},
        {"sorrelwickhaven", "Exec=sorrelwickhaven", "TryExec=sorrelwickhaven"}, // found on $PATH
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", c.Command, "", "sorrelwickhaven"),
                  head + c.Exec + "\n" + c.TryExec + tail);
    }
    EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", "/a\nExec=/evil", "", "x"), std::nullopt);
    EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", "", "", "x"), std::nullopt);
    // An entry holds UTF-8 only; a path in other bytes could not be read back as itself.
    for (const char* notUtf8 : {"/opt/\xff/swh", "/\x83\x5c/swh", "/\xc0\xaf/swh", "/\xe3\x81",
                                "/\xed\xa0\x80/swh", "/\xf4\x90\x80\x80/swh"}) {
        SCOPED_TRACE(notUtf8);
        EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", notUtf8, "", "x"), std::nullopt);
    }
}

} // namespace
} // namespace swh

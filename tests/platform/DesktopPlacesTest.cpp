/*
 * Tests how desktop places are derived from an environment of home and XDG variables, and how the
 * autostart entry text is built. SpecialFolderPath and AutostartFolder are checked against each
 * other, so the startup folder and the start-at-login option always agree. The entry's Exec line
 * is checked for quoting and for refusing paths it cannot write.
 */
#include "platform/DesktopPlaces.h"
#include "platform/AutostartEntry.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

TEST(AutostartEntry, FolderFromTheEnvironment) {
    EXPECT_EQ(AutostartFolder("/cfg", "/home/u"), "/cfg/autostart");
    EXPECT_EQ(AutostartFolder("", "/home/u"), "/home/u/.config/autostart");
    // A relative XDG config folder is ignored like an unset one, and the folder falls back to
    // .config under the home.
    EXPECT_EQ(AutostartFolder("cfg", "/home/u"), "/home/u/.config/autostart");
    EXPECT_EQ(AutostartFolder(nullptr, nullptr), std::nullopt);
}

TEST(SpecialFolders, XdgVariablesCountOnlyWhenAbsolute) {
    struct Case {
        const char* Name;
        PlaceEnvironment Env;
        std::optional<std::string> Trash, Cache, Startup;
    };
    // A set XDG folder does not need the home: with no home, only the trash, taken from the
    // absolute data folder, still resolves. A relative home gives nothing at all, even though
    // every XDG variable is unset here.
    const Case cases[] = {
        {"all set", {"/home/u", "/d", "/cfg", "/c"}, "/d/Trash", "/c", "/cfg/autostart"},
        {"trailing slashes",
         {"/home/u/", "/d/", "/cfg//", "/c/"},
         "/d/Trash",
         "/c",
         "/cfg/autostart"},
        {"unset",
         {"/home/u", nullptr, nullptr, nullptr},
         "/home/u/.local/share/Trash",
         "/home/u/.cache",
         "/home/u/.config/autostart"},
        {"empty",
         {"/home/u", "", "", ""},
         "/home/u/.local/share/Trash",
         "/home/u/.cache",
         "/home/u/.config/autostart"},
        {"relative is ignored",
         {"/home/u", "d", "./cfg", "c"},
         "/home/u/.local/share/Trash",
         "/home/u/.cache",
         "/home/u/.config/autostart"},
        {"no home", {nullptr, "/d", nullptr, "c"}, "/d/Trash", std::nullopt, std::nullopt},
        {"relative home",
         {"home/u", nullptr, nullptr, nullptr},
         std::nullopt,
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SpecialFolderPath(SpecialFolder::Trash, c.Env), c.Trash);
        EXPECT_EQ(SpecialFolderPath(SpecialFolder::InternetCache, c.Env), c.Cache);
        EXPECT_EQ(SpecialFolderPath(SpecialFolder::Startup, c.Env), c.Startup);
        EXPECT_EQ(SpecialFolderPath(SpecialFolder::Startup, c.Env),
                  AutostartFolder(c.Env.XdgConfigHome, c.Env.Home))
            << "the start-at-login option writes into the same folder";
    }
    const PlaceEnvironment all{"/home/u", "/d", "/cfg", "/c"};
    // These places have no desktop equivalent, so even a full environment yields no path.
    for (SpecialFolder none :
         {SpecialFolder::Recent, SpecialFolder::Cookies, SpecialFolder::History}) {
        EXPECT_FALSE(HasDesktopCounterpart(none));
        EXPECT_EQ(SpecialFolderPath(none, all), std::nullopt);
    }
}

TEST(AutostartEntry, ExecQuotesEveryPathTheDesktopWouldSplitOrExpand) {
    const std::string head = "[Desktop Entry]\nType=Application\nName=Sorrelwickhaven\nComment=\n";
    const std::string tail =
        "\nIcon=sorrelwickhaven\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    struct Case {
        std::string Path;
        std::string Exec;
    };
    // Inside the quotes a double quote, backquote, dollar and backslash each get a backslash, and
    // the raw strings then show every backslash doubled again for the file's own string escaping;
    // a percent sign is doubled so it is not read as a field code.
    const Case cases[] = {
        {"/opt/swh/sorrelwickhaven", R"(Exec="/opt/swh/sorrelwickhaven")"},
        {"/home/u/my apps/swh", R"(Exec="/home/u/my apps/swh")"},
        {R"(/a"b`c$d\e)", R"(Exec="/a\\"b\\`c\\$d\\\\e")"},
        {"/100%/swh", R"(Exec="/100%%/swh")"},
        {"/ソフト/swh", R"(Exec="/ソフト/swh")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", c.Path, "", "sorrelwickhaven"),
                  head + c.Exec + tail);
    }
    // A newline in the path would start a line of its own in the entry, so the text is refused; an
    // empty path is refused too.
    EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", "/a\nExec=/evil", "", "x"), std::nullopt);
    EXPECT_EQ(AutostartEntryText("Sorrelwickhaven", "", "", "x"), std::nullopt);
}

} // namespace
} // namespace swh

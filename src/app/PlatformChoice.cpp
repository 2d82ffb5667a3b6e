// SPDX-License-Identifier: MIT
#include "app/PlatformChoice.h"

#include "gui/qt/Display.h"
#include "gui/qt/StandardErrorLine.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace swh {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

void SayNoDisplay() {
    WriteStandardErrorLine(QStringLiteral("sorrelwickhaven: cannot open display \"%1\"; "
                                          "running without a display")
                               .arg(QString::fromLocal8Bit(std::getenv("DISPLAY"))));
}

// While Qt tries its X platform, what it says about that try is kept back: where the try fails,
// the program's one line says it instead; where it succeeds, it is passed on as it was.
struct HeldMessage {
    QtMsgType Type;
    const char* Category; // Qt's categories are static strings
    QString Text;
};
std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;

void HoldPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const char* category = context.category != nullptr ? context.category : "";
    if (type != QtFatalMsg &&
        (std::strcmp(category, "qt.qpa.xcb") == 0 || std::strcmp(category, "qt.qpa.plugin") == 0)) {
        const std::lock_guard lock(heldMutex);
        held.push_back({type, context.category, text});
        return;
    }
    passOn(type, context, text);
}

void StopHolding(bool passHeldOn) {
    qInstallMessageHandler(passOn);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    if (passHeldOn)
        for (const HeldMessage& message : messages)
            passOn(message.Type, QMessageLogContext(nullptr, 0, nullptr, message.Category),
                   message.Text);
}

} // namespace

PlatformChoice::PlatformChoice() {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY"))
        return;
    platformSet_ = true;
    if (IsSet("DISPLAY")) {
        display_.emplace();
        if (display_->IsOpen()) {
            ::setenv("QT_QPA_PLATFORM", "xcb;offscreen", 1);
            passOn = qInstallMessageHandler(&HoldPlatformMessages);
            return;
        }
        display_.reset();
        SayNoDisplay();
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

PlatformChoice::~PlatformChoice() {
    // Settled already in the program; a choice given up unsettled puts the handler back.
    if (display_)
        StopHolding(true);
}

void PlatformChoice::Settle() {
    if (display_) {
        display_.reset();
        const bool connected = !HasNoDisplay();
        StopHolding(connected);
        if (!connected)
            SayNoDisplay();
    }
    if (platformSet_)
        ::unsetenv("QT_QPA_PLATFORM");
    platformSet_ = false;
}

} // namespace swh

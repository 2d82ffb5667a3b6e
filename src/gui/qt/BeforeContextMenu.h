// SPDX-License-Identifier: MIT
#pragma once
// A widget whose context menu is made of its actions (Qt::ActionsContextMenu) gives no signal
// before the menu opens; this calls a function then, so that the actions can be enabled or
// disabled for what is under the pointer.
#include <functional>

class QWidget;

namespace swh {

void CallBeforeContextMenu(QWidget& widget, std::function<void()> call);

} // namespace swh

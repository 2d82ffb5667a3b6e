// SPDX-License-Identifier: MIT
#pragma once
// The options page's part for what this program put into the trash: "ゴミ箱に移動したファイルを
// [N] 日後に完全に削除する", what it holds there now, and a button that empties just that.
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace swh {

class TrashKeepPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrashKeepPanel(QWidget* parent = nullptr);

    // 0: off.
    void SetDays(int days);
    int Days() const;
    // Reads the program's record again and shows what it holds in the trash.
    void ShowHoldings();

    // Empties what this program holds in the trash; given by whoever owns the cleaning, which
    // must not run at the same moment. Asked after the user said yes.
    std::function<void()> EmptyNow;

    QCheckBox* CheckBoxTrashKeep = nullptr;
    QSpinBox* SpinEditTrashKeepDays = nullptr;
    QLabel* LabelTrashHoldings = nullptr;
    QPushButton* ButtonEmptyOurTrash = nullptr;

private:
    void EmptyClick();
};

} // namespace swh

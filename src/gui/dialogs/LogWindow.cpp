// SPDX-License-Identifier: MIT
#include "gui/dialogs/LogWindow.h"

#include "gui/dialogs/LogEntryModel.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/PlainText.h"
#include "gui/qt/QtText.h"
#include "system/FileOps.h"
#include "system/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using swh::Named;

// Builds, from top to bottom, the filter row, the table over the model, the two notices, which
// stay hidden until a reading or the folder button fills them, and the row holding the count and
// the buttons.
LogWindow::LogWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormLogView"));
    setFont(swh::FormFont());
    resize(760, 480);

    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(tr("絞り込み(&F):"), this);
    EditFilter = Named(new QLineEdit(this), "EditFilter");
    EditFilter->setClearButtonEnabled(true);
    filterLabel->setBuddy(EditFilter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(EditFilter, 1);
    layout->addLayout(filterRow);

    Entries = new swh::LogEntryModel(this);
    LogView = Named(new QTableView(this), "LogView");
    LogView->setModel(Entries);
    LogView->setSelectionBehavior(QAbstractItemView::SelectRows);
    LogView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LogView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LogView->setWordWrap(false);
    LogView->verticalHeader()->hide();
    // Rows of one height, known without asking each row: a hundred thousand lines scroll at once.
    LogView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's line height plus 4 pixels of padding.
    LogView->verticalHeader()->setDefaultSectionSize(LogView->fontMetrics().height() + 4);
    LogView->horizontalHeader()->setStretchLastSection(true);
    // The stamp and the log's name whole, in whatever font and scale the desktop gives.
    const QFontMetrics metrics = LogView->fontMetrics();
    // Column 4, the folder, takes what is left, because the last section stretches.
    LogView->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + 16);
    LogView->setColumnWidth(1, metrics.horizontalAdvance(tr("エラー")) + 16);
    LogView->setColumnWidth(2, 280);
    LogView->setColumnWidth(3, 100);
    layout->addWidget(LogView, 1);

    LabelFailures = Named(new QLabel(this), "LabelFailures");
    LabelFailures->setWordWrap(true);
    // It names log files, never markup (see gui/qt/PlainText.h).
    LabelFailures->setTextFormat(Qt::PlainText);
    LabelFailures->hide();
    layout->addWidget(LabelFailures);
    LabelShortened = Named(new QLabel(this), "LabelShortened");
    LabelShortened->setWordWrap(true);
    LabelShortened->setTextFormat(Qt::PlainText);
    LabelShortened->hide();
    layout->addWidget(LabelShortened);

    auto* buttons = new QHBoxLayout;
    LabelCount = Named(new QLabel(this), "LabelCount");
    LabelCount->setTextFormat(Qt::PlainText);
    buttons->addWidget(LabelCount, 1);
    ButtonCopy = Named(new QPushButton(tr("コピー(&C)"), this), "ButtonCopy");
    ButtonOpenFolder =
        Named(new QPushButton(tr("ログフォルダを開く(&O)"), this), "ButtonOpenFolder");
    ButtonClose = Named(new QPushButton(tr("閉じる"), this), "ButtonClose");
    // With auto-default off, pressing Enter in the filter box presses none of these buttons.
    for (QPushButton* button : {ButtonCopy, ButtonOpenFolder, ButtonClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Ctrl+C in the list copies its chosen rows, as the button does.
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    // Limited to the table, so Ctrl+C in the filter box still copies that box's own text.
    copy->setShortcutContext(Qt::WidgetShortcut);
    LogView->addAction(copy);
    connect(copy, &QAction::triggered, this, &LogWindow::CopySelection);
    connect(ButtonCopy, &QPushButton::clicked, this, &LogWindow::CopySelection);
    connect(ButtonOpenFolder, &QPushButton::clicked, this, &LogWindow::OpenLogFolder);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    // Each change of the text refilters every entry and recounts; the model skips the reset when
    // the lowered text is unchanged.
    connect(EditFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        Entries->SetFilter(text);
        ShowCount();
    });
}

LogWindow::~LogWindow() {
    // Joining here keeps the reading thread from writing read_ of a window that has already been
    // destroyed.
    if (reader_.joinable())
        reader_.join();
}

void LogWindow::ShowLogs(const std::string& dataFolder,
                         const std::optional<std::string>& itemName) {
    dataFolder_ = dataFolder;
    setWindowTitle(
        itemName ? swh::PlainWindowTitle(tr("ログの表示 - ") + swh::QStringFromCp932(*itemName))
                 : tr("ログの表示"));
    // The files are found on this thread and only their reading goes to the other one, so the
    // window opens showing the loading text and fills in when the reading ends.
    StartReading(swh::FindLogFiles(dataFolder, itemName));
    swh::ShowModal(*this);
    // Once the showing returns, any reading still pending is taken and joined here, so reader_ is
    // no longer joinable when the next ShowLogs assigns a new thread to it; assigning to a
    // joinable std::thread calls std::terminate.
    WaitUntilRead();
}

void LogWindow::StartReading(const std::vector<swh::LogFile>& files) {
    // Set before the thread starts, so ShowCount leaves the loading text in place and Finished
    // knows that a reading is pending.
    reading_ = true;
    LabelCount->setText(tr("読み込み中..."));
    // The file list and the limit are copied into the thread, so a later change to ReadLimit
    // leaves this reading alone.
    reader_ = std::thread([this, files, limit = ReadLimit] {
        read_ = swh::ReadLogs(files, limit);
        // Delivered on the GUI thread; a window gone by then takes the event with it.
        QMetaObject::invokeMethod(
            this, [this] { Finished(); }, Qt::QueuedConnection);
    });
}

void LogWindow::Finished() {
    // WaitUntilRead may have taken this reading already.
    if (!reading_)
        return;
    // The thread posts the queued call as its last step, so this wait is short there; read_ is
    // read only after this join.
    reader_.join();
    reading_ = false;
    // Moving read_ out leaves the member empty for the next reading, and the model resets its
    // views.
    Entries->SetEntries(std::move(read_));
    QStringList failures;
    for (const std::string& failure : Entries->Logs().Failures)
        failures << swh::QStringFromCp932(failure);
    LabelFailures->setVisible(!failures.isEmpty());
    // Both texts are set even when their lists are empty; only the visibility follows the lists.
    LabelFailures->setText(tr("読み込めないログがあります：") +
                           failures.join(QStringLiteral("、")));
    QStringList shortened;
    for (const std::string& log : Entries->Logs().Shortened)
        shortened << swh::QStringFromCp932(log);
    LabelShortened->setVisible(!shortened.isEmpty());
    // The notice gives the limit as a byte size, followed by the names of the shortened logs.
    LabelShortened->setText(
        tr("大きなログは新しい方の %1 だけを表示しています。それより古い行は表示されません：")
            .arg(QString::fromStdString(swh::ByteSizeText(ReadLimit))) +
        shortened.join(QStringLiteral("、")));
    ShowCount();
}

void LogWindow::WaitUntilRead() {
    Finished();
}

void LogWindow::ShowCount() {
    // During a reading the loading text stays in place.
    if (reading_)
        return;
    const int total = Entries->TotalCount();
    const int shown = Entries->rowCount();
    // Example: with 120 entries and a filter that keeps 7, the label reads "120件中 7件"; with no
    // filter it reads "120件", and with no entries at all it shows the empty notice.
    if (total == 0)
        LabelCount->setText(tr("ログはありません。"));
    else if (shown == total)
        LabelCount->setText(tr("%1件").arg(swh::QStringGroupedDigits(total)));
    else
        LabelCount->setText(
            tr("%1件中 %2件")
                .arg(swh::QStringGroupedDigits(total), swh::QStringGroupedDigits(shown)));
}

void LogWindow::CopySelection() {
    QList<int> rows;
    // selectedRows lists each fully chosen row once, in selection order; the sort puts the lines
    // back in the table's order.
    for (const QModelIndex& index : LogView->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (int row : rows)
        lines << Entries->LineAt(row);
    // Lines are joined by newlines, and the last one ends with a newline too.
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void LogWindow::OpenLogFolder() {
    // The folder of the chosen line's log; the delete log's when none is chosen and it exists.
    const QModelIndex current = LogView->currentIndex();
    // A chosen row's kind picks its folder, so a purge row opens PurgeLog; dataFolder_ ends in
    // "/", so the folder names join to it directly.
    const swh::LogKind kind = current.isValid() ? Entries->EntryAt(current.row()).Kind
                              : swh::FolderExists(dataFolder_ + "ClearLog") ? swh::LogKind::Delete
                                                                            : swh::LogKind::Error;
    const std::string folder = dataFolder_ + (kind == swh::LogKind::Error   ? "ErrorLog"
                                              : kind == swh::LogKind::Purge ? "PurgeLog"
                                                                            : "ClearLog");
    if (!swh::FolderExists(folder)) {
        // This notice replaces any list of unreadable logs, since both use the same label.
        LabelFailures->setText(tr("ログフォルダはまだありません。"));
        LabelFailures->show();
        return;
    }
    swh::OpenWithDesktop(folder);
}

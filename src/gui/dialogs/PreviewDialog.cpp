// SPDX-License-Identifier: MIT
#include "gui/dialogs/PreviewDialog.h"

#include "gui/dialogs/PreviewListModel.h"
#include "gui/qt/FormFont.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/PlainText.h"
#include "gui/qt/QtText.h"
#include "system/NumberText.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using swh::Named;

namespace {

QTableView* MakeList(QWidget* parent, const char* name, swh::PreviewListModel* model) {
    auto* view = Named(new QTableView(parent), name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The reason is what the user opens the preview to read: wide enough for the usual ones whole
    // (a long pattern may still be cut; the tool tip holds it).
    if (model->columnCount() > 2)
        view->setColumnWidth(2, view->fontMetrics().horizontalAdvance(QCoreApplication::translate(
                                    "PreviewDialog", "サブフォルダを削除しない設定")) +
                                    24);
    view->setWordWrap(false);
    return view;
}

QGroupBox* Titled(QWidget* parent, const QString& title, QTableView* view) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    view->setParent(box);
    layout->addWidget(view);
    return box;
}

} // namespace

PreviewDialog::PreviewDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormPreview"));
    setFont(swh::FormFont());
    resize(760, 480);

    auto* layout = new QVBoxLayout(this);
    LabelTarget = Named(new QLabel(this), "LabelTarget");
    LabelSummary = Named(new QLabel(this), "LabelSummary");
    // The target folder's path, never markup (see gui/qt/PlainText.h).
    LabelTarget->setTextFormat(Qt::PlainText);
    LabelSummary->setTextFormat(Qt::PlainText);
    layout->addWidget(LabelTarget);
    layout->addWidget(LabelSummary);

    auto* lists = new QSplitter(Qt::Vertical, this);
    // Set up with the settings of each showing (the age guard's minutes name a reason).
    DeleteList = new swh::PreviewListModel(false, {}, this);
    KeepList = new swh::PreviewListModel(true, {}, this);
    ListViewDelete = MakeList(this, "ListViewDelete", DeleteList);
    ListViewKeep = MakeList(this, "ListViewKeep", KeepList);
    lists->addWidget(Titled(lists, tr("削除"), ListViewDelete));
    lists->addWidget(Titled(lists, tr("残す"), ListViewKeep));
    layout->addWidget(lists, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonClose = Named(new QPushButton(tr("閉じる"), this), "ButtonClose");
    buttons->addWidget(ButtonClose);
    layout->addLayout(buttons);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

    refresh_ = new QTimer(this);
    refresh_->setInterval(100);
    connect(refresh_, &QTimer::timeout, this, &PreviewDialog::ShowFound);
}

PreviewDialog::~PreviewDialog() {
    Stop();
}

void PreviewDialog::Preview(const swh::Item& item, const swh::CleaningSettings& settings) {
    setWindowTitle(
        swh::PlainWindowTitle(tr("削除のプレビュー - ") + swh::QStringFromCp932(item.Name())));
    LabelTarget->setText(tr("対象フォルダ：") + swh::QStringFromCp932(item.FolderPath()));
    delete DeleteList;
    delete KeepList;
    // The item's own rules name its reasons; what goes has one only under a size cap.
    const swh::PreviewLimits limits = swh::LimitsOf(settings.ForItem(item.Rules));
    DeleteList = new swh::PreviewListModel(limits.KeepUnderBytes > 0, limits, this);
    KeepList = new swh::PreviewListModel(true, limits, this);
    ListViewDelete->setModel(DeleteList);
    ListViewKeep->setModel(KeepList);

    collector_ = std::make_unique<swh::PreviewCollector>();
    walkEnded_.store(false);
    walk_ = std::thread([this, item, settings, collector = collector_.get()] {
        swh::PreviewItem(item, settings, *collector);
        walkEnded_.store(true);
        // The last rows and the order are shown as the walk ends, not at the next refresh.
        QMetaObject::invokeMethod(this, &PreviewDialog::ShowFound, Qt::QueuedConnection);
    });
    ShowFound();
    refresh_->start();
    swh::ShowModal(*this);
    Stop();
}

void PreviewDialog::WaitForPreview() {
    if (walk_.joinable())
        walk_.join();
    ShowFound();
}

void PreviewDialog::ShowFound() {
    if (!collector_)
        return;
    // Read before the findings, so that a walk that ends in between is shown whole next time.
    const bool ended = walkEnded_.load();
    std::vector<swh::PreviewEntry> found = collector_->TakeFound();
    std::vector<swh::PreviewEntry> goes;
    std::vector<swh::PreviewEntry> stays;
    for (swh::PreviewEntry& entry : found)
        (entry.Goes ? goes : stays).push_back(std::move(entry));
    DeleteList->Append(std::move(goes));
    KeepList->Append(std::move(stays));

    const swh::PreviewTotals totals = collector_->Totals();
    LabelSummary->setText(
        tr("削除：%1件（%2）　残す：%3件（%4）%5")
            .arg(swh::QStringGroupedDigits(totals.GoCount), swh::SizeText(totals.GoBytes),
                 swh::QStringGroupedDigits(totals.StayCount), swh::SizeText(totals.StayBytes),
                 ended ? QString() : tr("　調べています…")));
    if (ended && refresh_->isActive()) {
        refresh_->stop();
        DeleteList->SortByPath();
        KeepList->SortByPath();
    }
}

void PreviewDialog::Stop() {
    refresh_->stop();
    if (collector_)
        collector_->RequestStop();
    if (walk_.joinable())
        walk_.join();
}

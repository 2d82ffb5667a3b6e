// Runtime items: the circular list built from a list file, with its validation and warnings.
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/EngineTexts.h"
#include "core/list/ScheduleText.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/qt/TerminationSignals.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/HostPath.h"

#include <QTimer>

std::function<void(const TrayCleaner::ClassClearItem&)>
    TrayCleaner::ClassClearItem::OnDestroyForTesting;

TrayCleaner::ClassClearItem::ClassClearItem() : Next(this), Prev(this) {}

TrayCleaner::ClassClearItem::~ClassClearItem() {
    if (OnDestroyForTesting)
        OnDestroyForTesting(*this);
}

bool TrayCleaner::LoadItemList(const std::string& path) {
    return LoadItems(path) == ListLoad::Items;
}

TrayCleaner::ListLoad TrayCleaner::LoadItems(const std::string& path) {
    ItemListHead_.Next = ItemListHead_.Prev = &ItemListHead_;
    const swh::ListFileContents list = swh::LoadListFile(swh::HostPathFromCp932(path));
    if (list.TooLarge) {
        ShowBalloonMessage(swh::texts::Error(), swh::texts::ListTooLarge() + path);
        return ListLoad::TooLarge;
    }
    std::size_t lines = 0;
    for (const swh::ListItem& fields : list.Items) {
        if (swh::TerminationRequested()) // a signal stops the load
            break;
        ++lines;
        AddItemFromLine(fields);
    }
    return lines > 0 ? ListLoad::Items : ListLoad::NoItems;
}

void TrayCleaner::AddItemFromLine(const swh::ListItem& fields) {
    bool valid = false;
    std::uint32_t interval = 0;
    swh::TDateTime due = 0.0;
    std::string weekdayText;

    if (fields.TimeKind == swh::IntervalKindText()) {
        interval = IntervalToSeconds(fields.DeleteTime);
        valid = interval != 0;
    } else if (fields.TimeKind == swh::DateKindText()) {
        if (swh::ContainsMark(fields.DeleteTime, '<')) {
            due = ParseDueDateTime(fields.DeleteTime);
            if (due < swh::Now()) {
                ShowBalloonMessage(swh::texts::Attention(), swh::texts::DueDatePassed());
                return;
            }
            valid = true;
        }
        if (swh::ContainsMark(fields.DeleteTime, '[')) {
            weekdayText = fields.DeleteTime;
            valid = true;
        }
    }
    // A folder that could only be walked from somewhere unintended is no item at all.
    if (!valid || !swh::CleaningWalk::IsWalkableFolderPath(fields.FolderPath)) {
        ShowBalloonMessage(swh::texts::Error(), swh::texts::InvalidItem());
        return;
    }

    auto* node = new ClassClearItem;
    node->ItemName = fields.Name;
    node->FolderPath = fields.FolderPath;
    node->TimeSpecKind = fields.TimeKind;
    node->IntervalSeconds = interval;
    node->RemainingSeconds = interval;
    node->DueDateTime = due;
    node->WeekdayText = std::move(weekdayText);
    node->Exclusions = fields.Exclusions;
    node->Next = &ItemListHead_;
    node->Prev = ItemListHead_.Prev;
    ItemListHead_.Prev->Next = node;
    ItemListHead_.Prev = node;
}

std::uint32_t TrayCleaner::IntervalToSeconds(const std::string& text) {
    for (const swh::IntervalLabel& label : swh::IntervalLabels())
        if (label.Label == text)
            return static_cast<std::uint32_t>(label.Seconds);
    return 0;
}

swh::TDateTime TrayCleaner::ParseDueDateTime(const std::string& text) {
    const std::size_t lt = swh::FindMark(text, '<');
    const std::size_t gt = swh::FindMark(text, '>');
    const std::size_t before = lt == std::string::npos ? 0 : lt;
    std::string date;
    if (lt != std::string::npos && gt != std::string::npos && gt > lt)
        date = text.substr(lt + 1, gt - lt - 1);
    else if (lt == std::string::npos && gt != std::string::npos)
        date = text.substr(0, gt); // "<" missing: the part before ">" counts from the start
    return swh::StrToDateTime(date + " " + text.substr(0, before));
}

void TrayCleaner::HandOverList(const std::string& path) {
    WhenIdle([this, path] {
        ClearItemList();
        // An unreadable date in the file is shown like any other; the items before it stand.
        bool hasItems = false;
        swh::RunHandler([&] { hasItems = LoadItemList(path); });
        // A new user's first list starts the schedule; a paused one stays paused.
        if (hasItems && !Paused_)
            TimerForCleaner->start();
        UpdateTip();
    });
}

void TrayCleaner::ClearItemList() {
    ClassClearItem* node = ItemListHead_.Prev;
    while (node != &ItemListHead_) {
        ClassClearItem* previous = node->Prev;
        delete node;
        node = previous;
    }
    ItemListHead_.Next = ItemListHead_.Prev = &ItemListHead_;
}

void TrayCleaner::RemoveItem(ClassClearItem* item) {
    if (item == nullptr || item == &ItemListHead_)
        return;
    item->Prev->Next = item->Next;
    item->Next->Prev = item->Prev;
    delete item;
}

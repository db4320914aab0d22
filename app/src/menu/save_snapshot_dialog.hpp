// "Save Snapshot…": a small window asking for the name, with the existing names offered, and a
// confirmation before an existing snapshot is replaced. It does not block the event loop.
#pragma once

#include <QInputDialog>

namespace kelvane {

class AppModel;

// What a title bar takes beside its title: the window's icon and buttons, and their padding.
inline constexpr int titleBarAllowance = 160;

class SaveSnapshotDialog : public QInputDialog {
public:
    // Shown at once; deletes itself when done.
    static SaveSnapshotDialog* open(AppModel& model);

private:
    explicit SaveSnapshotDialog(AppModel& model);
    void chosen(const QString& text);
    void confirmReplacing(const QString& name);

    AppModel& model_;
};

// "Delete Snapshot" > a name: asks first, then deletes. Does not block the event loop.
void confirmDeletingSnapshot(AppModel& model, const QString& name);

} // namespace kelvane

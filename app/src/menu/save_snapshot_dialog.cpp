#include "menu/save_snapshot_dialog.hpp"

#include "control/snapshot_name.hpp"
#include "model/app_model.hpp"
#include "texts/command_texts.hpp"

#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace kelvane {
namespace {

// A question with one button that does it and a Cancel; `yes` runs only on that button.
void ask(const QString& title, const QString& question, const QString& action,
         std::function<void()> yes) {
    auto* box = new QMessageBox(QMessageBox::Question, title, question, QMessageBox::Cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* button = box->addButton(action, QMessageBox::AcceptRole);
    box->setDefaultButton(QMessageBox::Cancel);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [button, yes = std::move(yes)](QAbstractButton* clicked) {
                         if (clicked == button) {
                             yes();
                         }
                     });
    box->open();
}

// Qt sizes the dialog to its label and field alone (about 200 px), which cut the title a window
// manager draws in the bar beside the window's buttons. Room for that title in the bold face
// title bars use, for those buttons, and for a name of some length.
void sizeToContents(QDialog& dialog) {
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const int title = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle());
    const int name = dialog.fontMetrics().averageCharWidth() * 40;
    const int width = std::max({dialog.sizeHint().width(), title + titleBarAllowance, name});
    // The dialog's own layout keeps it at its minimum, so the room is asked of the layout.
    if (QLayout* layout = dialog.layout()) {
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    }
    dialog.setMinimumWidth(width);
    dialog.resize(width, dialog.sizeHint().height());
}

} // namespace

SaveSnapshotDialog* SaveSnapshotDialog::open(AppModel& model) {
    auto* dialog = new SaveSnapshotDialog(model);
    dialog->QInputDialog::open();
    sizeToContents(*dialog);
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

SaveSnapshotDialog::SaveSnapshotDialog(AppModel& model) : model_(model) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::saveSnapshotTitle());
    setLabelText(texts::saveSnapshotLabel());
    setComboBoxEditable(true);
    setComboBoxItems(model_.snapshotNames());
    setTextValue(QString());
    connect(this, &QInputDialog::textValueSelected, this, &SaveSnapshotDialog::chosen);
}

void SaveSnapshotDialog::chosen(const QString& text) {
    QString problem;
    const std::optional<QString> name = control::normalizedSnapshotName(text, &problem);
    if (!name) {
        auto* box = new QMessageBox(QMessageBox::Warning, texts::saveSnapshotTitle(), problem,
                                    QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    if (model_.snapshotNames().contains(*name)) {
        confirmReplacing(*name);
        return;
    }
    model_.saveSnapshot(*name);
}

void SaveSnapshotDialog::confirmReplacing(const QString& name) {
    AppModel& model = model_;
    ask(texts::saveSnapshotTitle(), texts::replaceSnapshotQuestion(name), texts::replaceButton(),
        [&model, name] { model.saveSnapshot(name); });
}

void confirmDeletingSnapshot(AppModel& model, const QString& name) {
    ask(texts::deleteSnapshotMenu(), texts::deleteSnapshotQuestion(name), texts::deleteButton(),
        [&model, name] { model.deleteSnapshot(name); });
}

} // namespace kelvane

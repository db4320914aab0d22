// The welcome window's content: what Kelvane does in three points, then either the waiting
// state (no access yet: how to grant it, and what the last attempt came to where Kelvane sets
// access up itself) or the granted state (the login toggle and Done). It follows the model live,
// so a grant noticed by the state poll switches the state by itself.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace kelvane {

class AccessibleElement;
class AppModel;
class WrappingLabel;

class WelcomeView : public QWidget {
public:
    static constexpr int width = 540;
    static constexpr int margin = 28;
    static constexpr int contentWidth = width - 2 * margin;

    WelcomeView(AppModel& model, std::function<void()> close, bool openAtLogin = true,
                QWidget* parent = nullptr);

    bool openAtLogin() const { return openAtLogin_; }

    // The parts tests and the window reach.
    QWidget* grantedSection() const { return granted_; }
    QWidget* waitingSection() const { return waiting_; }
    QWidget* notInstalledWarning() const { return warning_; }
    QCheckBox* openAtLoginToggle() const { return toggle_; }
    QLabel* openAtLoginText() const { return toggleLabel_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* grantButton() const { return grant_; }
    QPushButton* openSettingsButton() const { return openSettings_; }
    QLabel* waitingHint() const;
    // What the last setup request came to; hidden before any.
    QLabel* setupNote() const;

    // The status rows: what access is, as one element each for assistive technology.
    AccessibleElement* grantedStatus() const { return grantedStatus_; }
    AccessibleElement* waitingStatus() const { return waitingStatus_; }

    // The button Return presses in the current state; none while GNOME Shell's extension waits
    // for a new login.
    QPushButton* defaultButton() const;

    // Brings the content in line with the model.
    void refresh();

private:
    QWidget* buildHeader();
    QWidget* buildPoints();
    QWidget* buildWarning();
    QWidget* buildGranted();
    QWidget* buildWaiting();
    void finish();
    // Tells assistive technology when access comes or goes while the window is open.
    void announceAccess(bool trusted);

    AppModel& model_;
    std::function<void()> close_;
    bool openAtLogin_;
    QWidget* warning_ = nullptr;
    QWidget* granted_ = nullptr;
    QWidget* waiting_ = nullptr;
    QCheckBox* toggle_ = nullptr;
    QLabel* toggleLabel_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* grant_ = nullptr;
    QPushButton* openSettings_ = nullptr;
    AccessibleElement* grantedStatus_ = nullptr;
    AccessibleElement* waitingStatus_ = nullptr;
    std::optional<bool> announcedTrust_;
    WrappingLabel* hint_ = nullptr;
    WrappingLabel* note_ = nullptr;
};

} // namespace kelvane

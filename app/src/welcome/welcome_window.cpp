/*
 * Builds the welcome dialog on first demand and reuses it afterwards: each request activates the
 * application, then shows and raises the window. The view gets a callback to close the dialog,
 * which it runs when onboarding is finished.
 */
#include "welcome/welcome_window.hpp"

#include "model/app_model.hpp"
#include "texts/texts.hpp"
#include "welcome/welcome_view.hpp"

#include <QScreen>
#include <QVBoxLayout>

namespace kelvane {

WelcomeWindow::WelcomeWindow(AppModel& model) : model_(model) {}

WelcomeWindow::~WelcomeWindow() = default;

void WelcomeWindow::showWelcome() {
    bool created = false;
    if (!window_) {
        // A dialog, so Return presses the default button; titled and closable only.
        window_ =
            std::make_unique<QDialog>(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                                                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window_->setWindowTitle(texts::welcomeTitle());
        window_->setModal(false);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Ties the dialog to the layout's size hint, so it grows or shrinks as the view shows and
        // hides its sections, and the user cannot resize it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        view_ = new WelcomeView(model_, [this] { close(); });
        layout->addWidget(view_);
        window_->ensurePolished();
        layout->activate();
        window_->adjustSize();
        created = true;
    }
    model_.services().activateApplication();
    window_->show();
    // A reopened window is not centred again, so it is not pulled away from where the user moved
    // it.
    if (created) {
        // Centred once its frame is known, which is only after it is shown.
        if (QScreen* screen = window_->screen()) {
            QRect frame = window_->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    window_->raise();
    window_->activateWindow();
}

// The dialog is closed but not destroyed, so the view and its toggle choice are still there at the
// next showing. Before the first showing this does nothing.
void WelcomeWindow::close() {
    if (window_) {
        window_->close();
    }
}

// Both must hold to skip the window: a user who has finished onboarding but lost access sees it
// again.
bool showsWelcomeAtLaunch(bool isTrusted, bool onboarded) {
    return !(isTrusted && onboarded);
}

} // namespace kelvane

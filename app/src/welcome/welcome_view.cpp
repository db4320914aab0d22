#include "welcome/welcome_view.hpp"

#include "drawing/readable_colour.hpp"
#include "model/app_model.hpp"
#include "platform/platform_environment.hpp"
#include "texts/texts.hpp"
#include "welcome/accessible_element.hpp"
#include "welcome/focus_ring_button.hpp"
#include "welcome/layout_glyph.hpp"
#include "welcome/point_row.hpp"
#include "welcome/welcome_style.hpp"
#include "welcome/wrapping_label.hpp"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// The layout folder as the user would type it, with the home folder as "~".
QString displayedLayoutFolder() {
    const QString home = QDir::homePath();
    const QString& folder = layoutFolder();
    if (folder.startsWith(home + QLatin1Char('/'))) {
        return QStringLiteral("~") + folder.mid(home.size());
    }
    return folder;
}

QLabel* symbolLabel(AppModel& model, Symbol symbol, const QColor& color, int pixels) {
    auto* label = new QLabel;
    label->setPixmap(model.services().symbolPixmap(symbol, pixels, color));
    label->setFixedSize(pixels, pixels);
    return label;
}

constexpr int warningSymbol = 18;
constexpr int statusSymbol = 18;
constexpr int rowSpacing = 12;

// The width left for a status label beside its symbol and the row's buttons: a longer text
// (as translations often are) wraps there instead of being cut off.
int statusTextWidth(std::initializer_list<const QPushButton*> buttons) {
    int width = WelcomeView::contentWidth - statusSymbol - rowSpacing;
    for (const QPushButton* button : buttons) {
        width -= rowSpacing + button->sizeHint().width();
    }
    return width;
}

// A symbol and its text, read as one element named by the text, as a labelled icon is.
AccessibleElement* symbolWithText(QLabel* symbol, QLabel* text, int spacing,
                                  Qt::Alignment symbolAlignment) {
    auto* element = new AccessibleElement;
    auto* row = new QHBoxLayout(element);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(symbol, 0, symbolAlignment);
    row->addWidget(text, 1);
    element->setAccessibleName(text->text());
    return element;
}

// The text of the login toggle: clicking it works the check box.
class ClickableLabel : public WrappingLabel {
public:
    ClickableLabel(const QString& text, int width, std::function<void()> clicked)
        : WrappingLabel(text, width), clicked_(std::move(clicked)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        WrappingLabel::mouseReleaseEvent(event);
        clicked_();
    }

private:
    std::function<void()> clicked_;
};

// GNOME Shell's extension, once written, needs a new login rather than another install.
bool extensionInstalled(AccessSetup setup) {
    return setup == AccessSetup::awaitingLogin || setup == AccessSetup::switchedOff ||
           setup == AccessSetup::running;
}

} // namespace

WelcomeView::WelcomeView(AppModel& model, std::function<void()> close, bool openAtLogin,
                         QWidget* parent)
    : QWidget(parent), model_(model), close_(std::move(close)), openAtLogin_(openAtLogin) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(22);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(buildHeader());
    column->addWidget(buildPoints());
    warning_ = buildWarning();
    column->addWidget(warning_);
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    column->addWidget(separator);
    granted_ = buildGranted();
    waiting_ = buildWaiting();
    column->addWidget(granted_);
    column->addWidget(waiting_);
    setFixedWidth(width);

    connect(&model_, &AppModel::changed, this, &WelcomeView::refresh);
    refresh();
}

QWidget* WelcomeView::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new LayoutGlyph, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    const int textWidth = contentWidth - LayoutGlyph::width - 16;
    auto* headline = new WrappingLabel(texts::headline(), textWidth);
    // Semibold in the rounded design where the system has one (macOS).
    headline->setFont(model_.services().roundedFont(welcome_style::title2()));
    auto* subheadline = new WrappingLabel(texts::subheadline(model_.platform()), textWidth);
    welcome_style::makeSecondary(subheadline);
    lines->addWidget(headline);
    lines->addWidget(subheadline);
    row->addLayout(lines, 1);
    return header;
}

QWidget* WelcomeView::buildPoints() {
    const PlatformKind platform = model_.platform();
    auto* points = new QWidget;
    auto* column = new QVBoxLayout(points);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new PointRow(model_.services(), Symbol::handRaised,
                                   texts::pointPermissionTitle(platform),
                                   texts::pointPermissionDetail(platform)));
    column->addWidget(new PointRow(model_.services(), Symbol::lock,
                                   texts::pointPrivacyTitle(platform),
                                   texts::pointPrivacyDetail(platform, displayedLayoutFolder())));
    column->addWidget(new PointRow(model_.services(), Symbol::moonZzz, texts::pointForgetTitle(),
                                   texts::pointForgetDetail()));
    return points;
}

QWidget* WelcomeView::buildWarning() {
    return symbolWithText(symbolLabel(model_, Symbol::warningTriangleFill,
                                      welcome_style::warningYellow(), warningSymbol),
                          new WrappingLabel(texts::notInstalledWarning(model_.platform()),
                                            contentWidth - warningSymbol - 8),
                          8, Qt::AlignTop);
}

QWidget* WelcomeView::buildGranted() {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    // A check box does not wrap its text, so the text is a wrapping label beside it that
    // toggles it when clicked.
    auto* toggleRow = new QHBoxLayout;
    toggleRow->setSpacing(6);
    toggle_ = new QCheckBox;
    toggle_->setChecked(openAtLogin_);
    toggle_->setAccessibleName(texts::openAtLoginToggle());
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) { openAtLogin_ = on; });
    const int indicator = toggle_->sizeHint().width();
    auto* toggleText =
        new ClickableLabel(texts::openAtLoginToggle(), contentWidth - indicator - 6, [this] {
            if (toggle_->isEnabled()) {
                toggle_->toggle();
            }
        });
    toggleLabel_ = toggleText;
    // Greyed while it cannot be chosen, it still says what Kelvane does at login.
    makeDisabledTextReadable(*toggleText);
    toggleRow->addWidget(toggle_, 0, Qt::AlignTop);
    toggleRow->addWidget(toggleText, 0, Qt::AlignTop);
    toggleRow->addStretch(1);
    column->addLayout(toggleRow);

    done_ = new FocusRingButton(texts::done());
    connect(done_, &QPushButton::clicked, this, &WelcomeView::finish);
    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    grantedStatus_ = symbolWithText(
        symbolLabel(model_, Symbol::checkmarkCircleFill, welcome_style::green(), statusSymbol),
        new WrappingLabel(texts::accessGranted(model_.platform()), statusTextWidth({done_})),
        rowSpacing, Qt::AlignVCenter);
    row->addWidget(grantedStatus_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(done_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    return section;
}

QWidget* WelcomeView::buildWaiting() {
    const PlatformKind platform = model_.platform();
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    hint_ = new WrappingLabel(texts::waitingHint(platform, model_.accessSetup()), contentWidth);
    hint_->setFont(welcome_style::callout());
    welcome_style::makeSecondary(hint_);
    column->addWidget(hint_);
    note_ = new WrappingLabel(model_.accessSetupNote(), contentWidth);
    note_->setFont(welcome_style::callout());
    column->addWidget(note_);

    // Linux has no settings pane that grants access; the hint above says what to do instead.
    if (platform == PlatformKind::macOS) {
        openSettings_ = new FocusRingButton(texts::openSystemSettings());
        connect(openSettings_, &QPushButton::clicked, this,
                [this] { model_.openAccessibilitySettings(); });
    }
    grant_ = new FocusRingButton(texts::grantAccessButton(platform, model_.accessSetup()));
    connect(grant_, &QPushButton::clicked, this, [this] { model_.requestAccessibility(); });

    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    auto* dotted = symbolLabel(model_, Symbol::circleDotted, welcome_style::secondary(palette()),
                               statusSymbol);
    auto* waiting =
        new WrappingLabel(texts::waitingForAccess(platform),
                          openSettings_ != nullptr ? statusTextWidth({openSettings_, grant_})
                                                   : statusTextWidth({grant_}));
    welcome_style::makeSecondary(waiting);
    waitingStatus_ = symbolWithText(dotted, waiting, rowSpacing, Qt::AlignVCenter);
    row->addWidget(waitingStatus_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (openSettings_ != nullptr) {
        row->addWidget(openSettings_, 0, Qt::AlignVCenter);
    }
    row->addWidget(grant_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    return section;
}

QLabel* WelcomeView::waitingHint() const {
    return hint_;
}

QLabel* WelcomeView::setupNote() const {
    return note_;
}

QPushButton* WelcomeView::defaultButton() const {
    if (model_.isTrusted()) {
        return done_;
    }
    // Once the extension is installed, Return must not install it again.
    return extensionInstalled(model_.accessSetup()) ? nullptr : grant_;
}

void WelcomeView::refresh() {
    const bool trusted = model_.isTrusted();
    const bool installed = model_.isInApplicationsFolder();
    warning_->setVisible(!installed);
    granted_->setVisible(trusted);
    waiting_->setVisible(!trusted);
    hint_->setWrappedText(texts::waitingHint(model_.platform(), model_.accessSetup()));
    note_->setWrappedText(model_.accessSetupNote());
    note_->setVisible(!model_.accessSetupNote().isEmpty());
    const bool choosable = installed && !model_.launchAtLogin();
    toggle_->setEnabled(choosable);
    toggleLabel_->setEnabled(choosable);
    {
        // Greyed out, the toggle shows what is really so, as the menu does: the login item's
        // own state. The user's choice comes back once it can be made again.
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(choosable ? openAtLogin_ : model_.launchAtLogin());
    }
    grant_->setText(texts::grantAccessButton(model_.platform(), model_.accessSetup()));
    // Return presses the button of the visible state.
    done_->setDefault(defaultButton() == done_);
    grant_->setDefault(defaultButton() == grant_);
    done_->setAutoDefault(false);
    grant_->setAutoDefault(false);
    if (openSettings_ != nullptr) {
        openSettings_->setAutoDefault(false);
    }
    announceAccess(trusted);
    if (layout() != nullptr) {
        layout()->activate();
    }
}

void WelcomeView::announceAccess(bool trusted) {
    if (announcedTrust_ == trusted) {
        return;
    }
    const bool first = !announcedTrust_.has_value();
    announcedTrust_ = trusted;
    if (first) {
        return; // what the window shows as it opens is read with the window
    }
    // A change of description is what assistive technology announces for an element already
    // on screen (Qt sends the event); the row that has just appeared says what changed.
    AccessibleElement* row = trusted ? grantedStatus_ : waitingStatus_;
    row->setAccessibleDescription(trusted ? texts::accessGranted(model_.platform())
                                          : texts::waitingForAccess(model_.platform()));
}

void WelcomeView::finish() {
    model_.finishOnboarding(openAtLogin_);
    close_();
}

} // namespace kelvane

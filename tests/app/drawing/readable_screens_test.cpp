// What cannot be clicked still reads (contrast measured in the drawn pixels), keyboard focus
// shows on the welcome window's buttons, and a change of access is announced to assistive
// technology.
#include "app_test_support.hpp"
#include "drawing/readable_colour.hpp"
#include "menu/menu_bar_extra.hpp"
#include "texts/texts.hpp"
#include "welcome/accessible_element.hpp"
#include "welcome/welcome_view.hpp"
#include "welcome/welcome_window.hpp"

#include <QAccessible>
#include <QApplication>
#include <QMenu>

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <thread>

namespace kelvane {
namespace {

using test::ModelWorld;

// The contrast of text drawn in `area`: the most common colour is the background, the pixel
// farthest from it the text (a stem's full coverage).
double drawnContrast(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    if (counts.empty()) {
        return 0;
    }
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts) {
        if (count > counts[background]) {
            background = colour;
        }
    }
    double best = 1;
    for (const auto& entry : counts) {
        best = std::max(best, contrastRatio(QColor(entry.first), QColor(background)));
    }
    return best;
}

TEST(ReadableColour, MutedTextStaysReadableOnLightAndDarkBackgrounds) {
    // The ratio itself, at its known points.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    struct Case {
        const char* name;
        QColor text;
        QColor background;
    };
    const Case cases[] = {
        {"black on a menu's white", Qt::black, Qt::white},
        {"black on a window's grey", Qt::black, QColor(0xef, 0xef, 0xef)},
        {"white on a dark theme", Qt::white, QColor(0x2b, 0x2b, 0x2b)},
        {"translucent black", QColor(0, 0, 0, 160), Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor muted = mutedText(c.text, c.background);
        EXPECT_GE(contrastRatio(muted, c.background), readableContrast);
        // Still muted: well short of the full text colour where that is far above the rule.
        if (c.text.alpha() == 255) {
            EXPECT_LT(contrastRatio(muted, c.background), 6.0);
        }
    }
    // Text already too faint is left as it is rather than made fainter.
    const QColor faint(0xbb, 0xbb, 0xbb);
    EXPECT_EQ(mutedText(faint, Qt::white), faint);
}

TEST(ReadableScreens, TheMenusStatusLineAndVersionRead) {
    ModelWorld world(PlatformKind::x11);
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    model.refreshState();
    model.handleEvent(EngineEvent::restored(3, true));
    MenuBarExtra extra(model, [] {});
    QCoreApplication::processEvents();
    QMenu* menu = extra.menu();
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    const QImage image = menu->grab().toImage();
    int greyed = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->isEnabled()) {
            continue;
        }
        ++greyed;
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_GE(drawnContrast(image, menu->actionGeometry(action)), readableContrast);
    }
    EXPECT_GE(greyed, 2); // the status line and the version, at least
    menu->hide();
}

TEST(ReadableScreens, AGreyedLoginToggleReads) {
    ModelWorld world(PlatformKind::x11);
    world.services->trusted = true;
    world.services->bundle = QStringLiteral("/home/me/src/kelvane/build/Kelvane"); // not installed
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    QCoreApplication::processEvents();
    QLabel* text = welcome.view()->openAtLoginText();
    ASSERT_FALSE(text->isEnabled());
    const QImage image = welcome.window()->grab().toImage();
    const QRect area(text->mapTo(welcome.window(), QPoint(0, 0)), text->size());
    EXPECT_GE(drawnContrast(image, area), readableContrast);
}

TEST(ReadableScreens, KeyboardFocusOnTheDefaultButtonShows) {
    ModelWorld world(PlatformKind::x11);
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    // Activated as the window system would (the static setter is gone from Qt 6.8 on).
    welcome.window()->activateWindow();
    for (int i = 0; i < 200 && !welcome.window()->isActiveWindow(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(welcome.window()->isActiveWindow());
    QPushButton* done = welcome.view()->doneButton();
    ASSERT_TRUE(done->isDefault());
    done->clearFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(done->hasFocus());
    const QImage unfocused = done->grab().toImage();
    done->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(done->hasFocus());
    EXPECT_NE(done->grab().toImage(), unfocused) << "focus looks like the default frame";
}

// Qt announces a changed description (QAccessible::DescriptionChanged) by itself; the offscreen
// platform has no accessibility bridge to deliver it, so what is read is checked.
TEST(ReadableScreens, AChangeOfAccessChangesWhatTheStatusRowSays) {
    ModelWorld world(PlatformKind::x11);
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    WelcomeView* view = welcome.view();
    const auto description = [](QWidget* row) {
        return QAccessible::queryAccessibleInterface(row)->text(QAccessible::Description);
    };
    EXPECT_EQ(description(view->waitingStatus()), QString()) << "nothing has changed yet";

    world.services->trusted = true;
    model.refreshState();
    EXPECT_EQ(description(view->grantedStatus()), texts::accessGranted(PlatformKind::x11));

    world.services->trusted = false;
    model.refreshState();
    EXPECT_EQ(description(view->waitingStatus()), texts::waitingForAccess(PlatformKind::x11));
}

} // namespace
} // namespace kelvane

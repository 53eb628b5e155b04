// On a real X server: the ruler's window is sent the pointer's motion over its logos
// alone, and so is every native window Qt makes for it.
#include "support/RulerFixture.h"

#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <ostream>

namespace {

// What the program's own connection selected on a window: XInput 2 motion from any
// device, and core motion.
struct MotionSelected {
    bool input = false;
    bool core = false;
    bool operator==(const MotionSelected &other) const { return input == other.input && core == other.core; }
};

void PrintTo(const MotionSelected &selected, std::ostream *out)
{
    *out << "input " << selected.input << ", core " << selected.core;
}

MotionSelected motionSelectedOn(WId id)
{
    xcb_connection_t *connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto window = static_cast<xcb_window_t>(id);
    MotionSelected selected;
    auto *input = xcb_input_xi_get_selected_events_reply(
        connection, xcb_input_xi_get_selected_events(connection, window), nullptr);
    if (!input) {
        ADD_FAILURE() << "no such window";
        return selected;
    }
    for (auto masks = xcb_input_xi_get_selected_events_masks_iterator(input); masks.rem;
         xcb_input_event_mask_next(&masks))
        if (masks.data->mask_len > 0 &&
            *xcb_input_event_mask_mask(masks.data) & XCB_INPUT_XI_EVENT_MASK_MOTION)
            selected.input = true;
    std::free(input);
    auto *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    selected.core = attributes && attributes->your_event_mask & XCB_EVENT_MASK_POINTER_MOTION;
    std::free(attributes);
    return selected;
}

class MotionOnX11 : public RulerFixture
{
protected:
    // The pointer's tick finds it at this point of the ruler.
    void pointAt(QPoint at)
    {
        setPointer(ruler().mapToGlobal(at));
        ruler().followPointer();
    }
    // Qt makes the window anew without telling the widget: only its QWindow knows which it is.
    MotionSelected selectedNow() { return motionSelectedOn(ruler().windowHandle()->winId()); }
};

constexpr MotionSelected kNone{false, false};
constexpr MotionSelected kAsQtSelects{true, true};

TEST_F(MotionOnX11, OnlyTheLogosHearMotionOnEveryWindowTheRulerGets)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    startRuler("[Position]\nPositionX=200\nPositionY=100\n");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler()));
    EXPECT_EQ(selectedNow(), kAsQtSelects) << "before the pointer comes";
    pointAt({150, 60});
    EXPECT_EQ(selectedNow(), kNone) << "over the face";
    pointAt({20, 28});
    EXPECT_EQ(selectedNow(), kAsQtSelects) << "over the logo";
    pointAt({296, 60});
    EXPECT_EQ(selectedNow(), kNone) << "at the end";

    // Keeping it on top or not gives the ruler new flags, and its window anew.
    for (int turn = 0; turn < 2; ++turn) {
        choose(ruler().menu()->alwaysOnTopItem());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler()));
        pointAt({150 + turn, 60});
        EXPECT_EQ(selectedNow(), kNone) << "turn " << turn;
    }
}

} // namespace

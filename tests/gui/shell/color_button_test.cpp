// The colour button's looks, probed on its grabbed pixels: the gradient of
// each state, the orange hover border, the blue focus border with its focus
// rectangle, the caption moved while pressed, the embossed disabled caption.
#include "gui/controls/CColorButton.h"

#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

using kordel::gui::CColorButton;

namespace {

constexpr int kWidth = 75;
constexpr int kHeight = 23;  // inner rectangle: rows 2..20, height 19

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "RGB(" << c.r << ',' << c.g << ',' << c.b << ')';
}

Rgb pixel(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

// Two buttons on a plain window, the one under test and one to take the
// focus away from it.
class ColorButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(2 * kWidth + 30, kHeight + 20);
        button = new CColorButton(QStringLiteral("热平衡"), &window);
        button->setGeometry(10, 10, kWidth, kHeight);
        other = new CColorButton(QStringLiteral("关闭"), &window);
        other->setGeometry(kWidth + 20, 10, kWidth, kHeight);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        // Wherever an earlier test left the pointer, it starts off the button.
        leave();
    }

    QImage look() const { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The notices of the mouse coming onto the button and leaving it, as the
    // window system delivers them.
    void enter()
    {
        QEnterEvent event(QPointF(8, 8), QPointF(18, 18), window.mapToGlobal(QPointF(18, 18)));
        QCoreApplication::sendEvent(button, &event);
    }

    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button, &event);
    }

    QWidget window;
    CColorButton* button = nullptr;
    CColorButton* other = nullptr;
};

// The bounding box of the caption's black pixels.
std::optional<QRect> captionBox(const QImage& image)
{
    std::optional<QRect> box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 80 && y > 2 && y < image.height() - 3)
                box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST_F(ColorButtonTest, GradientOfEachState)
{
    // Brush i = min(63, y * 63 / 19): row 2 takes brush 6, row 11 brush 36,
    // row 20 the last brush. Column 4 lies clear of the borders and caption.
    struct Case {
        const char* state;
        int y;
        Rgb expected;
    };
    const Case cases[] = {
        {"idle", 2, {253, 253, 254}},    {"idle", 11, {243, 243, 248}},    {"idle", 20, {234, 234, 243}},
        {"hovered", 11, {246, 246, 248}}, {"pressed", 11, {243, 243, 246}}, {"hovered pressed", 11, {246, 246, 243}},
    };
    for (const Case& c : cases) {
        const std::string state = c.state;
        button->setDown(state.find("pressed") != std::string::npos);
        if (state.find("hovered") != std::string::npos)
            enter();
        else
            leave();
        EXPECT_EQ(pixel(look(), 4, c.y), c.expected) << c.state << " row " << c.y;
    }
}

TEST_F(ColorButtonTest, IdleShowsNoBorder)
{
    const QImage idle = look();
    EXPECT_EQ(pixel(idle, 2, 11), pixel(idle, 4, 11)) << "left edge is plain gradient";
    EXPECT_EQ(pixel(idle, 0, 11), (Rgb{0, 0, 0})) << "black frame";
}

TEST_F(ColorButtonTest, HoverShowsOrangeBorderAndLeaveRestoresIdle)
{
    const QImage idle = look();
    enter();
    EXPECT_TRUE(button->isHovered());
    const QImage hovered = look();
    EXPECT_EQ(pixel(hovered, 2, 11), (Rgb{250, 196, 88})) << "left edge";
    EXPECT_EQ(pixel(hovered, kWidth - 3, 11), (Rgb{251, 202, 106})) << "right edge";
    EXPECT_EQ(pixel(hovered, 6, 20), (Rgb{229, 151, 0})) << "bottom edge";
    leave();
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(look(), idle);
}

TEST_F(ColorButtonTest, FocusShowsBlueBorderAndFocusRectangleUntilHovered)
{
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = look();
    EXPECT_EQ(pixel(focused, 1, 11), (Rgb{153, 198, 252})) << "left edge";
    EXPECT_EQ(pixel(focused, 3, 11), (Rgb{153, 198, 252})) << "left edge";
    // The dotted focus rectangle runs over the inner rectangle's first column.
    EXPECT_NE(pixel(focused, 2, 10), pixel(focused, 2, 11));

    enter();
    const QImage hovered = look();
    EXPECT_EQ(pixel(hovered, 2, 10), (Rgb{250, 196, 88})) << "orange, no focus rectangle";
    EXPECT_EQ(pixel(hovered, 2, 11), (Rgb{250, 196, 88})) << "orange, no focus rectangle";
}

TEST_F(ColorButtonTest, PressedMovesCaptionOnePixelRightAndDown)
{
    // Focused in both looks, so only the caption differs; crisp glyphs.
    QFont font = button->font();
    font.setStyleStrategy(QFont::NoAntialias);
    button->setFont(font);
    button->setFocus();
    const auto up = captionBox(look());
    button->setDown(true);
    const auto down = captionBox(look());
    ASSERT_TRUE(up && down);
    EXPECT_EQ(down->topLeft(), up->topLeft() + QPoint(1, 1));
    EXPECT_EQ(down->size(), up->size());
}

TEST_F(ColorButtonTest, DisabledCaptionIsEmbossed)
{
    QFont font = button->font();
    font.setStyleStrategy(QFont::NoAntialias);
    button->setFont(font);
    const QImage enabled = look();
    button->setEnabled(false);
    const QImage disabled = look();
    EXPECT_NE(disabled, enabled);
    EXPECT_TRUE(captionBox(enabled));
    EXPECT_FALSE(captionBox(disabled)) << "no black caption pixels";
    // The highlight copy: white pixels inside the gradient, which is never white.
    bool white = false;
    for (int y = 4; y < kHeight - 4; ++y)
        for (int x = 4; x < kWidth - 4; ++x)
            white = white || pixel(disabled, x, y) == Rgb{255, 255, 255};
    EXPECT_TRUE(white);
}

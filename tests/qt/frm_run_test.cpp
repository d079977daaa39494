// The window itself: where it starts, its caption, icon and flag label, its
// font, and its activate and unload handlers.
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "qt/qt_picture.h"
#include "tests/support/error_of.h"
#include "tests/qt/window_fixture.h"

namespace corvane::testing {
namespace {

using RunWindow = WindowTest;

TEST_F(RunWindow, StartsHiddenAtItsDesignPlaceAndSizeInTwips) {
  // The pixel numbers in these tests need 96 dots an inch: 1440 twips an inch / 96 = 15 twips a
  // pixel.
  ASSERT_EQ(widget.screen()->logicalDotsPerInchX(), 96);
  ASSERT_EQ(widget.screen()->logicalDotsPerInchY(), 96);
  EXPECT_FALSE(widget.isVisible());
  // 3672 x 2544 twips at (1572, 1740), 15 twips a pixel, to the nearest pixel.
  EXPECT_EQ(widget.geometry(), QRect(105, 116, 245, 170));
  // The scale is in twips over the whole client area.
  EXPECT_EQ(window.ScaleWidth(), 245 * 15);
  // 2550 and not the design's 2544, since the scale follows the size after rounding to whole
  // pixels.
  EXPECT_EQ(window.ScaleHeight(), 170 * 15);
}

TEST_F(RunWindow, CaptionIsTheTitleBarTextAsItStands) {
  // Creates the native window; without it windowHandle() is null for a widget that was not shown
  // yet.
  widget.winId();
  EXPECT_EQ(widget.windowHandle()->title(), "Corvane Program");
  // Qt takes "[*]" in a window title as the place of its mark for unsaved changes and leaves it
  // out of the title bar, so the caption must be escaped to appear as given. The title is
  // therefore read from the native window. The last caption is in the program's code page.
  for (const auto& [caption, title] : {std::pair{"Hello", "Hello"}, {"", ""}, {"a[*]b", "a[*]b"}, {"caf\xe9", "café"}}) {
    window.SetCaption(caption);
    EXPECT_EQ(widget.windowHandle()->title(), QString(title)) << caption;
  }
}

TEST_F(RunWindow, StartsWithItsOwnIconOfTwoImagesOf256Colours) {
  const QList<QSize> sizes = widget.windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));

  QFile icon(":/corvane.ico");
  ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
  const QByteArray bytes = icon.readAll();
  // An icon file starts with a 6 byte header, followed by a 16 byte entry for each image.
  ASSERT_GE(bytes.size(), 6 + 2 * 16);
  EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 4), 2) << "images in the icon";
  for (int entry = 0; entry < 2; ++entry) {
    // The bits a pixel stand at byte 6 of an entry, so at byte 12 for the first image and 28 for
    // the second.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 6 + 16 * entry + 6), 8) << "bits a pixel";
  }

  // The runner shows the file's images as an image reader reads them.
  QImageReader reader(":/corvane.ico");
  ASSERT_EQ(reader.imageCount(), 2);
  for (int index = 0; index < 2; ++index) {
    ASSERT_TRUE(reader.jumpToImage(index));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << index;
    // Both sides are brought to one format, because images of different formats do not compare
    // equal even when they look the same.
    const QImage shown = widget.windowIcon().pixmap(image.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, image.convertToFormat(QImage::Format_ARGB32)) << image.width();
  }
}

TEST_F(RunWindow, IconTakesAPictureAndTheEmptyPictureRemovesIt) {
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(Qt::red);
  window.SetIcon(std::make_shared<QtPicture>(image));
  EXPECT_EQ(widget.windowIcon().availableSizes(), QList<QSize>{QSize(24, 24)});

  // A null picture is the empty picture, which takes the icon away and does not bring the start
  // icon back.
  window.SetIcon(nullptr);
  EXPECT_TRUE(widget.windowIcon().isNull());

  // The window can use only a QtPicture; a RecordedPicture raises an error.
  EXPECT_EQ(ErrorOf([&] { window.SetIcon(std::make_shared<RecordedPicture>("x.ico")); }), ErrorKind::InvalidPicture);
}

TEST_F(RunWindow, IconLargerThan256PixelsIsScaledDownToTheLargestSizeShown) {
  // The longer side becomes 256 and the other follows, rounded down: 257 x 3000 gives 257 * 256 /
  // 3000 = 21.9, so 21. 4000 x 2 would give 0.1, but no side goes below 1. A picture of exactly
  // 256 is left alone.
  const std::pair<QSize, QSize> cases[] = {
      {QSize(5600, 5600), QSize(256, 256)},
      {QSize(1000, 250), QSize(256, 64)},
      {QSize(257, 3000), QSize(21, 256)},
      {QSize(4000, 2), QSize(256, 1)},
      {QSize(256, 100), QSize(256, 100)},
  };
  for (const auto& [picture, icon] : cases) {
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    window.SetIcon(std::make_shared<QtPicture>(image));
    EXPECT_EQ(widget.windowIcon().availableSizes(), QList<QSize>{icon}) << picture.width() << "x" << picture.height();
    // The middle is still red, so the picture itself was scaled and not just the size reported.
    EXPECT_EQ(widget.windowIcon().pixmap(icon).toImage().pixel(icon.width() / 2, icon.height() / 2), qRgb(255, 0, 0));
  }
}

// The label lives only as data of the window: its caption can be read and set, and its place is
// kept in pixels, 492 / 15 = 32.8 rounded to 33 and 132 / 15 = 8.8 rounded to 9.
TEST_F(RunWindow, FlagLabelIsHiddenAndReadsNoUntilItIsSet) {
  EXPECT_EQ(window.FlagCaption(), "No");
  // 492 x 132 twips at (240, 1800), and no widget: nothing of it can be seen.
  EXPECT_EQ(window.TxT().geometry, (PixelRect{16, 120, 33, 9}));
  EXPECT_TRUE(widget.findChildren<QLabel*>().isEmpty());

  window.SetFlagCaption("Yes");
  EXPECT_EQ(window.FlagCaption(), "Yes");
  ShowWindow();
  EXPECT_TRUE(widget.findChildren<QLabel*>().isEmpty());
}

// Activates a window and waits until it is the active one.
void Activate(QWidget& widget) {
  widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  // Handles what the activation left in the queue, so that the caller reads the height after any
  // change it brings.
  QCoreApplication::processEvents();
}

TEST_F(RunWindow, GrowsByTenTwipsOnceEachTimeItIsShownAndBecomesActive) {
  ShowWindow();
  // 10 twips on the outer height: at 15 twips a pixel, one pixel after rounding.
  EXPECT_EQ(widget.height(), 171);

  // A second window is needed to take the activation away, since the window can only become active
  // again after losing it.
  QWidget otherWindow;
  otherWindow.show();
  Activate(otherWindow);
  Activate(widget);
  EXPECT_EQ(widget.height(), 171) << "switching back to the window adds nothing";

  // Hidden while another window is active: the offscreen platform activates
  // a window shown again only when the activation moves to it.
  Activate(otherWindow);
  window.Hide();
  window.Show();
  Activate(widget);
  // Being shown again allows one more growth, so the second pixel comes on top of the first.
  EXPECT_EQ(widget.height(), 172);
}

TEST_F(RunWindow, ClosingEndsTheProgramWithStatus0) {
  ShowWindow();
  // Only the window may end the event loop here, and a loop left running
  // ends with another status.
  QApplication::setQuitOnLastWindowClosed(false);
  // Fires once the loop below runs, so the close happens inside it and has a loop to end.
  QTimer::singleShot(0, &widget, [this] { widget.close(); });
  // Guards against a hang: after 30 seconds the loop ends with 3, which fails the check for 0.
  QTimer loopLeftRunning;
  QObject::connect(&loopLeftRunning, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  loopLeftRunning.start(30000);
  EXPECT_EQ(widget.RunEventLoop(), 0);
  // The setting belongs to the whole application, so it is put back for the tests that follow.
  QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(RunWindow, OutputBoxMadeAfterFontCommandsKeepsTheStartFont) {
  const QFont startFont = widget.font();
  const QFont templateFont = widget.txtBox(0)->font();
  // The window's font changes before the box is made, so a box that took over the current font
  // would show it.
  window.SetFontSize(30);
  window.SetFontBold(true);
  window.CreateOutputBox();

  EXPECT_EQ(widget.txtBox(1)->font(), startFont);
  EXPECT_EQ(widget.txtBox(1)->font(), templateFont);
  EXPECT_EQ(widget.txtBox(0)->font(), startFont);
}

TEST_F(RunWindow, FontCommandsChangeTheWindowsFontAlone) {
  // The box exists before the font commands. Qt passes a parent's font on to children that have
  // none of their own, so the boxes must be shielded from that.
  window.CreateOutputBox();
  const QFont templateFont = widget.txtBox(0)->font();
  const QFont boxFont = widget.txtBox(1)->font();

  window.SetFontName("DejaVu Serif");
  window.SetFontSize(20);
  window.SetFontBold(true);
  window.SetFontItalic(true);
  window.SetFontUnderline(true);
  window.SetFontStrikethrough(true);

  const QFont font = widget.font();
  EXPECT_EQ(font.family(), "DejaVu Serif");
  EXPECT_EQ(font.pointSizeF(), 20);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_TRUE(font.strikeOut());
  EXPECT_EQ(widget.txtBox(0)->font(), templateFont);
  EXPECT_EQ(widget.txtBox(1)->font(), boxFont);

  // Each style must also switch off again.
  window.SetFontBold(false);
  window.SetFontItalic(false);
  window.SetFontUnderline(false);
  window.SetFontStrikethrough(false);
  EXPECT_FALSE(widget.font().bold());
  EXPECT_FALSE(widget.font().italic());
  EXPECT_FALSE(widget.font().underline());
  EXPECT_FALSE(widget.font().strikeOut());
}

TEST_F(RunWindow, RefusesFontSizesNotAbove0OrAbove2048Points) {
  // NaN is the subtle case: it compares false with everything, so a check such as "points <= 0 or
  // points > 2048" would let it through.
  const float refused[] = {0, -1, 2048.5f, std::numeric_limits<float>::infinity(), std::nanf("")};
  const QFont before = widget.font();
  for (float points : refused) {
    EXPECT_EQ(ErrorOf([&] { window.SetFontSize(points); }), ErrorKind::InvalidArgument) << points;
    // A refused size leaves the whole font as it was.
    EXPECT_EQ(widget.font(), before);
  }
  // The upper limit itself is allowed, and so are sizes below one point.
  for (float points : {0.5f, 2048.0f}) {
    window.SetFontSize(points);
    EXPECT_EQ(widget.font().pointSizeF(), points);
  }
}

}  // namespace
}  // namespace corvane::testing

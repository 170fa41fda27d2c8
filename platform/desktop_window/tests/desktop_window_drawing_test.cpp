// SPDX-License-Identifier: MIT
// What the desktop window shows, pixel by pixel, for cells drawn by the
// window layer: glyphs of the PC's font, frames, pictures in their own
// pixels, and only the changed cells repainted.

#include <gtest/gtest.h>

#include "desktop_window_fixture.h"
#include "platform/cell_painter/cell_painter.h"
#include "platform/cell_painter/console_font.h"
#include "platform/dialogs/picture_cells.h"
#include "platform/dialogs/picture_pixels.h"
#include "platform/picture_tiles.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

using testing::DesktopWindowTest;

constexpr std::uint32_t BLUE = 0xFF000080;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

// Each font pixel of the cell at (column, row) as the window shows it.
std::uint32_t fontPixel(const DesktopWindowBackend& w, int column, int row, int px, int py) {
  int s = w.scale();
  return w.pixel((column * 8 + px) * s, (row * 16 + py) * s);
}

// True when every pixel of the cell is the cell's text or background colour
// as its glyph in the font says.
bool cellShowsItsGlyph(const DesktopWindowBackend& w, const CellGrid& screen, int column, int row) {
  const Cell& cell = screen.at(column, row);
  CellColors colors = cellColors(cell);
  const GlyphRows& glyph = consoleGlyph(cell.ch);
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 8; ++px) {
      bool on = glyph[std::size_t(py)] & (0x80 >> px);
      if (fontPixel(w, column, row, px, py) != argbOf(on ? colors.text : colors.background))
        return false;
    }
  return true;
}

TEST_F(DesktopWindowTest, GlyphIsThePcLetterInItsColours) {
  open({10, 4}, 2);
  if (!window) return;
  CellGrid screen({10, 4});
  screen.at(1, 1) = Cell{U'A', Color::White, Color::Blue, ATTR_NONE};
  window->present(screen, {});
  // The PC's "A": a point at the top (row 2, column 3), legs at columns 0-1
  // and 5-6, the bar across row 7.
  EXPECT_EQ(fontPixel(*window, 1, 1, 3, 2), WHITE);
  EXPECT_EQ(fontPixel(*window, 1, 1, 2, 2), BLUE);
  EXPECT_EQ(fontPixel(*window, 1, 1, 0, 5), WHITE);
  EXPECT_EQ(fontPixel(*window, 1, 1, 6, 5), WHITE);
  EXPECT_EQ(fontPixel(*window, 1, 1, 3, 5), BLUE);
  for (int px = 0; px < 7; ++px) EXPECT_EQ(fontPixel(*window, 1, 1, px, 7), WHITE) << px;
  EXPECT_EQ(fontPixel(*window, 1, 1, 0, 0), BLUE);
  // Scale 2: every font pixel is 2 by 2 window pixels.
  EXPECT_EQ(window->pixel((8 + 3) * 2 + 1, (16 + 2) * 2 + 1), WHITE);
  // Reverse swaps the colours; the cell beside it is the default grey on black.
  screen.at(2, 1) = Cell{U'A', Color::White, Color::Blue, ATTR_REVERSE};
  window->present(screen, {});
  EXPECT_EQ(fontPixel(*window, 2, 1, 3, 2), BLUE);
  EXPECT_EQ(fontPixel(*window, 2, 1, 2, 2), WHITE);
  EXPECT_EQ(fontPixel(*window, 3, 1, 0, 0), 0xFF000000u);
}

TEST_F(DesktopWindowTest, EveryGlyphTheWindowLayerShowsIsInTheFont) {
  // Windows-1252 text, frames, scroll bar arrows, blocks, pictures'
  // symbols and a menu item's check mark: none falls back to a look-alike.
  std::u32string shown = U"«»×€─│┌┐└┘├┤═║╔╗╚╝■▲►▼◄░▒▓█▀▄▌▐▖▗▘▙▚▛▜▝▞▟√";
  for (int b = 0x20; b < 0x100; ++b)
    if (b != 0x7F && !(b >= 0x80 && b <= 0x9F)) shown.push_back(char32_t(b));
  for (char32_t ch : U"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ") shown.push_back(ch);
  for (char32_t ch = 0x2400; ch < 0x2420; ++ch) shown.push_back(ch);
  for (char32_t ch : shown) {
    if (ch == 0) continue;
    EXPECT_TRUE(hasConsoleGlyph(ch)) << std::hex << unsigned(ch);
  }
  // Double frame lines are drawn double, not as the single ones.
  EXPECT_NE(consoleGlyph(U'╔'), consoleGlyph(U'┌'));
  EXPECT_NE(consoleGlyph(U'▄'), consoleGlyph(U'?'));
}

TEST_F(DesktopWindowTest, WindowLayerDesktopFrameCornerAndCaption) {
  open({24, 8}, 1);
  if (!window) return;
  WindowSystem system(*window);
  WNDCLASS wc;
  wc.lpszClassName = "Plain";
  wc.hbrBackground = system.GetStockObject(BLACK_BRUSH);
  wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    return system.DefWindowProc(w, m, wp, lp);
  };
  ASSERT_TRUE(system.RegisterClass(wc));
  HWND main = system.CreateWindow("Plain", "Main", WS_OVERLAPPEDWINDOW, 16, 16, 16 * 8, 6 * 16, {},
                                  {}, system.instance());
  system.ShowWindow(main, SW_SHOWNORMAL);
  HDC dc = system.GetDC(main);
  system.TextOut(dc, 0, 0, "Hi", 2);
  system.ReleaseDC(main, dc);
  system.present();
  const CellGrid& screen = system.composedScreen();
  ASSERT_EQ(screen.size(), (Size{24, 8}));
  // The frame's top left corner at cell (2, 1) and its caption beside it,
  // the desktop around it, the text in the client area.
  for (Point p : {Point{2, 1}, Point{8, 1}, Point{0, 0}, Point{3, 3}, Point{4, 3}}) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(cellShowsItsGlyph(*window, screen, p.x, p.y));
  }
  const Cell& corner = screen.at(2, 1);
  EXPECT_TRUE(corner.ch == U'┌' || corner.ch == U'╔') << unsigned(corner.ch);
  // A corner: nothing at its top left, its lines reach the right and the
  // bottom edges of the cell.
  CellColors colors = cellColors(corner);
  EXPECT_EQ(fontPixel(*window, 2, 1, 0, 0), argbOf(colors.background));
  EXPECT_EQ(fontPixel(*window, 2, 1, 7, 7), argbOf(colors.text));
  EXPECT_EQ(fontPixel(*window, 2, 1, 3, 15), argbOf(colors.text));
  EXPECT_EQ(screen.at(3, 3).ch, U'H');
}

TEST_F(DesktopWindowTest, PictureIsDrawnInItsOwnPixels) {
  open({20, 6}, 3);
  if (!window) return;
  WindowSystem system(*window, &qwellResources());
  // The About box's bitmap at its size in cells: tiles, not block symbols.
  CellGrid picture = drawPictureResource(system, "bitmap", "1123", {38, 3});
  ASSERT_EQ(picture.size(), (Size{38, 3}));
  std::optional<PictureTile> first = pictureTileOf(picture.at(0, 0).ch);
  ASSERT_TRUE(first);
  // Its pixels as the backend keeps them: the bitmap centred on 304 by 48.
  const BinaryResource* bitmap = qwellResources().findBitmap("1123");
  ASSERT_NE(bitmap, nullptr);
  std::optional<Image> image = decodeBmp(bitmap->bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 300);
  ASSERT_EQ(image->height, 40);
  CellGrid screen({20, 6});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 20; ++x) screen.at(x, y) = picture.at(x, y);
  window->present(screen, {});
  // Picture pixel (x, y) lies at window pixel ((x + 2) * 3, (y + 4) * 3).
  int checked = 0;
  for (int y = 0; y < 40; y += 7)
    for (int x = 0; x < 150; x += 13) {
      std::uint32_t p = image->at(x, y);
      std::uint32_t argb = 0xFF000000u | std::uint32_t(pixelRed(p)) << 16 |
                           std::uint32_t(pixelGreen(p)) << 8 | pixelBlue(p);
      if (pixelAlpha(p) != 255) continue;
      EXPECT_EQ(window->pixel((x + 2) * 3 + 1, (y + 4) * 3 + 1), argb) << x << "," << y;
      ++checked;
    }
  EXPECT_GT(checked, 50);
}

TEST(PictureOnCells, SmallPictureGrowsByWholeMultiplesAndIsCentred) {
  Image two;
  two.width = 2;
  two.height = 1;
  two.rgba = {rgbaPixel(255, 0, 0), rgbaPixel(0, 255, 0, 0)};
  Image laid = layPictureOnCells(two, {1, 1}, Color::Blue);
  ASSERT_EQ(laid.width, 8);
  ASSERT_EQ(laid.height, 16);
  // Four times: the red pixel is columns 0-3 of rows 6-9; the transparent
  // one shows the background; the rest is background.
  EXPECT_EQ(laid.at(0, 6), rgbaPixel(255, 0, 0));
  EXPECT_EQ(laid.at(3, 9), rgbaPixel(255, 0, 0));
  EXPECT_EQ(laid.at(4, 6), rgbaPixel(0, 0, 128));
  EXPECT_EQ(laid.at(0, 5), rgbaPixel(0, 0, 128));
  EXPECT_EQ(laid.at(0, 10), rgbaPixel(0, 0, 128));
}

TEST(PictureOnCells, CellBackendsKeepNoPicture) {
  // The headless twin and the terminal draw pictures in cells.
  struct CellsOnly : Backend {
    Size size() const override { return {4, 4}; }
    void present(const CellGrid&, const CursorState&) override {}
    std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds>) override {
      return std::nullopt;
    }
    void beep() override {}
  } cellsOnly;
  Image one;
  one.width = one.height = 1;
  one.rgba = {rgbaPixel(1, 2, 3)};
  EXPECT_FALSE(pictureTiles(cellsOnly, one, {2, 2}, Color::LightGray));
}

TEST_F(DesktopWindowTest, TypedCharacterRepaintsOnlyItsCells) {
  open({80, 25}, 1);
  if (!window) return;
  CellGrid screen({80, 25}, Cell{U' ', Color::LightGray, Color::Black, ATTR_NONE});
  window->present(screen, {true, {0, 0}});
  EXPECT_EQ(window->cellsPainted(), 80 * 25);
  // A character typed at the caret: its cell, and the caret moving on.
  screen.at(0, 0).ch = U'h';
  window->present(screen, {true, {1, 0}});
  EXPECT_EQ(window->cellsPainted(), 2);
  window->present(screen, {true, {1, 0}});
  EXPECT_EQ(window->cellsPainted(), 0);
  // The caret is drawn in the text colour on its cell's two bottom rows.
  EXPECT_EQ(fontPixel(*window, 1, 0, 0, 15), argbOf(Color::LightGray));
  EXPECT_EQ(fontPixel(*window, 1, 0, 0, 13), argbOf(Color::Black));
}

}  // namespace
}  // namespace qwell::platform

namespace qwell::platform {
namespace {

Image cellPicture(int columns, int rows, std::uint8_t red) {
  Image image;
  image.width = columns * 8;
  image.height = rows * 16;
  image.rgba.assign(std::size_t(image.width) * std::size_t(image.height), rgbaPixel(red, 0, 0));
  return image;
}

TEST(PictureStore, KeepsEachPictureOnceAndReusesTheOldestSlot) {
  PictureStore store;
  std::optional<int> first = store.keep(cellPicture(2, 1, 1));
  ASSERT_TRUE(first);
  EXPECT_EQ(store.keep(cellPicture(2, 1, 1)), first);
  // Every slot taken by other pictures, the first kept again in between:
  // the one replaced is the oldest, never the first.
  std::optional<int> second = store.keep(cellPicture(1, 1, 2));
  for (int i = 3; i <= PICTURE_SLOTS; ++i)
    ASSERT_TRUE(store.keep(cellPicture(1, 1, std::uint8_t(i))));
  EXPECT_EQ(store.keep(cellPicture(2, 1, 1)), first);
  EXPECT_EQ(store.keep(cellPicture(1, 1, 200)), second);
  ASSERT_NE(store.picture(*first), nullptr);
  EXPECT_EQ(store.picture(*first)->width, 16);
  // Not whole cells, or more than tiles can name: not kept.
  Image ragged = cellPicture(1, 1, 9);
  ragged.width = 7;
  ragged.rgba.resize(7 * 16);
  EXPECT_FALSE(store.keep(ragged));
  EXPECT_FALSE(store.keep(cellPicture(PICTURE_TILE_COLUMNS + 1, 1, 9)));
  EXPECT_FALSE(store.keep(Image{}));
}

}  // namespace
}  // namespace qwell::platform

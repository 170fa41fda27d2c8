#pragma once
// SPDX-License-Identifier: MIT
// The text window on the window layer: its window class, its window
// procedure (one message at a time, handed to the TextWindow) and the
// drawing, caret, scroll bar and queue calls the TextWindow makes.

#include <optional>
#include <string>

#include "platform/window/window_system.h"
#include "shell/text_model/text_window.h"

namespace qwell {

inline constexpr std::string_view TEXT_WINDOW_CLASS = "QwellText";

class TextWindowPlatform final : public TextWindowHost {
 public:
  explicit TextWindowPlatform(platform::WindowSystem& windows) : windows_(windows) {}

  platform::WindowSystem& windows() { return windows_; }
  platform::HWND window() const { return window_; }

  // Registers the text window's class as the program starts: redrawn when
  // resized, the application icon, the arrow cursor, the window colour.
  void registerClass(TextWindow& textWindow);
  // The procedure of the class: each message to the TextWindow.
  platform::LRESULT windowProc(TextWindow& textWindow, platform::HWND window,
                               platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam);

  FontMetrics selectTextFont() override;
  void deleteTextFont() override;
  void createWindow(const std::string& title) override;
  void destroyWindow() override;
  void setTitle(const std::string& title) override;
  void enableCloseItem(bool enabled) override;
  WindowMetrics windowMetrics(PixelSize cell) override;
  PixelRect beginPaint() override;
  void endPaint() override;
  void drawText(int x, int y, std::string_view characters) override;
  void drawSelectedText(int x, int y, std::string_view characters) override;
  void captureMouse(bool captured) override;
  void copyToClipboard(std::string_view text) override;
  void scrollClient(int dx, int dy) override;
  void update() override;
  void setScrollRange(ScrollBarSide bar, int maximum) override;
  void setScrollPosition(ScrollBarSide bar, int position) override;
  void createCaret(int width, int height) override;
  void setCaretPosition(int x, int y) override;
  void showCaret() override;
  void hideCaret() override;
  void destroyCaret() override;
  void beep() override;
  std::chrono::steady_clock::time_point now() override;
  bool dispatchWaitingMessages() override;
  void waitMessage() override;
  void postQuit() override;
  [[noreturn]] void endProgram(int exitCode) override;

 private:
  void selectInto(platform::HDC dc);

  platform::WindowSystem& windows_;
  platform::HWND window_;
  platform::HFONT font_;
  std::optional<FontMetrics> metrics_;
  platform::PAINTSTRUCT paint_;
  bool painting_ = false;
};

}  // namespace qwell

#pragma once
// SPDX-License-Identifier: MIT
// A screen for whole-program tests that acts on the progress note as a
// person does, the moment the note is drawn.

#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/window/headless_backend.h"

namespace qwell::proof {

// Passes everything on to the headless screen and, the first time a note
// with the armed text is drawn, acts on it as a person would.
class InterruptingScreen final : public platform::Backend {
 public:
  explicit InterruptingScreen(platform::HeadlessBackend& real) : real_(real) {}

  void arm(std::string noteText, std::function<void(platform::HeadlessBackend&)> act) {
    noteText_ = std::move(noteText);
    act_ = std::move(act);
  }
  int acted() const { return acted_; }

  platform::Size size() const override { return real_.size(); }
  void present(const platform::CellGrid& screen, const platform::CursorState& cursor) override {
    real_.present(screen, cursor);
    if (act_ && real_.findRow(noteText_) >= 0) {
      auto act = std::move(act_);
      act_ = nullptr;
      ++acted_;
      act(real_);
    }
  }
  std::optional<platform::InputEvent> waitEvent(
      std::optional<std::chrono::milliseconds> timeout) override {
    return real_.waitEvent(timeout);
  }
  void beep() override { real_.beep(); }

 private:
  platform::HeadlessBackend& real_;
  std::string noteText_;
  std::function<void(platform::HeadlessBackend&)> act_;
  int acted_ = 0;
};

}  // namespace qwell::proof
